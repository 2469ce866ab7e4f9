#pragma once

#include <QString>

#include <memory>

class QSettings;

// Per-user program settings of an installer, kept by application name, section and key, all values text.
// Stored as an INI file in the user's configuration folder ("Tessar/<application>.ini"), or in iniPath (tests).
class ProgramSettings
{
public:
    explicit ProgramSettings(const QString &application, const QString &iniPath = QString());
    ~ProgramSettings();

    QString application() const { return m_application; }

    // The text of section/key; `fallback` when missing.
    QString Value(const QString &section, const QString &key, const QString &fallback = QString()) const;
    // True when written and flushed to the store.
    bool SetValue(const QString &section, const QString &key, const QString &value);
    bool Contains(const QString &section, const QString &key) const;

    // The link choice kept under "Communication"/"Value": true for serial ("1" or missing), false for network ("0").
    bool SerialLinkChosen() const;
    void StoreLinkChoice(bool serial);

    // The serial device of port n (1..4): "Properties"/"CommDevice<n>", by default /dev/ttyS<n-1>.
    QString CommDevice(int port) const;

    // The installer's default NTP host and DDNS server addresses ("Defaults" section) and their shipped values.
    QString DefaultNtpServer() const;
    QString DefaultDdnsServer(int which) const;

private:
    QString m_application;
    std::unique_ptr<QSettings> m_settings;
};
