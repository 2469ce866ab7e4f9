#include "client/settings/DeviceGroupLists.h"

#include <algorithm>
#include <cstring>

namespace settings {

namespace {

DEVICEINFO freeDevice(quint16 id)
{
    DEVICEINFO d{};
    d.wDeviceID = id;
    return d;
}

GROUPINFO freeGroup(quint8 id)
{
    GROUPINFO g{};
    g.btGroupID = id;
    return g;
}

} // namespace

void DeviceGroupLists::clear()
{
    devices.clear();
    groups.clear();
}

bool DeviceGroupLists::getDeviceInfo(quint16 id, DEVICEINFO *out) const
{
    if (id >= devices.size() || devices[id].wDeviceID != id)
        return false;
    *out = devices[id];
    return true;
}

bool DeviceGroupLists::addDeviceInfo(quint8 groupId, const DEVICEINFO &in, quint32 now)
{
    const int id = in.wDeviceID;
    if (id >= DEVICEINFO::kMaxDevices || (id >= devices.size() && devices.size() >= DEVICEINFO::kMaxDevices))
        return false;
    while (devices.size() < id)
        devices.append(freeDevice(static_cast<quint16>(devices.size())));

    DEVICEINFO d{};
    d.wDeviceID = in.wDeviceID;
    std::memcpy(d.szDeviceName, in.szDeviceName, sizeof d.szDeviceName);
    d.btModel = in.btModel;
    std::memcpy(d.szAddress, in.szAddress, sizeof d.szAddress);
    d.wLivePort = in.wLivePort;
    d.wEventPort = in.wEventPort;
    std::memcpy(d.szUser, in.szUser, sizeof d.szUser);
    std::memcpy(d.szPassword, in.szPassword, sizeof d.szPassword);
    d.dwEnableCameraMask = in.dwEnableCameraMask;
    d.dwTimeStamp = now;
    if (DeviceModelType(d) == DEVICE_SERIES_PELLAM && DeviceDualStreamMode(d) == 0)
        d.btModel |= 2 << DeviceInfoBits::kDualStreamShift;

    if (id < devices.size())
        devices[id] = d;
    else
        devices.append(d);
    addDeviceToGroup(groupId, d.wDeviceID);
    return true;
}

void DeviceGroupLists::setGroupInfo(const GROUPINFO &in)
{
    while (groups.size() < in.btGroupID)
        groups.append(freeGroup(static_cast<quint8>(groups.size())));
    if (in.btGroupID < groups.size())
        groups[in.btGroupID] = in;
    else
        groups.append(in);
}

bool DeviceGroupLists::addGroupInfo(const GROUPINFO &in)
{
    if (in.btGroupID >= groups.size() && groups.size() >= GROUPINFO::kMaxGroups)
        return false;
    setGroupInfo(in);
    return true;
}

void DeviceGroupLists::addDeviceToGroup(quint8 groupId, quint16 deviceId)
{
    if (groupId >= groups.size())
        return;
    GROUPINFO &g = groups[groupId];
    const int count = std::min<int>(g.wDeviceCount, GROUPINFO::kMaxMembers);
    if (std::find(g.awDeviceID, g.awDeviceID + count, deviceId) != g.awDeviceID + count || count >= GROUPINFO::kMaxMembers)
        return;
    g.awDeviceID[count] = deviceId;
    g.wDeviceCount = static_cast<quint16>(count + 1);
}

} // namespace settings
