// The address-book list built from and read into device lists, and the copy and delete operations between the
// two sides of the manager.
#include "client/devices/AddressBookListCodec.h"
#include "client/devices/AddressBookSides.h"
#include "client/net/TextField.h"
#include "client/net/addressbook/AdrbFrame.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

GROUPINFO Group(int id, const QString &name, QList<int> members = {})
{
    GROUPINFO g;
    g.btGroupID = quint8(id);
    TextField::Set(g.szGroupName, 64, name);
    for (int m : members)
        g.awDeviceID[g.wDeviceCount++] = quint16(m);
    return g;
}

DEVICEINFO Device(int id, const QString &name, const QString &address = "10.0.0.1")
{
    DEVICEINFO d;
    d.wDeviceID = quint16(id);
    TextField::Set(d.szDeviceName, 64, name);
    TextField::Set(d.szAddress, 64, address);
    TextField::Set(d.szUser, 32, "admin");
    TextField::Set(d.szPassword, 36, "pw");
    d.wLivePort = 9010;
    d.wEventPort = 80;
    d.btModel = quint8(8 | (2 << 6) | 0x20);
    return d;
}

VMTreeItemInfo Item(int kind, int group, const QByteArray &groupName, int device = 0, const QByteArray &deviceName = {})
{
    VMTreeItemInfo i;
    i.btItemType = quint8(kind);
    i.btGroupID = quint8(group);
    i.szGroupName = groupName;
    i.wDeviceID = quint16(device);
    i.szDeviceName = deviceName;
    return i;
}

} // namespace

TEST(AddressBookListCodec, OneGroupOneDeviceAsTheWireHoldsIt)
{
    const QList<GROUPINFO> groups = {Group(0, ""), Group(1, "Site", {0})};
    const QList<DEVICEINFO> devices = {Device(0, "Door")};
    QStringList leftOut;
    const ADDRESSBOOK_LIST list = AddressBookListCodec::Build(groups, devices, &leftOut);
    EXPECT_TRUE(leftOut.isEmpty());
    const QByteArray f = AdrbFrame::SetList(list);
    // Written by hand from the layout: 20-byte head, one 72-byte group, one 208-byte device.
    QByteArray expected(20 + 72 + 208, '\0');
    expected.replace(0, 4, "ADRB");
    qToLittleEndian<quint32>(300, expected.data() + 4);
    qToLittleEndian<quint32>(6, expected.data() + 8);
    qToLittleEndian<quint32>(1, expected.data() + 12);
    qToLittleEndian<quint32>(1, expected.data() + 16);
    expected.replace(20 + 8, 4, "Site");                 // group 0 (renumbered), name
    char *dev = expected.data() + 92;
    memcpy(dev, "admin", 5);
    memcpy(dev + 64, "pw", 2);
    memcpy(dev + 96, "10.0.0.1", 8);
    memcpy(dev + 128, "Door", 4);
    qToLittleEndian<quint16>(9010, dev + 192);
    qToLittleEndian<quint16>(80, dev + 194);
    dev[200] = 0;                                        // group 0
    dev[202] = 8;
    dev[203] = 2;
    qToLittleEndian<quint32>(0xFFFF, dev + 204);         // mask 0 goes out as every camera
    EXPECT_EQ(f.toHex(), expected.toHex());
}

TEST(AddressBookListCodec, BuildLimitsAndFieldWidths)
{
    QList<GROUPINFO> groups;
    QList<DEVICEINFO> devices;
    for (int g = 0; g < 130; ++g)
        groups << Group(g, QStringLiteral("G%1").arg(g), {g * 3, g * 3 + 1, g * 3 + 2});
    for (int d = 0; d < 390; ++d)
        devices << Device(d, QStringLiteral("D%1").arg(d));
    ADDRESSBOOK_LIST list = AddressBookListCodec::Build(groups, devices, nullptr);
    EXPECT_EQ(list.dwDeviceCount, 255u);
    EXPECT_EQ(list.dwGroupCount, 85u) << "no group starts once 255 devices are written";
    groups.resize(130);
    for (GROUPINFO &g : groups)
        g.wDeviceCount = 0;
    list = AddressBookListCodec::Build(groups, devices, nullptr);
    EXPECT_EQ(list.dwGroupCount, 128u);

    // Values that do not fit their field are never cut: the device is left out and named.
    QList<DEVICEINFO> wide = {Device(0, "Long address", QString(40, 'a')), Device(1, "Fine")};
    TextField::Set(wide[1].szPassword, 36, QString(31, 'p'));
    QStringList leftOut;
    list = AddressBookListCodec::Build({Group(0, "G", {0, 1})}, wide, &leftOut);
    EXPECT_EQ(leftOut, QStringList({"Long address"}));
    EXPECT_EQ(list.dwDeviceCount, 1u);
    EXPECT_STREQ(list.astDevice[0].szPassword, QByteArray(31, 'p').constData());
}

TEST(AddressBookListCodec, ReadRenumbersAndRepairs)
{
    QList<GROUPINFO> groups;
    QList<DEVICEINFO> devices;
    ADDRESSBOOK_LIST list;
    AddressBookListCodec::Read(list, &groups, &devices, nullptr);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_STREQ(groups[0].szGroupName, "Default");
    EXPECT_TRUE(devices.isEmpty());

    list.dwGroupCount = 2;
    list.dwDeviceCount = 3;
    list.astGroup[0].btGroupID = 3;
    memcpy(list.astGroup[0].szName, "Three", 5);
    list.astGroup[1].btGroupID = 7;
    memset(list.astGroup[1].szName, 'S', 64); // no terminator
    auto dev = [&](int i, int group, const char *name) {
        ADDRESSBOOK_DEVICE_ENTRY &e = list.astDevice[i];
        e.btGroupID = quint8(group);
        strcpy(e.szName, name);
        strcpy(e.szAddress, "h");
    };
    dev(0, 7, "in seven");
    dev(1, 3, "in three");
    dev(2, 9, "in no group");
    memset(list.astDevice[0].szUser, 'u', 40); // 40 bytes do not fit a 32-byte user
    list.astDevice[1].btModelType = 0;
    QStringList leftOut;
    AddressBookListCodec::Read(list, &groups, &devices, &leftOut);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].btGroupID, 0);
    EXPECT_EQ(groups[1].btGroupID, 1) << "ids follow positions";
    EXPECT_EQ(qstrnlen(groups[1].szGroupName, 64), 0u) << "a name without its end is not taken";
    ASSERT_EQ(devices.size(), 1);
    EXPECT_STREQ(devices[0].szDeviceName, "in three");
    EXPECT_EQ(devices[0].btModel & 0x1F, 5) << "model 0 reads as 5";
    EXPECT_EQ(devices[0].dwEnableCameraMask, 0xFFFFu);
    EXPECT_EQ(groups[0].wDeviceCount, 1);
    EXPECT_EQ(leftOut, QStringList({"in seven"}));

    list.dwGroupCount = 500; // beyond the slots
    AddressBookListCodec::Read(list, &groups, &devices, nullptr);
    EXPECT_LE(groups.size(), 128);
}

TEST(AddressBookSides, CopyAndDeleteScript)
{
    AddressBookSides sides;
    auto &local = sides.side(AddressBookSides::Local);
    auto &book = sides.side(AddressBookSides::Book);
    local.groups = {Group(0, "Lobby", {0, 1}), Group(1, "Yard", {2})};
    local.devices = {Device(0, "Door"), Device(1, "Hall"), Device(2, "Gate")};
    book.groups = {Group(0, "Other", {0}), Group(1, "Yard", {1})};
    book.devices = {Device(0, "Elsewhere"), Device(1, "Old gate")};

    // A local device with an address-book group selected goes into the group named like its own.
    EXPECT_TRUE(sides.CopySelected(AddressBookSides::Local, Item(2, 0, "Lobby", 1, "Hall"), Item(1, 0, "Other")).isEmpty());
    ASSERT_EQ(book.groups.size(), 3);
    EXPECT_STREQ(book.groups[2].szGroupName, "Lobby");
    EXPECT_EQ(book.groups[2].wDeviceCount, 1);
    EXPECT_STREQ(book.devices[book.groups[2].awDeviceID[0]].szDeviceName, "Hall");
    EXPECT_EQ(book.devices[2].btModel & 0x20, 0) << "the event-view bit stays behind";
    EXPECT_TRUE(book.modified);

    // The same name again replaces the settings, keeps the ID and leaves the mark alone.
    book.modified = false;
    TextField::Set(local.devices[1].szAddress, 64, "10.9.9.9");
    sides.CopySelected(AddressBookSides::Local, Item(2, 0, "Lobby", 1, "Hall"), Item(1, 0, "Other"));
    EXPECT_EQ(book.devices.size(), 3);
    EXPECT_STREQ(book.devices[2].szAddress, "10.9.9.9");
    EXPECT_FALSE(book.modified);

    // ">>>" onto an existing group adds the missing devices and keeps earlier members.
    sides.CopyAll(AddressBookSides::Local);
    EXPECT_EQ(book.groups[1].wDeviceCount, 2);
    EXPECT_STREQ(book.devices[book.groups[1].awDeviceID[0]].szDeviceName, "Old gate");
    EXPECT_STREQ(book.devices[book.groups[1].awDeviceID[1]].szDeviceName, "Gate");
    EXPECT_EQ(book.groups[2].wDeviceCount, 2) << "Lobby: Hall kept, Door added";

    // Delete on a camera deletes nothing but marks the local side.
    local.modified = false;
    sides.Delete(AddressBookSides::Local, Item(4, 0, "Lobby", 0, "Door"));
    EXPECT_TRUE(local.modified);
    EXPECT_STREQ(local.devices[0].szDeviceName, "Door");
    // Delete of a group leaves its devices deleted and its place free.
    sides.Delete(AddressBookSides::Book, Item(1, 2, "Lobby"));
    EXPECT_EQ(book.groups[2].szGroupName[0], 0);
    EXPECT_EQ(book.groups[2].btGroupID, 2);
    EXPECT_EQ(book.devices[2].szDeviceName[0], 0);
    // Delete of a device takes it out of its group.
    sides.Delete(AddressBookSides::Book, Item(2, 1, "Yard", 1, "Old gate"));
    EXPECT_EQ(book.groups[1].wDeviceCount, 1);
    EXPECT_STREQ(book.devices[book.groups[1].awDeviceID[0]].szDeviceName, "Gate");

    // A single copy never makes a 129th group.
    while (book.groups.size() < 128)
        book.groups << Group(int(book.groups.size()), QStringLiteral("filler %1").arg(book.groups.size()));
    local.groups << Group(2, "New", {});
    EXPECT_FALSE(sides.CopySelected(AddressBookSides::Local, Item(1, 2, "New"), Item(1, 0, "Other")).isEmpty());
    EXPECT_EQ(book.groups.size(), 128);
}
