/*
 * Gathers into one value the defaults that the record sections are given: model and video type
 * from the caller, passwords from the secrets object, and server names from the program settings.
 */
#include "fastrig_h264/H264Defaults.h"

#include "client/net/QSecretDefaults.h"
#include "fastrig_common/ProgramSettings.h"
#include "fastrig_h264/H264Model.h"

// Worked out from modelCode on each call, so it follows a changed model.
int H264Defaults::channels() const
{
    return H264Model::ChannelsOf(modelCode);
}

H264Defaults H264Defaults::From(int modelCode, int videoType, const ProgramSettings &settings,
                                const QSecretDefaults &secrets)
{
    H264Defaults d;
    d.modelCode = modelCode;
    d.videoType = videoType;
    // Latin-1 turns each password byte into exactly one character.
    d.adminPassword = QString::fromLatin1(secrets.InstallerPassword(QStringLiteral("Fastrig_H264"), QStringLiteral("Admin")));
    d.pppoePassword = QString::fromLatin1(secrets.InstallerPassword(QStringLiteral("Fastrig_H264"), QStringLiteral("PPPoE")));
    d.ntpServer = settings.DefaultNtpServer();
    // The DDNS servers are numbered from 1.
    d.ddnsServer1 = settings.DefaultDdnsServer(1);
    d.ddnsServer2 = settings.DefaultDdnsServer(2);
    return d;
}
