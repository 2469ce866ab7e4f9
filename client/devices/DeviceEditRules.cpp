/*
 * Decides which IDs and names a new or edited device or group may take, and converts editor values
 * to the stored record form. The functions keep no state: each works on the lists or values passed
 * in and returns its answer, leaving the change to the caller. An entry counts as in use when its
 * name does not start with a zero byte. BuildRecord defines the stored form, and SameAsStored
 * compares against its result, so the two cannot drift apart.
 */
#include "client/devices/DeviceEditRules.h"

#include "client/net/TextField.h"

#include <QSet>

#include <algorithm>
#include <cstring>

namespace devices::DeviceEditRules {

namespace {

constexpr int kMaxGroups = 128;

// Growing the list comes first, and emptied records are searched only once it has reached the
// limit. The ID comes from the record itself through idOf, not from its position.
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

int NewDeviceId(const QList<DEVICEINFO> &devices, const QList<GROUPINFO> &groups)
{
    // Collects the IDs that groups still list, whether or not the device behind them is in use.
    QSet<int> listed;
    for (const GROUPINFO &g : groups)
        for (int m = 0; m < std::min<int>(g.wDeviceCount, GROUPINFO::kMaxMembers); ++m)
            listed.insert(g.awDeviceID[m]);
    // With five records and a group that still lists ID 5, the search starts at 5, skips it and
    // returns 6.
    for (int id = int(devices.size()); id < DEVICEINFO::kMaxDevices; ++id)
        if (!listed.contains(id))
            return id;
    for (const DEVICEINFO &d : devices)
        if (d.szDeviceName[0] == '\0' && d.wDeviceID < DEVICEINFO::kMaxDevices && !listed.contains(d.wDeviceID))
            return d.wDeviceID;
    return -1;
}

int NewGroupId(const QList<GROUPINFO> &groups)
{
    return firstFree(groups, kMaxGroups, [](const GROUPINFO &g) { return g.szGroupName; },
                     [](const GROUPINFO &g) { return int(g.btGroupID); });
}

bool BlankName(const QString &name)
{
    return name.trimmed().isEmpty();
}

bool DeviceNameUsed(const QList<DEVICEINFO> &devices, const QString &name, int exceptId)
{
    // Both sides are trimmed, so "Gate " collides with "Gate", but case still counts. An edited
    // entry passes its own ID as exceptId, or it would collide with itself.
    const QString wanted = name.trimmed();
    for (const DEVICEINFO &d : devices)
        if (int(d.wDeviceID) != exceptId && d.szDeviceName[0] != '\0'
            && TextField::Get(d.szDeviceName, sizeof d.szDeviceName).trimmed() == wanted)
            return true;
    return false;
}

bool GroupNameUsed(const QList<GROUPINFO> &groups, const QString &name, int exceptId)
{
    const QString wanted = name.trimmed();
    for (const GROUPINFO &g : groups)
        if (int(g.btGroupID) != exceptId && g.szGroupName[0] != '\0'
            && TextField::Get(g.szGroupName, sizeof g.szGroupName).trimmed() == wanted)
            return true;
    return false;
}

GROUPINFO WithoutFreeMembers(const GROUPINFO &group, const QList<DEVICEINFO> &devices)
{
    GROUPINFO kept = group;
    // The copy starts with no members and zeroed slots, then the valid IDs are packed from the
    // front in their old order. Members 2, 9, 4 with record 9 free become 2, 4 and a count of 2.
    kept.wDeviceCount = 0;
    std::fill(std::begin(kept.awDeviceID), std::end(kept.awDeviceID), quint16(0));
    for (int m = 0; m < std::min<int>(group.wDeviceCount, GROUPINFO::kMaxMembers); ++m) {
        const quint16 id = group.awDeviceID[m];
        if (id < devices.size() && devices[id].wDeviceID == id && devices[id].szDeviceName[0] != '\0')
            kept.awDeviceID[kept.wDeviceCount++] = id;
    }
    return kept;
}

DEVICEINFO BuildRecord(const DeviceEditValues &v)
{
    DEVICEINFO d{};
    d.wDeviceID = v.deviceId;
    TextField::Set(d.szDeviceName, sizeof d.szDeviceName, v.name);
    TextField::Set(d.szAddress, sizeof d.szAddress, v.address);
    TextField::Set(d.szUser, sizeof d.szUser, v.user);
    TextField::Set(d.szPassword, sizeof d.szPassword, v.password);
    // Masking keeps each value inside its own bits of the model byte: an eventView of 1 adds 32,
    // and a dual stream mode contributes two bits at most.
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
    // The texts are compared over their full width, so bytes behind the terminating zero count as
    // well. BuildRecord starts from a zeroed record, which gives those bytes a defined value on
    // its side.
    return storedGroup == v.groupId && stored.wDeviceID == e.wDeviceID && stored.btModel == e.btModel
        && stored.wLivePort == e.wLivePort && stored.wEventPort == e.wEventPort
        && stored.dwEnableCameraMask == e.dwEnableCameraMask
        && std::memcmp(stored.szDeviceName, e.szDeviceName, sizeof e.szDeviceName) == 0
        && std::memcmp(stored.szAddress, e.szAddress, sizeof e.szAddress) == 0
        && std::memcmp(stored.szUser, e.szUser, sizeof e.szUser) == 0
        && std::memcmp(stored.szPassword, e.szPassword, sizeof e.szPassword) == 0;
}

} // namespace devices::DeviceEditRules
