#pragma once

#include "client/net/DeviceInfo.h"

#include <QtGlobal>

#include <array>

namespace app {

// The seven rights of a local account, each switching its own set of the window's parts.
enum class Right { Setup, Live, RemoteSearch, RemoteSetup, Backup, Ptz, RecordData };

struct RightSwitch
{
    Right right;
    bool on;
    friend bool operator==(const RightSwitch &, const RightSwitch &) = default;
};

// The rights in the order they are applied, each on when the account's Authority holds its bit.
// Authority 0 gives the logout order: every right off.
std::array<RightSwitch, 7> RightSwitches(quint32 authority);

// Whether the device's own user may do what the right names. The rights word exists only once the device has
// logged in during this run; before that the recorder itself decides, so nothing is refused here.
bool DeviceUserAllows(const DEVICEINFO &device, quint32 right);

} // namespace app
