#pragma once

#include "client/settings/DeviceGroupLists.h"

#include <QList>
#include <QString>

namespace devices {

// The working copies of the device and group manager and what its buttons do to them, without widgets.
// Record n of each list has id n; a record with an empty name is free and keeps its place, so ids never
// shift. A group's member list is its device order, and the group order is the order of group ids.
class DeviceManagerModel
{
public:
    enum class Result { Done, Blank, Duplicate, Full, Refused };

    // Copies the lists; nothing learnt at run time comes along (client, connection and talk state).
    void SetLists(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices);
    const QList<GROUPINFO> &Groups() const { return m_lists.groups; }
    const QList<DEVICEINFO> &Devices() const { return m_lists.devices; }
    bool IsModified() const { return m_modified; }
    void ClearModified() { m_modified = false; }

    // Ids of the groups in use, in group order; the members of a group in use.
    QList<int> UsedGroups() const;
    QList<quint16> Members(int groupId) const;
    QString GroupName(int groupId) const;

    // The id when a record in use carries it, else -1.
    int FindGroupID(quint8 id) const;
    int FindDeviceID(quint16 id) const;
    // First record in use whose name is exactly the text; -1 (groups) or 0xFFFF (devices) when none.
    int FindGroupIDByName(const QString &name) const;
    int FindDeviceIDByName(const QString &name) const;
    // The first group in list order that holds the device; -1 when none does.
    int HomeGroup(quint16 deviceId) const;

    // A new group at the end while the list has room (128), else at the first free id. *id gets the id.
    Result AddGroup(const QString &name, int *id);
    Result RenameGroup(int groupId, const QString &name);
    // The group's devices are deleted with it; its id becomes free.
    void DeleteGroup(int groupId);
    // The two groups exchange ids (and so places), each with its name and members.
    void SwapGroups(int a, int b);

    // A new device (record's id ignored) at the end while the list has room (1024), else at the first free
    // id, as the last member of the group. Full when no id below 1024 is free.
    Result AddDevice(int groupId, const DEVICEINFO &record, quint16 *id);
    // Replaces the device; when chosenGroup differs from its home group it moves to the end of chosenGroup.
    Result EditDevice(quint16 id, int chosenGroup, const DEVICEINFO &record);
    void DeleteDevice(quint16 id);
    // Exchanges the device with its neighbour in its home group (delta -1 up, +1 down); false at either end.
    bool MoveDevice(quint16 id, int delta);
    // Each device leaves its home group and becomes the last member of the target, in the given order.
    void MoveDevicesToGroup(const QList<quint16> &ids, int targetGroup);

private:
    bool usedGroup(int id) const;
    bool usedDevice(int id) const;

    settings::DeviceGroupLists m_lists;
    bool m_modified = false;
};

} // namespace devices
