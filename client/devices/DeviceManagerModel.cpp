/*
 * Edits working copies of the group and device lists and notes in m_modified that something
 * changed. The adding and editing calls run their checks first, with the naming and ID rules taken
 * from DeviceEditRules, and touch the lists only when all of them pass, so a refused call leaves
 * everything as it was. Membership is held only in the groups: HomeGroup searches their member
 * lists to find where a device belongs. Deleted records stay in place with an empty name, which
 * keeps position and ID equal.
 */
#include "client/devices/DeviceManagerModel.h"

#include "client/devices/DeviceEditRules.h"
#include "client/net/TextField.h"

#include <QDateTime>

namespace devices {

namespace Rules = DeviceEditRules;

void DeviceManagerModel::SetLists(const QList<GROUPINFO> &groups, const QList<DEVICEINFO> &devices)
{
    m_lists.groups = groups;
    m_lists.devices.clear();
    m_lists.devices.reserve(devices.size());
    for (const DEVICEINFO &d : devices) {
        // The network handle and state belong to the running connection of the caller's record, so
        // the working copy starts without them.
        DEVICEINFO copy = d;
        copy.pNetworkHandle = nullptr;
        copy.btState = 0;
        m_lists.devices.append(copy);
    }
}

bool DeviceManagerModel::usedGroup(int id) const
{
    // A record counts as used only if its position exists, its stored ID equals that position and
    // it has a name. The other methods rely on this check before they index the list.
    return id >= 0 && id < m_lists.groups.size() && m_lists.groups[id].btGroupID == id
           && m_lists.groups[id].szGroupName[0] != '\0';
}

bool DeviceManagerModel::usedDevice(int id) const
{
    return id >= 0 && id < m_lists.devices.size() && m_lists.devices[id].wDeviceID == id
           && m_lists.devices[id].szDeviceName[0] != '\0';
}

QList<int> DeviceManagerModel::UsedGroups() const
{
    QList<int> ids;
    for (int i = 0; i < m_lists.groups.size(); ++i)
        if (usedGroup(i))
            ids.append(i);
    return ids;
}

QList<quint16> DeviceManagerModel::Members(int groupId) const
{
    QList<quint16> ids;
    if (!usedGroup(groupId))
        return ids;
    const GROUPINFO &g = m_lists.groups[groupId];
    // The IDs are returned as listed, without a check that their device records exist or are in
    // use, so callers that index the device list must check the range.
    for (int i = 0; i < std::min<int>(g.wDeviceCount, GROUPINFO::kMaxMembers); ++i)
        ids.append(g.awDeviceID[i]);
    return ids;
}

QString DeviceManagerModel::GroupName(int groupId) const
{
    return usedGroup(groupId) ? TextField::Get(m_lists.groups[groupId].szGroupName, 64) : QString();
}

int DeviceManagerModel::FindGroupID(quint8 id) const { return usedGroup(id) ? id : -1; }
int DeviceManagerModel::FindDeviceID(quint16 id) const { return usedDevice(id) ? id : -1; }

int DeviceManagerModel::FindGroupIDByName(const QString &name) const
{
    // The match is exact, unlike the trimmed comparison that AddGroup and RenameGroup use to
    // detect duplicates.
    for (int id : UsedGroups())
        if (GroupName(id) == name)
            return id;
    return -1;
}

int DeviceManagerModel::FindDeviceIDByName(const QString &name) const
{
    for (const DEVICEINFO &d : m_lists.devices)
        if (d.szDeviceName[0] != '\0' && TextField::Get(d.szDeviceName, sizeof d.szDeviceName) == name)
            return d.wDeviceID;
    return 0xFFFF;
}

int DeviceManagerModel::HomeGroup(quint16 deviceId) const
{
    for (int id : UsedGroups())
        if (Members(id).contains(deviceId))
            return id;
    return -1;
}

DeviceManagerModel::Result DeviceManagerModel::AddGroup(const QString &name, int *id)
{
    if (Rules::BlankName(name))
        return Result::Blank;
    if (Rules::GroupNameUsed(m_lists.groups, name))
        return Result::Duplicate;
    // The ID is asked for last, so a blank or duplicate name is reported as such even when the
    // list is full.
    const int newId = Rules::NewGroupId(m_lists.groups);
    if (newId < 0)
        return Result::Full;
    GROUPINFO g{};
    g.btGroupID = quint8(newId);
    TextField::Set(g.szGroupName, sizeof g.szGroupName, name.trimmed());
    m_lists.setGroupInfo(g);
    m_modified = true;
    if (id)
        *id = newId;
    return Result::Done;
}

DeviceManagerModel::Result DeviceManagerModel::RenameGroup(int groupId, const QString &name)
{
    if (!usedGroup(groupId))
        return Result::Refused;
    if (Rules::BlankName(name))
        return Result::Blank;
    // The group's own ID is excepted, so saving an unchanged name or altering only its outer
    // spaces is not a duplicate.
    if (Rules::GroupNameUsed(m_lists.groups, name, groupId))
        return Result::Duplicate;
    GROUPINFO &g = m_lists.groups[groupId];
    // Clearing the whole field first makes sure that no bytes of a longer old name remain behind a
    // shorter new one.
    std::fill(std::begin(g.szGroupName), std::end(g.szGroupName), '\0');
    TextField::Set(g.szGroupName, sizeof g.szGroupName, name.trimmed());
    m_modified = true;
    return Result::Done;
}

void DeviceManagerModel::DeleteGroup(int groupId)
{
    if (!usedGroup(groupId))
        return;
    // The devices must go before the name is cleared, because Members returns nothing for a group
    // without a name.
    for (quint16 id : Members(groupId))
        if (id < m_lists.devices.size())
            m_lists.clearDeviceInfo(id);
    GROUPINFO &g = m_lists.groups[groupId];
    std::fill(std::begin(g.szGroupName), std::end(g.szGroupName), '\0');
    m_modified = true;
}

void DeviceManagerModel::SwapGroups(int a, int b)
{
    if (!usedGroup(a) || !usedGroup(b) || a == b)
        return;
    std::swap(m_lists.groups[a], m_lists.groups[b]);
    // The swap carries the IDs along, so they are set back to the positions. After swapping 2 and
    // 5, position 2 would hold ID 5 and usedGroup would reject both groups.
    m_lists.groups[a].btGroupID = quint8(a);
    m_lists.groups[b].btGroupID = quint8(b);
    m_modified = true;
}

DeviceManagerModel::Result DeviceManagerModel::AddDevice(int groupId, const DEVICEINFO &record, quint16 *id)
{
    if (!usedGroup(groupId))
        return Result::Refused;
    const QString name = TextField::Get(record.szDeviceName, sizeof record.szDeviceName);
    if (Rules::BlankName(name))
        return Result::Blank;
    if (Rules::DeviceNameUsed(m_lists.devices, name))
        return Result::Duplicate;
    const int newId = Rules::NewDeviceId(m_lists.devices, m_lists.groups);
    if (newId < 0)
        return Result::Full;
    DEVICEINFO d = record;
    d.wDeviceID = quint16(newId);
    // The list class can still refuse the device; that too is reported as Full, and neither the
    // flag nor *id is touched.
    if (!m_lists.addDeviceInfo(quint8(groupId), d, quint32(QDateTime::currentSecsSinceEpoch())))
        return Result::Full;
    m_modified = true;
    if (id)
        *id = quint16(newId);
    return Result::Done;
}

DeviceManagerModel::Result DeviceManagerModel::EditDevice(quint16 id, int chosenGroup, const DEVICEINFO &record)
{
    const int home = HomeGroup(id);
    // A device that no used group lists cannot be edited, even if its record is in use.
    if (!usedDevice(id) || home < 0)
        return Result::Refused;
    const QString name = TextField::Get(record.szDeviceName, sizeof record.szDeviceName);
    if (Rules::BlankName(name))
        return Result::Blank;
    if (Rules::DeviceNameUsed(m_lists.devices, name, id))
        return Result::Duplicate;
    DEVICEINFO d = record;
    d.wDeviceID = id;
    m_lists.devices[id] = settings::DeviceGroupLists::freshRecord(d, quint32(QDateTime::currentSecsSinceEpoch()));
    // The move happens only for a used group other than the home. With an invalid choice the edit
    // is still stored and the device stays where it is.
    if (usedGroup(chosenGroup) && chosenGroup != home) {
        m_lists.removeDeviceFromGroup(quint8(home), id);
        m_lists.addDeviceToGroup(quint8(chosenGroup), id);
    }
    m_modified = true;
    return Result::Done;
}

void DeviceManagerModel::DeleteDevice(quint16 id)
{
    if (id >= m_lists.devices.size())
        return;
    // Every used group drops the device, not just its home. An ID that is still listed somewhere
    // would not be given out again by NewDeviceId.
    for (int g : UsedGroups())
        m_lists.removeDeviceFromGroup(quint8(g), id);
    m_lists.clearDeviceInfo(id);
    m_modified = true;
}

bool DeviceManagerModel::MoveDevice(quint16 id, int delta)
{
    const int home = HomeGroup(id);
    if (home < 0)
        return false;
    GROUPINFO &g = m_lists.groups[home];
    const int count = std::min<int>(g.wDeviceCount, GROUPINFO::kMaxMembers);
    // With members 4, 7, 9, moving 7 by +1 swaps rows 1 and 2 and gives 4, 9, 7. A second +1 asks
    // for row 3, which is not below the count of 3, so nothing changes and the result is false.
    const int row = int(std::find(g.awDeviceID, g.awDeviceID + count, id) - g.awDeviceID);
    const int other = row + delta;
    if (row >= count || other < 0 || other >= count)
        return false;
    std::swap(g.awDeviceID[row], g.awDeviceID[other]);
    m_modified = true;
    return true;
}

void DeviceManagerModel::MoveDevicesToGroup(const QList<quint16> &ids, int targetGroup)
{
    if (!usedGroup(targetGroup))
        return;
    for (quint16 id : ids) {
        // The home is looked up anew for each ID because earlier moves have already changed the
        // member lists. A device already in the target is taken out and added again, so it ends up
        // last there too.
        const int home = HomeGroup(id);
        if (home < 0)
            continue;
        m_lists.removeDeviceFromGroup(quint8(home), id);
        m_lists.addDeviceToGroup(quint8(targetGroup), id);
    }
    m_modified = true;
}

} // namespace devices
