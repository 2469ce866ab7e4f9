/*
 * Copies and deletes groups and devices between two in-memory sides, each a pair of lists with a
 * modified flag. The copy operations first ask groupFor for a destination group of the same name,
 * then hand the source members one by one to copyDevice, which overwrites a device of the same
 * name or takes a new ID and enters it in that group. Deleting empties records in place and never
 * shortens a list, because a record's position is its ID and the group member lists refer to it.
 * Lookups go by the bytes of the name, so case and spaces count.
 */
#include "client/devices/AddressBookSides.h"

#include "client/devices/DevicesLog.h"

#include <QCoreApplication>
#include <cstring>

namespace {
// The length is bounded by the field width, so a name that fills its field without a terminating
// zero is not read past the end.
QByteArray NameOf(const char *field, int width) { return QByteArray(field, qstrnlen(field, size_t(width))); }

template <class T> void Reset(T &record, int id)
{
    // The blank record gets its ID back at once, since a free slot must still carry the ID of its
    // position when it is reused.
    record = T();
    if constexpr (std::is_same_v<T, GROUPINFO>)
        record.btGroupID = std::uint8_t(id);
    else
        record.wDeviceID = std::uint16_t(id);
}
} // namespace

int AddressBookSides::FindGroup(const QList<GROUPINFO> &groups, const QByteArray &name)
{
    // An empty name is never searched for, because it would match the first free slot and pass it
    // off as a real record.
    for (int i = 0; i < groups.size(); ++i)
        if (!name.isEmpty() && NameOf(groups[i].szGroupName, sizeof groups[i].szGroupName) == name)
            return i;
    return -1;
}

int AddressBookSides::FindDevice(const QList<DEVICEINFO> &devices, const QByteArray &name)
{
    for (int i = 0; i < devices.size(); ++i)
        if (!name.isEmpty() && NameOf(devices[i].szDeviceName, sizeof devices[i].szDeviceName) == name)
            return i;
    return -1;
}

void AddressBookSides::RemoveMember(GROUPINFO &group, int id)
{
    const int count = std::min<int>(group.wDeviceCount, GROUPINFO::kMaxMembers);
    for (int i = 0; i < count; ++i) {
        if (group.awDeviceID[i] != id)
            continue;
        // Closes the gap so the order of the remaining members is kept. With members 3, 5, 8 and
        // id 5, one entry moves down, giving 3, 8, 8; clearing the last leaves 3, 8, 0 and a count
        // of 2. Only the first occurrence is removed.
        std::memmove(group.awDeviceID + i, group.awDeviceID + i + 1, size_t(count - i - 1) * sizeof(std::uint16_t));
        group.awDeviceID[count - 1] = 0;
        --group.wDeviceCount;
        return;
    }
}

int AddressBookSides::groupFor(Side &to, const QByteArray &name, bool all, bool *changed)
{
    const int found = FindGroup(to.groups, name);
    *changed = false;
    if (found >= 0)
        return found;
    int id = int(to.groups.size());
    if (id >= GROUPINFO::kMaxGroups) {
        // A single copy stops once the list has reached its limit, while copying everything goes
        // on to look for an emptied slot it can take over.
        if (!all)
            return -1;
        id = -1;
        for (int i = 0; i < to.groups.size() && id < 0; ++i)
            if (to.groups[i].szGroupName[0] == 0)
                id = i;
        if (id < 0)
            return -1;
    }
    GROUPINFO group;
    group.btGroupID = std::uint8_t(id);
    // At most one byte less than the field is copied, so a longer name is cut and the last byte
    // stays out of reach of the copy.
    std::memcpy(group.szGroupName, name.constData(), size_t(std::min<qsizetype>(name.size(), sizeof group.szGroupName - 1)));
    if (id == to.groups.size())
        to.groups.append(group);
    else
        to.groups[id] = group;
    *changed = true;
    return id;
}

bool AddressBookSides::copyDevice(const DEVICEINFO &src, Side &to, int group, bool *changed)
{
    // The record is built field by field, so the source's ID and whatever else it holds are not
    // carried over. The event view bit is dropped from the model byte on purpose of the mask, and
    // the other model bits stay.
    DEVICEINFO d;
    d.btModel = std::uint8_t(src.btModel & ~DeviceInfoBits::kEventView);
    std::memcpy(d.szDeviceName, src.szDeviceName, sizeof d.szDeviceName);
    std::memcpy(d.szAddress, src.szAddress, sizeof d.szAddress);
    std::memcpy(d.szUser, src.szUser, sizeof d.szUser);
    std::memcpy(d.szPassword, src.szPassword, sizeof d.szPassword);
    d.wLivePort = src.wLivePort;
    d.wEventPort = src.wEventPort;
    d.dwEnableCameraMask = src.dwEnableCameraMask;
    const int same = FindDevice(to.devices, NameOf(src.szDeviceName, sizeof src.szDeviceName));
    if (same >= 0) {
        // The device keeps its ID and its group; only its settings change.
        d.wDeviceID = std::uint16_t(same);
        to.devices[same] = d;
        return true;
    }
    // A new device goes to the end while the list has room; after that the first record with an
    // empty name is reused.
    int id = int(to.devices.size());
    if (id >= DEVICEINFO::kMaxDevices) {
        id = -1;
        for (int i = 0; i < to.devices.size() && id < 0; ++i)
            if (to.devices[i].szDeviceName[0] == 0)
                id = i;
        if (id < 0)
            return false;
    }
    // Room in the group is checked before the device is stored. Storing first would leave a device
    // in the list that no group refers to.
    GROUPINFO &g = to.groups[group];
    if (g.wDeviceCount >= GROUPINFO::kMaxMembers)
        return false;
    d.wDeviceID = std::uint16_t(id);
    if (id == to.devices.size())
        to.devices.append(d);
    else
        to.devices[id] = d;
    g.awDeviceID[g.wDeviceCount++] = std::uint16_t(id);
    *changed = true;
    return true;
}

QString AddressBookSides::CopySelected(Which from, const VMTreeItemInfo &source, const VMTreeItemInfo &destination)
{
    Side &src = m_sides[from];
    Side &to = m_sides[from == Local ? Book : Local];
    auto tooMany = [] {
        return QCoreApplication::translate("DialogAddressBookManager", "No more than 128 groups can be kept.");
    };
    if (source.Kind() == VMTreeItemInfo::KindDevice) {
        if (destination.Kind() != VMTreeItemInfo::KindGroup)
            return {};
        // The device goes into the group named like its own, not into the selected one.
        bool changed = false;
        // groupFor can create the group here even if the device is then not found, and changed
        // already records that.
        const int group = groupFor(to, source.szGroupName, false, &changed);
        if (group < 0)
            return tooMany();
        const int device = FindDevice(src.devices, source.szDeviceName);
        if (device >= 0)
            copyDevice(src.devices[device], to, group, &changed);
        if (changed)
            to.modified = true;
        return {};
    }
    if (source.Kind() != VMTreeItemInfo::KindGroup || source.btGroupID >= src.groups.size())
        return {};
    bool changed = false;
    const int group = groupFor(to, source.szGroupName, false, &changed);
    if (group < 0)
        return tooMany();
    const GROUPINFO members = src.groups[source.btGroupID];
    for (int m = 0; m < std::min<int>(members.wDeviceCount, GROUPINFO::kMaxMembers); ++m) {
        // A member ID can lie beyond the device list or point to an emptied record, so both are
        // checked before copying.
        const int id = members.awDeviceID[m];
        if (id < src.devices.size() && src.devices[id].szDeviceName[0] != 0)
            copyDevice(src.devices[id], to, group, &changed);
    }
    if (changed)
        to.modified = true;
    return {};
}

void AddressBookSides::CopyAll(Which from)
{
    Side &src = m_sides[from];
    Side &to = m_sides[from == Local ? Book : Local];
    for (const GROUPINFO &g : src.groups) {
        const QByteArray name = NameOf(g.szGroupName, sizeof g.szGroupName);
        if (name.isEmpty())
            continue;
        qCDebug(lcDevices) << "copying a whole group between the address-book sides";
        bool changed = false;
        const int group = groupFor(to, name, true, &changed);
        if (group < 0)
            break;
        for (int m = 0; m < std::min<int>(g.wDeviceCount, GROUPINFO::kMaxMembers); ++m) {
            const int id = g.awDeviceID[m];
            // A failed copy ends this group only. Later groups are still tried, as their devices
            // may exist on the other side by name and then need no new ID.
            if (id < src.devices.size() && src.devices[id].szDeviceName[0] != 0 && !copyDevice(src.devices[id], to, group, &changed))
                break;
        }
        if (changed)
            to.modified = true;
    }
}

void AddressBookSides::Delete(Which w, const VMTreeItemInfo &item)
{
    Side &s = m_sides[w];
    if (item.Kind() == VMTreeItemInfo::KindGroup) {
        const int found = FindGroup(s.groups, item.szGroupName);
        if (found >= 0) {
            const GROUPINFO g = s.groups[found];
            for (int m = 0; m < std::min<int>(g.wDeviceCount, GROUPINFO::kMaxMembers); ++m)
                if (g.awDeviceID[m] < s.devices.size())
                    Reset(s.devices[g.awDeviceID[m]], g.awDeviceID[m]);
            const int at = w == Local ? g.btGroupID : item.btGroupID;
            if (at < s.groups.size())
                Reset(s.groups[at], at);
            s.modified = true;
        }
    } else if (item.Kind() == VMTreeItemInfo::KindDevice) {
        if (FindDevice(s.devices, item.szDeviceName) >= 0 && item.wDeviceID < s.devices.size()) {
            // The membership goes before the record is emptied. Otherwise the group would go on
            // listing an ID that copyDevice may later give to a different device.
            if (item.btGroupID < s.groups.size())
                RemoveMember(s.groups[item.btGroupID], item.wDeviceID);
            Reset(s.devices[item.wDeviceID], item.wDeviceID);
            s.modified = true;
        }
    }
    // Delete on the local side marks the side whatever was selected, so OK always asks.
    if (w == Local)
        s.modified = true;
}
