/*
 * Turns permission masks into yes or no answers: one function expands a local account's word into
 * a list of switches, the other tests the rights word a device reported.
 */
#include "client/app/UserRights.h"

#include "client/settings/UserInfo.h"

#include <cstring>

namespace app {

std::array<RightSwitch, 7> RightSwitches(quint32 authority)
{
    namespace S = settings;
    const auto has = [authority](quint32 bit) { return (authority & bit) != 0; };
    return {{{Right::Setup, has(S::USER_PERMISSION_SETUP)},
             {Right::Live, has(S::USER_PERMISSION_REMOTE_LIVE)},
             {Right::RemoteSearch, has(S::USER_PERMISSION_REMOTE_SEARCH)},
             {Right::RemoteSetup, has(S::USER_PERMISSION_REMOTE_SETUP)},
             {Right::Backup, has(S::USER_PERMISSION_REMOTE_BACKUP)},
             {Right::Ptz, has(S::USER_PERMISSION_REMOTE_PTZ)},
             {Right::RecordData, has(S::USER_PERMISSION_RECORD_DATA)}}};
}

bool DeviceUserAllows(const DEVICEINFO &device, quint32 right)
{
    static const SYSTEMINFO_HEADER kNone{};
    // One non-zero byte anywhere in the structure ends this exemption, and from then on a rights
    // word of 0 refuses everything.
    if (std::memcmp(&device.stSystemInfo, &kNone, sizeof kNone) == 0)
        return true;
    // One shared bit is enough: rights 0x4 allow a request for 0x6.
    return (device.stSystemInfo.dwUserRights & right) != 0;
}

} // namespace app
