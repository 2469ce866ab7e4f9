#pragma once

#include "client/net/DeviceInfo.h"
#include "client/net/GroupInfo.h"

#include <QList>

namespace settings {

// The device and group lists of the main window: the record of id n sits at position n, a record with an
// empty name is a free entry that keeps its place, and the lists never shrink.
class DeviceGroupLists
{
public:
    QList<DEVICEINFO> devices;
    QList<GROUPINFO> groups;

    void clear();

    // Copies the record of the id; false (out untouched) when the id has no entry or its entry holds another id.
    bool getDeviceInfo(quint16 id, DEVICEINFO *out) const;

    // Overwrites the entry of the id with the whole record; nothing when the id has no entry.
    void setDeviceInfo(quint16 id, const DEVICEINFO &in);

    // Stores a fresh copy of the device (run-time state cleared, time stamp now) at its id and adds it to the
    // group. False when the id is 1024 or more, or beyond the end of a list that already holds 1024 entries.
    bool addDeviceInfo(quint8 groupId, const DEVICEINFO &in, quint32 now);

    // Stores a fresh copy over an existing device and moves it to groupId when it sits in another group. An id
    // at or beyond the end only grows the list with free entries (and answers true, as the caller expects).
    bool replaceDeviceInfo(quint8 groupId, const DEVICEINFO &in, quint32 now);

    // Turns the entry into a free one (zeroed, id kept) and takes the id out of its group.
    void clearDeviceInfo(quint16 id);
    void clearGroupInfo(quint8 id);

    // The group whose members hold the id; the last such group when several do. False (out untouched) for none.
    bool groupOfDevice(quint16 deviceId, GROUPINFO *out) const;

    // Stores the group at its id, growing the list with free entries; addGroupInfo refuses to grow a list that
    // already holds 128 entries.
    void setGroupInfo(const GROUPINFO &in);
    bool addGroupInfo(const GROUPINFO &in);

    // Appends the device to the group's members unless it is there already (or the member list is full).
    void addDeviceToGroup(quint8 groupId, quint16 deviceId);
    // Removes the first occurrence; later members move up.
    void removeDeviceFromGroup(quint8 groupId, quint16 deviceId);

    // Exact byte comparison with the stored UTF-8 names, first match in list order; free entries never match.
    int findDeviceIdByName(const QByteArray &name) const;
    const GROUPINFO *findGroupByName(const QByteArray &name) const;
    int findGroupIdByName(const QByteArray &name) const;

    // A copy that starts idle: the stored fields of in, everything learnt at run time cleared, time stamp now.
    static DEVICEINFO freshRecord(const DEVICEINFO &in, quint32 now);

private:
    void growDevicesTo(int id);
};

} // namespace settings
