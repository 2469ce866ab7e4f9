#pragma once

#include <QString>

class ProgramSettings;
class QSecretDefaults;

// What the section defaults need beyond the section itself: the model, the video type and the installer's
// default texts (factory passwords from the secret defaults, servers from the program settings).
struct H264Defaults
{
    int modelCode = 12;
    int videoType = 0;
    QString adminPassword;
    QString pppoePassword;
    QString ntpServer;
    QString ddnsServer1;
    QString ddnsServer2;

    int channels() const;

    static H264Defaults From(int modelCode, int videoType, const ProgramSettings &settings,
                             const QSecretDefaults &secrets);
};
