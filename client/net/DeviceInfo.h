#pragma once

#include "client/net/ModelType.h"
#include "client/net/SystemInfoHeader.h"

#include <QMetaType>
#include <cstdint>

class QClientSocket;

// One recorder as the main window keeps it. Copied whole between the main window, its dialogs and the clients;
// a client copies the connection fields at connect and never looks at the record again.
struct DEVICEINFO
{
    static constexpr int kMaxDevices = 1024;

    std::uint16_t wDeviceID = 0;       // index in the device list, 0..1023
    std::uint8_t btModel = 0;          // bits 0-4 ModelType, bit 5 event view, bits 6-7 dual-stream mode
    std::uint8_t btState = 0;          // bit 0 auto reconnect, bit 1 error reported, bits 2-3 live state, 4-5 talk
    char szDeviceName[64] = {};        // UTF-8, zero-terminated
    char szAddress[64] = {};           // host name or dotted IPv4 address
    std::uint16_t wLivePort = 0;       // "Service Port"
    std::uint16_t wEventPort = 0;      // "Event Port" of ModelType 3, "Web Port" of 5 to 8
    char szUser[32] = {};
    char szPassword[36] = {};          // in the clear in memory only; never logged
    SYSTEMINFO_HEADER stSystemInfo;    // login information of the last live login; zero until then
    std::uint32_t dwMotionMask = 0;
    std::uint32_t dwSensorMask = 0;
    std::uint32_t dwVideoLossMask = 0;
    std::uint32_t dwAlarmMask = 0;
    std::uint32_t dwEnableCameraMask = 0;  // bit n: camera n enabled
    std::uint32_t dwTimeStamp = 0;         // seconds since 1970-01-01
    QClientSocket *pNetworkHandle = nullptr;  // live client of this device in the main window's manager
};

// Bits of the model byte and the state byte.
namespace DeviceInfoBits {
constexpr std::uint8_t kEventView = 0x20;
constexpr int kDualStreamShift = 6;
constexpr std::uint8_t kAutoReconnect = 0x01;
constexpr std::uint8_t kErrorReported = 0x02;
constexpr int kLiveStateShift = 2;  // 0 idle, 1 connecting, 2 logged in
constexpr int kTalkStateShift = 4;  // 0 off, 2 talking
} // namespace DeviceInfoBits

constexpr int DeviceModelType(const DEVICEINFO &d) { return d.btModel & kModelTypeMask; }
constexpr int DeviceDualStreamMode(const DEVICEINFO &d) { return d.btModel >> DeviceInfoBits::kDualStreamShift; }
constexpr int DeviceLiveState(const DEVICEINFO &d) { return (d.btState >> DeviceInfoBits::kLiveStateShift) & 3; }

Q_DECLARE_METATYPE(DEVICEINFO)
