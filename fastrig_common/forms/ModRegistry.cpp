/*
 * Stores named texts in one INI file, each under the key path given at construction. Every call
 * opens the file anew through its own QSettings.
 */
#include "fastrig_common/forms/ModRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
constexpr int kMaxText = 255; // what the stored value's reader ever took
} // namespace

ModRegistry::ModRegistry(const QString &iniPath, const QString &keyPath)
    : m_path(iniPath.isEmpty() ? DefaultPath() : iniPath), m_key(keyPath + QLatin1Char('/'))
{
}

QString ModRegistry::DefaultPath()
{
    const QString env = qEnvironmentVariable("TESSAR_FASTRIG_REGISTRY");
    if (!env.isEmpty())
        return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Tessar/Registry.ini");
}

bool ModRegistry::SetRegValue(const QString &name, const QString &text)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSettings s(m_path, QSettings::IniFormat);
    s.setValue(m_key + name, text);
    // Write errors show in status() only after the flush, so the order matters.
    s.sync();
    return s.status() == QSettings::NoError;
}

bool ModRegistry::GetRegValue(const QString &name, QString &text) const
{
    // QSettings reports no error for a missing file, so that case is tested separately.
    if (!QFileInfo(m_path).isFile())
        return false;
    QSettings s(m_path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return false;
    const QVariant v = s.value(m_key + name);
    // A missing value leaves `text` alone, so a caller can put a default there first.
    if (v.isValid())
        text = v.toString().left(kMaxText);
    return true;
}
