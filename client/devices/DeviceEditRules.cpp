#include "client/devices/DeviceEditRules.h"

#include "client/net/TextField.h"

#include <cstring>

namespace devices::DeviceEditRules {

namespace {

constexpr int kMaxGroups = 128;

template <typename Record, typename NameOf, typename IdOf>
int firstFree(const QList<Record> &list, int limit, NameOf nameOf, IdOf idOf)
{
    if (list.size() < limit)
        return int(list.size());
    for (const Record &r : list)
        if (nameOf(r)[0] == '\0' && idOf(r) < limit)
            return idOf(r);
    return -1;
}

} // namespace

int NewDeviceId(const QList<DEVICEINFO> &devices)
{
    return firstFree(devices, DEVICEINFO::kMaxDevices, [](const DEVICEINFO &d) { return d.szDeviceName; },
                     [](const DEVICEINFO &d) { return int(d.wDeviceID); });
}

int NewGroupId(const QList<GROUPINFO> &groups)
{
    return firstFree(groups, kMaxGroups, [](const GROUPINFO &g) { return g.szGroupName; },
                     [](const GROUPINFO &g) { return int(g.btGroupID); });
}

bool DeviceNameUsed(const QList<DEVICEINFO> &devices, const QString &name, int exceptId)
{
    for (const DEVICEINFO &d : devices)
        if (int(d.wDeviceID) != exceptId && TextField::Get(d.szDeviceName, sizeof d.szDeviceName) == name)
            return true;
    return false;
}

bool GroupNameUsed(const QList<GROUPINFO> &groups, const QString &name, int exceptId)
{
    for (const GROUPINFO &g : groups)
        if (int(g.btGroupID) != exceptId && TextField::Get(g.szGroupName, sizeof g.szGroupName) == name)
            return true;
    return false;
}

DEVICEINFO BuildRecord(const DeviceEditValues &v)
{
    DEVICEINFO d{};
    d.wDeviceID = v.deviceId;
    TextField::Set(d.szDeviceName, sizeof d.szDeviceName, v.name);
    TextField::Set(d.szAddress, sizeof d.szAddress, v.address);
    TextField::Set(d.szUser, sizeof d.szUser, v.user);
    TextField::Set(d.szPassword, sizeof d.szPassword, v.password);
    d.btModel = quint8((v.modelType & kModelTypeMask) | ((v.eventView & 1) << 5)
                       | ((v.dualStreamMode & 3) << DeviceInfoBits::kDualStreamShift));
    d.wLivePort = quint16(v.livePort);
    d.wEventPort = quint16(v.eventPort);
    d.dwEnableCameraMask = v.cameraMask;
    return d;
}

bool SameAsStored(const DEVICEINFO &stored, quint8 storedGroup, const DeviceEditValues &v)
{
    const DEVICEINFO e = BuildRecord(v);
    return storedGroup == v.groupId && stored.wDeviceID == e.wDeviceID && stored.btModel == e.btModel
        && stored.wLivePort == e.wLivePort && stored.wEventPort == e.wEventPort
        && stored.dwEnableCameraMask == e.dwEnableCameraMask
        && std::memcmp(stored.szDeviceName, e.szDeviceName, sizeof e.szDeviceName) == 0
        && std::memcmp(stored.szAddress, e.szAddress, sizeof e.szAddress) == 0
        && std::memcmp(stored.szUser, e.szUser, sizeof e.szUser) == 0
        && std::memcmp(stored.szPassword, e.szPassword, sizeof e.szPassword) == 0;
}

} // namespace devices::DeviceEditRules
