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

    // Stores a fresh copy of the device (run-time state cleared, time stamp now) at its id and adds it to the
    // group. False when the id is 1024 or more, or beyond the end of a list that already holds 1024 entries.
    bool addDeviceInfo(quint8 groupId, const DEVICEINFO &in, quint32 now);

    // Stores the group at its id, growing the list with free entries; addGroupInfo refuses to grow a list that
    // already holds 128 entries.
    void setGroupInfo(const GROUPINFO &in);
    bool addGroupInfo(const GROUPINFO &in);

    // Appends the device to the group's members unless it is there already (or the member list is full).
    void addDeviceToGroup(quint8 groupId, quint16 deviceId);
};

} // namespace settings
