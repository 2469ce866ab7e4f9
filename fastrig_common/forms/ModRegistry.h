#pragma once

#include <QString>

// The installers' machine-wide text values, kept as an INI file under a key path of the program
// ("Software/Halbern/Environments" unless another is given). The file is TESSAR_FASTRIG_REGISTRY when set, else
// "Registry.ini" in the user's Tessar configuration folder, or `iniPath` (tests).
class ModRegistry
{
public:
    explicit ModRegistry(const QString &iniPath = QString(),
                         const QString &keyPath = QStringLiteral("Software/Halbern/Environments"));

    // True when the value was written and flushed.
    bool SetRegValue(const QString &name, const QString &text);
    // False when the store cannot be read; true otherwise, `text` set only when the value exists.
    bool GetRegValue(const QString &name, QString &text) const;

    QString path() const { return m_path; }
    static QString DefaultPath();

private:
    QString m_path;
    QString m_key;
};
