#pragma once

#include <QString>

class ProgramSettings;
class QSecretDefaults;

// What the M4 defaults need beyond the records: the video type and the installer's default texts (factory
// passwords from the secret defaults, DDNS servers from the program settings).
struct M4Defaults
{
    int videoType = 0;
    QString adminPassword;
    QString userPassword;
    QString pppoePassword;
    QString systemPassword;
    QString ddnsServer1;
    QString ddnsServer2;

    static M4Defaults From(int videoType, const ProgramSettings &settings, const QSecretDefaults &secrets);
};
