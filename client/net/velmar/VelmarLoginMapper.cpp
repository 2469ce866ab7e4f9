/*
 * Turns a recorder's login report into the client's login record in one pass. The record is
 * cleared first, so a field not written here keeps its default value and nothing from an earlier
 * login survives.
 */
#include "client/net/velmar/VelmarLoginMapper.h"

#include "client/net/TextField.h"

namespace VelmarLoginMapper {

void fill(const PrtcLoginInfo& info, SYSTEMINFO_HEADER* h)
{
    *h = SYSTEMINFO_HEADER {};
    h->btCameraCount = info.cameraCount;
    h->btAudioCount = info.audioCount;
    h->btSensorCount = info.sensorCount;
    h->btAlarmCount = info.alarmCount;
    h->btPAL = info.pal ? 1 : 0;
    // Each bit that is clear in videoPresent becomes a loss bit, also above the camera count: a
    // present mask of 0x0F gives a loss mask ending in F0.
    h->dwVideoLossMask = ~info.videoPresent;
    h->dwDeviceValue = info.deviceValue;
    h->dwFirmwareVersion = info.firmware;
    h->dwCameraMask = info.videoPresent;
    h->dwUserRights = info.userRights();
    for (int i = 0; i < info.cameraCount; ++i) {
        SYSTEMINFO_CAMERA_ENTRY& camera = h->astCamera[i];
        // Bit i belongs to camera i, so a ptzMask of 5 marks cameras 0 and 2.
        camera.btPTZ = (info.ptzMask >> i) & 1;
        TextField::Set(camera.szTitle, sizeof camera.szTitle, info.titles.value(i));
    }
    for (int i = 0; i < info.audioCount; ++i)
        h->astCamera[i].btAudio = 1;
    // Sensor and alarm names are made up here from the index, counted from 1 with two digits: i =
    // 0 gives Sensor01.
    for (int i = 0; i < info.sensorCount; ++i)
        TextField::Set(h->astSensor[i].szName, sizeof h->astSensor[i].szName,
                       QStringLiteral("Sensor%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    for (int i = 0; i < info.alarmCount; ++i)
        TextField::Set(h->astAlarm[i].szName, sizeof h->astAlarm[i].szName,
                       QStringLiteral("Alarm%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    h->btAudioType = 3; // G.711 µ-law
    h->btASampleType = 1;
    h->btAudioChannels = 1;
    h->btBitsPerSample = 16;
    h->wSamplesPerSec = 8000;
    h->dwAudioBufferSize = 12800;
}

}
