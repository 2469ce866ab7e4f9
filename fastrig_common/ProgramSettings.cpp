/*
 * Keeps text settings in one QSettings store, chosen in the constructor by whether an INI path is
 * given. The named getters go through Value and add section, key and default, so a missing entry
 * gives its default without being written to the file. Writes are flushed one by one.
 */
#include "fastrig_common/ProgramSettings.h"

#include <QSettings>

namespace {
// QSettings takes the slash as its group separator, so the section becomes a group of the INI
// file.
QString keyOf(const QString &section, const QString &key) { return section + QLatin1Char('/') + key; }
} // namespace

ProgramSettings::ProgramSettings(const QString &application, const QString &iniPath)
    : m_application(application)
    , m_settings(iniPath.isEmpty()
                     ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tessar"),
                                                   application)
                     : std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

// Defined here because the unique_ptr needs the complete QSettings type, which the header only
// declares.
ProgramSettings::~ProgramSettings() = default;

QString ProgramSettings::Value(const QString &section, const QString &key, const QString &fallback) const
{
    return m_settings->value(keyOf(section, key), fallback).toString();
}

bool ProgramSettings::SetValue(const QString &section, const QString &key, const QString &value)
{
    m_settings->setValue(keyOf(section, key), value);
    // setValue alone changes only memory; the status can tell of a failed write only after the
    // sync.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

bool ProgramSettings::Contains(const QString &section, const QString &key) const
{
    return m_settings->contains(keyOf(section, key));
}

bool ProgramSettings::SerialLinkChosen() const
{
    // Any text but "0" counts as serial, not just "1".
    return Value(QStringLiteral("Communication"), QStringLiteral("Value"), QStringLiteral("1")) != QLatin1String("0");
}

void ProgramSettings::StoreLinkChoice(bool serial)
{
    SetValue(QStringLiteral("Communication"), QStringLiteral("Value"), serial ? QStringLiteral("1") : QStringLiteral("0"));
}

QString ProgramSettings::CommDevice(int port) const
{
    // Port 1 reads "CommDevice1" and falls back to /dev/ttyS0.
    return Value(QStringLiteral("Properties"), QStringLiteral("CommDevice%1").arg(port),
                 QStringLiteral("/dev/ttyS%1").arg(port - 1));
}

QString ProgramSettings::DefaultNtpServer() const
{
    return Value(QStringLiteral("Defaults"), QStringLiteral("NTPServer"), QStringLiteral("pool.ntp.org"));
}

QString ProgramSettings::DefaultDdnsServer(int which) const
{
    return Value(QStringLiteral("Defaults"), QStringLiteral("DDNSServer%1").arg(which), QStringLiteral("0.0.0.0"));
}
