#pragma once

#include <QByteArray>
#include <QString>

// The built-in secrets of the clients: the factory passwords of the default device elements and the fixed login
// constant of the PRTC protocol. Each is a default that an INI setting may replace, so that a site whose devices
// use other values needs no new build. Values read here are never written to any log.
//
// The settings file is TESSAR_SECRETS_FILE when set, otherwise "Secrets.ini" in the user's Tessar configuration
// folder. Keys: "PrtcLoginConstant" (exactly 8 ASCII digits) and "FactoryPassword/<ModelType>" (2 to 8).
class QSecretDefaults
{
public:
    // Creates the reader on the default settings file, or on iniPath when given (tests).
    explicit QSecretDefaults(const QString &iniPath = QString());

    // The 8-digit login constant of the PRTC login digest. An override that is not 8 ASCII digits is ignored.
    QByteArray PrtcLoginConstant() const;

    // The factory password of a model type's default device element; empty for a model type without one.
    // An override must be 1 to 35 bytes (the device record's password field keeps a zero byte); otherwise ignored.
    QByteArray FactoryPassword(int iModelType) const;

    // A factory password of an installer's settings defaults, key "Installer/<program>/<name>" (for example
    // "Installer/Fastrig_H264/Admin"); 1 to 12 bytes, else the recorders' factory password.
    QByteArray InstallerPassword(const QString &program, const QString &name) const;

    QString SettingsPath() const { return m_path; }

    static QString DefaultSettingsPath();

    // The raw value of a key in the settings file, unchecked; empty when the file or the key is missing.
    QByteArray Value(const QString &key) const;

private:
    QString m_path;
};
