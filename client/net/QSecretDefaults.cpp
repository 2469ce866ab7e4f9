/*
 * Supplies login secrets, each from a settings file when it holds an acceptable value and
 * otherwise from a constant compiled in. The public getters build a key, fetch the raw text
 * through Value and check its form or length. The object keeps only the file path, so each call
 * looks at the file again. A rejected setting is logged by name, without its value.
 */
#include "client/net/QSecretDefaults.h"

#include "client/net/ModelType.h"
#include "client/net/NetLog.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

constexpr char kPrtcLoginConstant[] = "31415926";
constexpr char kFactoryPasswordRecorder[] = "482957";
constexpr char kFactoryPasswordCamera[] = "8609";
constexpr int kMaxPasswordBytes = 35;

bool isEightDigits(const QByteArray &v)
{
    if (v.size() != 8)
        return false;
    for (char c : v)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

QSecretDefaults::QSecretDefaults(const QString &iniPath)
    : m_path(iniPath.isEmpty() ? DefaultSettingsPath() : iniPath)
{
}

QString QSecretDefaults::DefaultSettingsPath()
{
    // The environment variable wins over the standard folder, and an empty one counts as unset.
    const QByteArray env = qgetenv("TESSAR_SECRETS_FILE");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Tessar/Secrets.ini");
}

QByteArray QSecretDefaults::Value(const QString &key) const
{
    // Only a regular file is handed to QSettings (links followed, it is the user's own folder): a FIFO or a
    // device at the name would hold the connection's thread at every login.
    if (!QFileInfo(m_path).isFile())
        return QByteArray();
    QSettings s(m_path, QSettings::IniFormat);
    // A missing key gives an empty string, so callers cannot tell it from a key set to nothing;
    // both lead to the default.
    return s.value(key).toString().toUtf8();
}

QByteArray QSecretDefaults::PrtcLoginConstant() const
{
    const QByteArray v = Value(QStringLiteral("PrtcLoginConstant"));
    if (isEightDigits(v))
        return v;
    if (!v.isEmpty())
        qCWarning(lcNet) << "QSecretDefaults: PrtcLoginConstant setting ignored (not 8 digits)";
    return QByteArray(kPrtcLoginConstant);
}

QByteArray QSecretDefaults::FactoryPassword(int iModelType) const
{
    QByteArray fallback;
    switch (iModelType) {
    case DEVICE_SERIES_BRENIK:
    case DEVICE_SERIES_PELLAM:
    case DEVICE_SERIES_VELMAR:
        fallback = kFactoryPasswordRecorder;
        break;
    case DEVICE_SERIES_VISION:
    case DEVICE_SERIES_MB40NN:
    case DEVICE_SERIES_NVR:
    case DEVICE_SERIES_MC60NN:
        fallback = kFactoryPasswordCamera;
        break;
    // Returns before the settings are read, so an override for a model type not listed above has
    // no effect.
    default:
        return QByteArray();
    }
    // In an INI file the part before the slash is the section, so this is looked up under
    // [FactoryPassword] with the model type's number as key.
    const QByteArray v = Value(QStringLiteral("FactoryPassword/%1").arg(iModelType));
    if (!v.isEmpty() && v.size() <= kMaxPasswordBytes)
        return v;
    if (!v.isEmpty())
        qCWarning(lcNet) << "QSecretDefaults: factory password setting of model type" << iModelType
                         << "ignored (too long)";
    return fallback;
}

QByteArray QSecretDefaults::InstallerPassword(const QString &program, const QString &name) const
{
    const QByteArray v = Value(QStringLiteral("Installer/%1/%2").arg(program, name));
    // The limit counts UTF-8 bytes, not characters, so accented letters use up more than one of
    // the 12.
    if (!v.isEmpty() && v.size() <= 12)
        return v;
    if (!v.isEmpty())
        qCWarning(lcNet) << "QSecretDefaults: installer password setting" << program << name << "ignored (too long)";
    return QByteArray(kFactoryPasswordRecorder);
}
