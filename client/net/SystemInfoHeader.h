#pragma once

#include "client/net/WireWriter.h"

#include <QMetaType>
#include <cstdint>

// One sensor input or alarm output as reported at login (37 bytes on the wire).
struct SYSTEMINFO_NAME_ENTRY
{
    static constexpr int kWireSize = 37;
    std::uint8_t abtReserved[4] = {};
    char szName[33] = {};
};

// One channel as reported at login (79 bytes on the wire).
struct SYSTEMINFO_CAMERA_ENTRY
{
    static constexpr int kWireSize = 79;
    char szTitle[64] = {};        // UTF-8
    std::uint8_t abtReserved1[4] = {};
    std::uint8_t btStatusValid = 0;
    std::uint8_t abtStatus[4] = {};
    std::uint8_t abtReserved2[4] = {};
    std::uint8_t btPTZ = 0;       // nonzero: the camera takes PTZ commands
    std::uint8_t btAudio = 0;     // nonzero: the channel has audio
};

// Rights bits of dwUserRights, the same values as the local user flags.
enum : std::uint32_t {
    USER_PERMISSION_REMOTE_LIVE = 0x40,
    USER_PERMISSION_REMOTE_SETUP = 0x80,
    USER_PERMISSION_REMOTE_SEARCH = 0x100,
    USER_PERMISSION_REMOTE_BACKUP = 0x200,
    USER_PERMISSION_REMOTE_PTZ = 0x400,
};

// What a device reports at login; the main window keeps a whole copy in its device record.
// 2,700 bytes, little-endian on the wire (WriteRecord / ReadRecord).
struct SYSTEMINFO_HEADER
{
    static constexpr int kWireSize = 2700;
    static constexpr int kMaxChannels = 16;

    std::uint8_t abtReserved0[208] = {};
    std::uint8_t btAudioCount = 0;
    std::uint8_t btCameraCount = 0;
    std::uint8_t btSensorCount = 0;
    std::uint8_t btAlarmCount = 0;
    std::uint32_t dwVideoLossMask = 0;
    std::uint32_t dwDeviceValue = 0;
    std::uint32_t dwFirmwareVersion = 0;    // one number per byte, lowest byte first
    std::uint32_t dwReserved224 = 0;
    std::uint32_t dwCameraMask = 0;
    std::uint32_t dwUserRights = 0;         // USER_PERMISSION_REMOTE_*
    std::uint32_t dwDeviceType = 0;
    SYSTEMINFO_NAME_ENTRY astSensor[kMaxChannels] = {};
    SYSTEMINFO_CAMERA_ENTRY astCamera[kMaxChannels] = {};
    SYSTEMINFO_NAME_ENTRY astAlarm[kMaxChannels] = {};
    std::uint8_t btPAL = 0;
    std::uint8_t btReserved2689 = 0;
    std::uint8_t btAudioType = 0;           // AUDIO_TYPE
    std::uint8_t btASampleType = 0;         // 1 signed 16-bit, 2 unsigned 8-bit
    std::uint8_t btAudioChannels = 0;
    std::uint8_t btBitsPerSample = 0;
    std::uint16_t wSamplesPerSec = 0;
    std::uint32_t dwAudioBufferSize = 0;
};

static_assert(sizeof(SYSTEMINFO_HEADER) == SYSTEMINFO_HEADER::kWireSize, "no padding: copied whole into device records");

void WriteRecord(char *out, const SYSTEMINFO_HEADER &rec, Endian order = Endian::Little);
void ReadRecord(const char *in, SYSTEMINFO_HEADER *rec, Endian order = Endian::Little);

Q_DECLARE_METATYPE(SYSTEMINFO_HEADER)
