/*
 * Keeps devices and groups in two lists indexed by id, where a group refers to its devices by id
 * only. The add and replace methods first grow the list with free entries, then store a fresh
 * record, then adjust the group's member array. Member counts are clamped to the array size before
 * use, so a damaged count cannot lead past the array. Because the links are plain ids, a change to
 * one list does not follow into the other unless a method does it.
 */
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
    // A position can hold a record with another id, since setDeviceInfo stores what it is given.
    if (id >= devices.size() || devices[id].wDeviceID != id)
        return false;
    *out = devices[id];
    return true;
}

// Unlike addDeviceInfo this keeps the run-time fields of the record and leaves groups alone.
// in.wDeviceID should equal id, or getDeviceInfo will answer false for this entry.
void DeviceGroupLists::setDeviceInfo(quint16 id, const DEVICEINFO &in)
{
    if (id < devices.size())
        devices[id] = in;
}

DEVICEINFO DeviceGroupLists::freshRecord(const DEVICEINFO &in, quint32 now)
{
    // Starts from zero and copies the stored fields by name, so a field added to DEVICEINFO is
    // dropped here until it is copied too.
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
    // A device of this series with dual stream mode 0 is given mode 2. The test reads d, so the
    // model byte has to be copied before it.
    if (DeviceModelType(d) == DEVICE_SERIES_PELLAM && DeviceDualStreamMode(d) == 0)
        d.btModel |= 2 << DeviceInfoBits::kDualStreamShift;
    return d;
}

void DeviceGroupLists::growDevicesTo(int id)
{
    // Stops at size id, one short of holding the id itself: from size 2, id 5 adds entries 2, 3
    // and 4, and the caller decides about 5.
    while (devices.size() < id)
        devices.append(freeDevice(static_cast<quint16>(devices.size())));
}

bool DeviceGroupLists::addDeviceInfo(quint8 groupId, const DEVICEINFO &in, quint32 now)
{
    const int id = in.wDeviceID;
    if (id >= DEVICEINFO::kMaxDevices || (id >= devices.size() && devices.size() >= DEVICEINFO::kMaxDevices))
        return false;
    growDevicesTo(id);
    const DEVICEINFO d = freshRecord(in, now);
    if (id < devices.size())
        devices[id] = d;
    else
        devices.append(d);
    // Does nothing when the group has no entry yet, so a caller that wants the membership stores
    // the group first or afterwards with its members.
    addDeviceToGroup(groupId, d.wDeviceID);
    return true;
}

bool DeviceGroupLists::replaceDeviceInfo(quint8 groupId, const DEVICEINFO &in, quint32 now)
{
    const int id = in.wDeviceID;
    if (id >= DEVICEINFO::kMaxDevices)
        return false;
    GROUPINFO current{};
    groupOfDevice(in.wDeviceID, &current);
    growDevicesTo(id);
    // After the growth an id that was beyond the end equals the size, so it fails this test and
    // neither record nor group changes.
    if (id < devices.size()) {
        if (current.btGroupID != groupId) {
            removeDeviceFromGroup(current.btGroupID, in.wDeviceID);
            addDeviceToGroup(groupId, in.wDeviceID);
        }
        devices[id] = freshRecord(in, now);
    }
    return true;
}

void DeviceGroupLists::clearDeviceInfo(quint16 id)
{
    if (id >= devices.size())
        return;
    devices[id] = freeDevice(id);
    GROUPINFO group{};
    if (groupOfDevice(id, &group))
        removeDeviceFromGroup(group.btGroupID, id);
}

void DeviceGroupLists::clearGroupInfo(quint8 id)
{
    // Only the group entry is emptied; its former members stay in the device list without this
    // group.
    if (id < groups.size())
        groups[id] = freeGroup(id);
}

bool DeviceGroupLists::groupOfDevice(quint16 deviceId, GROUPINFO *out) const
{
    const GROUPINFO *found = nullptr;
    // Runs through to the end without a break, which is what makes the last matching group win.
    for (const GROUPINFO &g : groups) {
        const int count = std::min<int>(g.wDeviceCount, GROUPINFO::kMaxMembers);
        if (std::find(g.awDeviceID, g.awDeviceID + count, deviceId) != g.awDeviceID + count)
            found = &g;
    }
    if (found)
        *out = *found;
    return found != nullptr;
}

void DeviceGroupLists::setGroupInfo(const GROUPINFO &in)
{
    // With one group stored, id 3 first adds free entries 1 and 2, then the group is appended at
    // position 3.
    while (groups.size() < in.btGroupID)
        groups.append(freeGroup(static_cast<quint8>(groups.size())));
    if (in.btGroupID < groups.size())
        groups[in.btGroupID] = in;
    else
        groups.append(in);
}

bool DeviceGroupLists::addGroupInfo(const GROUPINFO &in)
{
    // Replacing an existing entry is allowed even when the list is full.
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

void DeviceGroupLists::removeDeviceFromGroup(quint8 groupId, quint16 deviceId)
{
    if (groupId >= groups.size())
        return;
    GROUPINFO &g = groups[groupId];
    const int count = std::min<int>(g.wDeviceCount, GROUPINFO::kMaxMembers);
    auto *end = g.awDeviceID + count;
    auto *it = std::find(g.awDeviceID, end, deviceId);
    if (it == end)
        return;
    // Closes the gap: removing 7 from 3, 7, 9 leaves 3, 9, 9 with a count of 2, and the leftover
    // last slot is no longer read.
    std::copy(it + 1, end, it);
    g.wDeviceCount = static_cast<quint16>(count - 1);
}

namespace {

bool sameName(const char *field, int width, const QByteArray &name)
{
    // A name that fills its field has no terminator, so the length then falls back to the field
    // width.
    const void *zero = std::memchr(field, 0, width);
    const int n = zero ? int(static_cast<const char *>(zero) - field) : width;
    return n > 0 && QByteArray::fromRawData(field, n) == name;
}

} // namespace

int DeviceGroupLists::findDeviceIdByName(const QByteArray &name) const
{
    for (const DEVICEINFO &d : devices)
        if (sameName(d.szDeviceName, sizeof d.szDeviceName, name))
            return d.wDeviceID;
    return -1;
}

// The pointer aims into the groups list and holds only until that list is next changed.
const GROUPINFO *DeviceGroupLists::findGroupByName(const QByteArray &name) const
{
    for (const GROUPINFO &g : groups)
        if (sameName(g.szGroupName, sizeof g.szGroupName, name))
            return &g;
    return nullptr;
}

int DeviceGroupLists::findGroupIdByName(const QByteArray &name) const
{
    const GROUPINFO *g = findGroupByName(name);
    // The result is an int so that -1 cannot be mistaken for an id, which is unsigned.
    return g ? g->btGroupID : -1;
}

} // namespace settings
