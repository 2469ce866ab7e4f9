/*
 * Turns a login record into one JSON object: permission bits become names, the firmware number a
 * dotted text and the camera entries three lists. It keeps no state; ProbeSession prints the
 * result at its first login event.
 */
#include "tools/probe/ProbeLoginJson.h"

#include "client/net/ModelType.h"
#include "client/net/TextField.h"

#include <QJsonArray>

namespace ProbeLoginJson {

QString firmwareText(int modelType, quint32 firmware)
{
    QStringList parts;
    const int bytes = modelType == DEVICE_SERIES_VELMAR ? 4 : 3;
    for (int i = 0; i < bytes; ++i)
        parts << QString::number((firmware >> (8 * i)) & 0xFF);
    return parts.join(QLatin1Char('.'));
}

QJsonObject make(int modelType, unsigned short deviceId, const SYSTEMINFO_HEADER& info)
{
    // Bits without a name here still show in the raw "userRights" number.
    const struct {
        quint32 bit;
        const char* name;
    } rightNames[] = {
        {USER_PERMISSION_REMOTE_LIVE, "live"}, {USER_PERMISSION_REMOTE_SETUP, "setup"},
        {USER_PERMISSION_REMOTE_SEARCH, "search"}, {USER_PERMISSION_REMOTE_BACKUP, "backup"},
        {USER_PERMISSION_REMOTE_PTZ, "ptz"},
    };
    QJsonArray rights;
    for (const auto& r : rightNames)
        if (info.dwUserRights & r.bit)
            rights.append(QString::fromLatin1(r.name));

    // Keeps the loop inside astCamera if a device reports more cameras than the record holds;
    // "cameras" still prints the reported count.
    const int cameras = std::min<int>(info.btCameraCount, SYSTEMINFO_HEADER::kMaxChannels);
    QJsonArray titles, ptz, audio;
    for (int i = 0; i < cameras; ++i) {
        titles.append(TextField::Get(info.astCamera[i].szTitle, sizeof info.astCamera[i].szTitle));
        if (info.astCamera[i].btPTZ)
            ptz.append(i);
    }
    // Looks at all entries, so an audio input beyond the camera count is listed too.
    for (int i = 0; i < SYSTEMINFO_HEADER::kMaxChannels; ++i)
        if (info.astCamera[i].btAudio)
            audio.append(i);

    // The masks pass through qint64 so that bit 31 stays positive: 0x80000000 prints as
    // 2147483648.
    return QJsonObject {
        {"event", "login"},
        {"device", deviceId},
        {"model", modelType},
        {"cameras", info.btCameraCount},
        {"audioInputs", info.btAudioCount},
        {"sensors", info.btSensorCount},
        {"alarms", info.btAlarmCount},
        {"videoSystem", info.btPAL ? "PAL" : "NTSC"},
        {"firmware", firmwareText(modelType, info.dwFirmwareVersion)},
        {"rights", rights},
        {"userRights", qint64(info.dwUserRights)},
        {"cameraMask", qint64(info.dwCameraMask)},
        {"videoLossMask", qint64(info.dwVideoLossMask)},
        {"titles", titles},
        {"ptzChannels", ptz},
        {"audioChannels", audio},
        {"audioType", info.btAudioType},
    };
}

}
