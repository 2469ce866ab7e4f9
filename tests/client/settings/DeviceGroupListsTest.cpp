/*
 * Checks lists of devices and groups in which an id is also the index of its entry. When a new id
 * lies beyond the end, the gap is filled with free entries that carry their own id and an empty
 * name, and clearing an entry makes it free again. Adding or replacing a device also updates group
 * membership, so tests create the groups first and then look at both lists.
 */
#include "client/net/TextField.h"
#include "client/settings/DeviceGroupLists.h"

#include <gtest/gtest.h>

#include <cstring>

using settings::DeviceGroupLists;

namespace {

// One byte holds both the model type and the dual stream mode, which is shifted up by
// kDualStreamShift. The other fields stay zero unless a test sets them.
DEVICEINFO device(quint16 id, const QString &name, int modelType = DEVICE_SERIES_VELMAR, int dualMode = 0)
{
    DEVICEINFO d{};
    d.wDeviceID = id;
    TextField::Set(d.szDeviceName, sizeof d.szDeviceName, name);
    d.btModel = quint8(modelType | (dualMode << DeviceInfoBits::kDualStreamShift));
    return d;
}

// The zeroed wDeviceCount means the group starts without members.
GROUPINFO group(quint8 id, const QString &name)
{
    GROUPINFO g{};
    g.btGroupID = id;
    TextField::Set(g.szGroupName, sizeof g.szGroupName, name);
    return g;
}

// Only the first wDeviceCount array elements are members; anything after them is ignored.
QList<quint16> members(const GROUPINFO &g) { return QList<quint16>(g.awDeviceID, g.awDeviceID + g.wDeviceCount); }

TEST(DeviceGroupLists, DevicesGrowWithFreeEntriesAndStopAtTheLimit)
{
    DeviceGroupLists lists;
    lists.setGroupInfo(group(0, "Default"));
    ASSERT_TRUE(lists.addDeviceInfo(0, device(5, "five"), 1000));
    // Id 5 needs index 5, hence six entries, of which 0 to 4 are free.
    ASSERT_EQ(lists.devices.size(), 6);
    for (quint16 id = 0; id < 5; ++id) {
        EXPECT_EQ(lists.devices[id].wDeviceID, id);
        EXPECT_EQ(lists.devices[id].szDeviceName[0], 0);
    }
    EXPECT_EQ(lists.devices[5].dwTimeStamp, 1000u);
    EXPECT_EQ(members(lists.groups[0]), QList<quint16>{5});

    for (quint16 id = 6; id < DEVICEINFO::kMaxDevices; ++id)
        ASSERT_TRUE(lists.addDeviceInfo(0, device(id, QString::number(id)), 1));
    // Clearing keeps the id and the list size but drops the name, so a lookup by the old name
    // returns -1.
    lists.clearDeviceInfo(17);
    EXPECT_EQ(lists.devices[17].wDeviceID, 17);
    EXPECT_EQ(lists.findDeviceIdByName("17"), -1);
    EXPECT_TRUE(lists.addDeviceInfo(0, device(17, "again"), 1));   // a free entry of a full list is reused
    EXPECT_FALSE(lists.addDeviceInfo(0, device(1024, "over"), 1));
    EXPECT_EQ(lists.devices.size(), DEVICEINFO::kMaxDevices);
    EXPECT_EQ(lists.findDeviceIdByName("again"), 17);
}

TEST(DeviceGroupLists, FreshRecordsDropRunTimeStateAndPellamGetsMainStream)
{
    struct Case { int modelType; int dualIn; int dualOut; };
    // A PELLAM device without a stream mode gets 2, while a mode already set, here 1, is kept. The
    // other two series stay at 0.
    const Case cases[] = {{DEVICE_SERIES_PELLAM, 0, 2}, {DEVICE_SERIES_PELLAM, 1, 1},
                          {DEVICE_SERIES_VELMAR, 0, 0}, {DEVICE_SERIES_BRENIK, 0, 0}};
    for (const Case &c : cases) {
        DeviceGroupLists lists;
        lists.setGroupInfo(group(0, "g"));
        ASSERT_TRUE(lists.addDeviceInfo(0, device(0, "d", c.modelType, c.dualIn), 1));
        EXPECT_EQ(DeviceDualStreamMode(lists.devices[0]), c.dualOut) << c.modelType;
    }

    DeviceGroupLists lists;
    lists.setGroupInfo(group(0, "a"));
    lists.setGroupInfo(group(1, "b"));
    lists.addDeviceInfo(0, device(3, "cam"), 1);
    DEVICEINFO live = lists.devices[3];
    live.btState = DeviceInfoBits::kAutoReconnect | (2 << DeviceInfoBits::kLiveStateShift);
    live.stSystemInfo.btCameraCount = 4;
    live.dwMotionMask = 0xF;
    // A made-up non-null address, there only to be compared with nullptr later; it must not be
    // dereferenced.
    live.pNetworkHandle = reinterpret_cast<QClientSocket *>(0x1);
    lists.setDeviceInfo(3, live);
    // The replacement itself carries the run-time values, so the zeros checked below show that
    // they are reset rather than copied in. The call also moves device 3 from group 0 to group 1.
    ASSERT_TRUE(lists.replaceDeviceInfo(1, live, 2000));
    const DEVICEINFO &d = lists.devices[3];
    EXPECT_EQ(d.btState, 0);
    EXPECT_EQ(d.stSystemInfo.btCameraCount, 0);
    EXPECT_EQ(d.dwMotionMask, 0u);
    EXPECT_EQ(d.pNetworkHandle, nullptr);
    EXPECT_EQ(d.dwTimeStamp, 2000u);
    EXPECT_TRUE(members(lists.groups[0]).isEmpty());
    EXPECT_EQ(members(lists.groups[1]), QList<quint16>{3});

    ASSERT_TRUE(lists.replaceDeviceInfo(1, device(9, "beyond"), 1));   // beyond the end: grows only
    EXPECT_EQ(lists.devices.size(), 9);
}

TEST(DeviceGroupLists, MembershipAndGroupsByIdAndName)
{
    DeviceGroupLists lists;
    lists.setGroupInfo(group(3, "third"));   // beyond the end: free entries first
    ASSERT_EQ(lists.groups.size(), 4);
    EXPECT_EQ(lists.groups[1].btGroupID, 1);
    EXPECT_EQ(lists.groups[1].szGroupName[0], 0);

    // Id 4 is listed twice on purpose: one removal takes out just the first occurrence, and the
    // order of the rest is kept.
    GROUPINFO twice = group(0, "twice");
    for (quint16 id : {4, 7, 4, 9})
        twice.awDeviceID[twice.wDeviceCount++] = id;
    lists.setGroupInfo(twice);
    lists.removeDeviceFromGroup(0, 4);
    EXPECT_EQ(members(lists.groups[0]), (QList<quint16>{7, 4, 9}));
    lists.removeDeviceFromGroup(0, 42);
    EXPECT_EQ(members(lists.groups[0]), (QList<quint16>{7, 4, 9}));

    // Device 9 is now in groups 0 and 3, which makes the lookup below ambiguous.
    lists.addDeviceToGroup(3, 9);
    GROUPINFO out{};
    ASSERT_TRUE(lists.groupOfDevice(9, &out));
    EXPECT_EQ(out.btGroupID, 3);   // the last group that lists the id wins
    GROUPINFO none{};
    EXPECT_FALSE(lists.groupOfDevice(500, &none));
    EXPECT_EQ(none.btGroupID, 0);

    EXPECT_EQ(lists.findGroupIdByName("third"), 3);
    EXPECT_EQ(lists.findGroupByName(""), nullptr);   // free entries never match
    lists.clearGroupInfo(3);
    EXPECT_EQ(lists.findGroupIdByName("third"), -1);
    EXPECT_EQ(lists.groups[3].btGroupID, 3);

    DeviceGroupLists full;
    for (int i = 0; i < GROUPINFO::kMaxGroups; ++i)
        ASSERT_TRUE(full.addGroupInfo(group(quint8(i), QString::number(i))));
    // Frees one entry in a full list, so the next add succeeds by reusing id 17, while id 128 is
    // refused and the size stays at the limit.
    full.clearGroupInfo(17);
    EXPECT_TRUE(full.addGroupInfo(group(17, "reused")));
    EXPECT_FALSE(full.addGroupInfo(group(128, "over")));
    EXPECT_EQ(full.groups.size(), GROUPINFO::kMaxGroups);
}

TEST(DeviceGroupLists, MultiByteNamesAreCutBetweenCharactersAndFoundWhole)
{
    // 21 three-byte characters make 63 bytes: kept whole; one more would not fit and is left out entirely.
    const QString kept(21, QChar(0x6C34));
    const QString longer = kept + QChar(0x6C34);
    DeviceGroupLists lists;
    // Each of these characters takes two bytes in UTF-8. 31 of them make 62 bytes; a 32nd would
    // make 64 and leave no room for the terminating zero.
    lists.setGroupInfo(group(0, QString(40, QChar(0xE9))));   // 80 bytes: 31 characters kept
    lists.addDeviceInfo(0, device(0, kept), 1);
    lists.addDeviceInfo(0, device(1, longer), 1);
    EXPECT_EQ(std::strlen(lists.devices[0].szDeviceName), 63u);
    EXPECT_EQ(std::strlen(lists.devices[1].szDeviceName), 63u);
    EXPECT_EQ(TextField::Get(lists.devices[1].szDeviceName, 64), kept);
    EXPECT_EQ(TextField::Get(lists.groups[0].szGroupName, 64), QString(31, QChar(0xE9)));
    // Both devices now store the same cut name, and the lookup returns the lower id.
    EXPECT_EQ(lists.findDeviceIdByName(kept.toUtf8()), 0);
}

} // namespace
