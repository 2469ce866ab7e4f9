/*
 * Exercises the editing of device groups and devices on two levels, first on DeviceManagerModel
 * alone and then through the dialog that shows its lists in two tables. The model tests load
 * records with SetLists, run operations and compare the Result, the ids and the member lists. The
 * dialog tests call the button handlers directly and let a DialogRunner callback answer the
 * editors they open, while ScriptedMessages collects the message texts. The longer tests run many
 * steps on one object, so an expectation depends on the steps before it.
 */
#include "client/devices/DeviceManagerModel.h"
#include "client/devices/DialogDeviceEdit.h"
#include "client/devices/DialogDeviceManager.h"
#include "client/devices/DialogGroupEdit.h"
#include "client/devices/DialogMoveGroup.h"
#include "client/devices/DialogRunner.h"
#include "client/devices/WidgetTableDragAndDrop.h"
#include "client/logs/MessagePresenter.h"
#include "client/net/TextField.h"
#include "tests/tools/Shots.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using devices::DeviceManagerModel;
using Result = DeviceManagerModel::Result;

namespace {

// Starts from a zeroed record, so wDeviceCount serves as the write position while members are
// appended: {0, 1, 2} fills awDeviceID[0] to [2] and leaves the count at 3. The members must fit
// in the array, and the id must fit in eight bits.
GROUPINFO group(int id, const QString &name, QList<quint16> members = {})
{
    GROUPINFO g{};
    g.btGroupID = quint8(id);
    TextField::Set(g.szGroupName, 64, name);
    for (quint16 m : members)
        g.awDeviceID[g.wDeviceCount++] = m;
    return g;
}

DEVICEINFO device(int id, const QString &name)
{
    DEVICEINFO d{};
    d.wDeviceID = quint16(id);
    TextField::Set(d.szDeviceName, 64, name);
    TextField::Set(d.szAddress, 64, QStringLiteral("10.0.0.%1").arg(id % 250));
    d.wLivePort = 9010;
    return d;
}

QString nameOf(const DEVICEINFO &d) { return TextField::Get(d.szDeviceName, 64); }

// Groups A(0) and B(1); A holds devices a0, a1, a2, B holds b3.
struct Lists
{
    // Ids are equal to list positions here, and the tests use one for the other when they index
    // Groups() and Devices().
    QList<GROUPINFO> groups{group(0, "A", {0, 1, 2}), group(1, "B", {3})};
    QList<DEVICEINFO> devices{device(0, "a0"), device(1, "a1"), device(2, "a2"), device(3, "b3")};
};

TEST(DeviceManagerModel, GroupOperations)
{
    Lists l;
    DeviceManagerModel m;
    m.SetLists(l.groups, l.devices);
    int id = -1;
    EXPECT_EQ(m.AddGroup("A", &id), Result::Duplicate);
    EXPECT_EQ(m.AddGroup("a", &id), Result::Done) << "names differ by case";
    EXPECT_EQ(id, 2);
    EXPECT_EQ(m.RenameGroup(1, "B"), Result::Done) << "keeping its own name";
    EXPECT_EQ(m.RenameGroup(1, "A"), Result::Duplicate);
    EXPECT_TRUE(m.IsModified());

    // Up: the two groups exchange ids with their members.
    m.SwapGroups(0, 1);
    EXPECT_EQ(m.GroupName(0), "B");
    EXPECT_EQ(m.Members(0), QList<quint16>{3});
    EXPECT_EQ(m.Members(1), (QList<quint16>{0, 1, 2}));
    EXPECT_EQ(m.Groups()[1].btGroupID, 1);

    // Delete with members: the devices go, the group's id becomes free.
    m.DeleteGroup(1);
    EXPECT_EQ(m.FindGroupID(1), -1);
    for (int d : {0, 1, 2})
        EXPECT_EQ(m.FindDeviceID(quint16(d)), -1) << d;
    EXPECT_EQ(m.FindDeviceID(3), 3);
    // Deleting blanks the record in place instead of shortening the list, since a shift would
    // break the agreement of position and id for the devices behind it.
    EXPECT_EQ(m.Devices()[1].wDeviceID, 1) << "a free record keeps its id";
    // Ids 0 to 2 belong to B, the freed slot and the lower-case a, so C is appended as 3. The
    // freed slot would be taken up once the list has reached its limit, as the test of long lists
    // shows.
    EXPECT_EQ(m.AddGroup("C", &id), Result::Done);
    EXPECT_EQ(id, 3) << "the list has room, so a new group goes to its end";
}

TEST(DeviceManagerModel, BlankNamesAreRefusedAndNamesCompareTrimmed)
{
    Lists l;
    DeviceManagerModel m;
    m.SetLists(l.groups, l.devices);
    struct Case { const char *what; std::function<Result()> run; Result want; };
    // The cases run in order on one model. EditDevice takes the device's id, the target group and
    // the new record. The final case succeeds with a null pointer, so a caller may leave out the
    // new id.
    const Case cases[] = {
        {"add group", [&] { return m.AddGroup(QStringLiteral("   "), nullptr); }, Result::Blank},
        {"rename group", [&] { return m.RenameGroup(0, QStringLiteral(" \t")); }, Result::Blank},
        {"add device", [&] { return m.AddDevice(0, device(0, QStringLiteral("  ")), nullptr); }, Result::Blank},
        {"edit device", [&] { return m.EditDevice(1, 0, device(1, QString())); }, Result::Blank},
        {"group twin", [&] { return m.AddGroup(QStringLiteral(" B "), nullptr); }, Result::Duplicate},
        {"device twin", [&] { return m.AddDevice(1, device(0, QStringLiteral("a1 ")), nullptr); }, Result::Duplicate},
        {"trimmed group", [&] { return m.AddGroup(QStringLiteral(" C "), nullptr); }, Result::Done},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.run(), c.want) << c.what;
    EXPECT_EQ(m.FindGroupIDByName(QStringLiteral("C")), 2);
    EXPECT_EQ(m.GroupName(0), "A");
    EXPECT_EQ(nameOf(m.Devices()[1]), "a1");
    EXPECT_EQ(m.Devices().size(), 4);
}

TEST(DeviceManagerModel, FreeIdsAreReusedOnceTheListsAreLong)
{
    QList<GROUPINFO> groups;
    for (int i = 0; i < GROUPINFO::kMaxGroups; ++i)
        groups << group(i, QStringLiteral("G%1").arg(i));
    QList<DEVICEINFO> devices;
    for (int i = 0; i < DEVICEINFO::kMaxDevices; ++i)
        devices << device(i, QStringLiteral("D%1").arg(i));
    DeviceManagerModel m;
    m.SetLists(groups, devices);
    int gid = -1;
    quint16 did = 0;
    EXPECT_EQ(m.AddGroup("new", &gid), Result::Full);
    EXPECT_EQ(m.AddDevice(0, device(0, "new"), &did), Result::Full);

    // A record without a name counts as free. Clearing it also zeroes its id, so the id is put
    // back to match the position again.
    groups[5] = GROUPINFO{};
    groups[5].btGroupID = 5;
    devices[40] = DEVICEINFO{};
    devices[40].wDeviceID = 40;
    devices[1023] = DEVICEINFO{};
    devices[1023].wDeviceID = 1023;
    m.SetLists(groups, devices);
    EXPECT_EQ(m.AddGroup("new", &gid), Result::Done);
    EXPECT_EQ(gid, 5);
    EXPECT_EQ(m.AddDevice(gid, device(0, "first"), &did), Result::Done);
    // The lowest free slot goes first, so 40 is given out before 1023. The id 0 in the passed
    // record plays no part.
    EXPECT_EQ(did, 40);
    EXPECT_EQ(m.AddDevice(gid, device(0, "second"), &did), Result::Done);
    EXPECT_EQ(did, 1023) << "the last id is a free slot like any other";
    EXPECT_EQ(m.Members(gid), (QList<quint16>{40, 1023}));
    EXPECT_EQ(m.AddDevice(gid, device(0, "third"), &did), Result::Full);
}

TEST(DeviceManagerModel, DeviceOperations)
{
    Lists l;
    l.devices[2].pNetworkHandle = reinterpret_cast<QClientSocket *>(0x1);
    l.devices[2].btState = 0x08;
    DeviceManagerModel m;
    m.SetLists(l.groups, l.devices);
    EXPECT_EQ(m.Devices()[2].pNetworkHandle, nullptr) << "no client of the window comes into the copy";
    EXPECT_EQ(m.Devices()[2].btState, 0);

    // Device 0 is first and device 2 last in group A, so neither can go further in that direction,
    // and a refused move must leave the modified flag unset.
    EXPECT_FALSE(m.MoveDevice(0, -1));
    EXPECT_FALSE(m.MoveDevice(2, +1));
    EXPECT_FALSE(m.IsModified());
    EXPECT_TRUE(m.MoveDevice(2, -1));
    EXPECT_EQ(m.Members(0), (QList<quint16>{0, 2, 1}));

    // Edit keeping its name; then edit into group B.
    EXPECT_EQ(m.EditDevice(1, 0, device(1, "a1")), Result::Done);
    // b3 belongs to device 3 in the other group, so a device name has to be unique across groups
    // and not just within one.
    EXPECT_EQ(m.EditDevice(1, 0, device(1, "b3")), Result::Duplicate);
    EXPECT_EQ(m.EditDevice(1, 1, device(1, "a1 moved")), Result::Done);
    EXPECT_EQ(m.Members(0), (QList<quint16>{0, 2}));
    EXPECT_EQ(m.Members(1), (QList<quint16>{3, 1}));
    EXPECT_EQ(nameOf(m.Devices()[1]), "a1 moved");

    // Dropped rows join the target in selection order; on its own group a device goes to the end.
    m.MoveDevicesToGroup({2, 0}, 1);
    EXPECT_EQ(m.Members(1), (QList<quint16>{3, 1, 2, 0}));
    EXPECT_TRUE(m.Members(0).isEmpty());
    // The device is taken out before it is appended, so 3, 1, 2, 0 becomes 1, 2, 0, 3 without a
    // second entry for 3.
    m.MoveDevicesToGroup({3}, 1);
    EXPECT_EQ(m.Members(1), (QList<quint16>{1, 2, 0, 3}));

    // Deletion must also drop the id from its group, or the member list would name a record that
    // no longer exists; the remaining order is kept.
    m.DeleteDevice(2);
    EXPECT_EQ(m.Members(1), (QList<quint16>{1, 0, 3}));
    EXPECT_EQ(m.FindDeviceID(2), -1);
}

// ---- The dialog ----

QStringList column(const QTableWidget *t, int c)
{
    QStringList texts;
    // A cell without an item reads as an empty text, so the result has one entry per row.
    for (int r = 0; r < t->rowCount(); ++r)
        texts << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return texts;
}

class ManagerDialog : public ::testing::Test
{
protected:
    void SetUp() override { dialog.SetDeviceList(lists.groups, lists.devices); }

    Lists lists;
    DialogDeviceManager dialog;
    ScriptedMessages messages{{}, {1, false}};
};

TEST_F(ManagerDialog, FillsTablesAndReportsCloseTypes)
{
    EXPECT_EQ(column(dialog.GroupTable(), 0), (QStringList{"A", "B"}));
    EXPECT_EQ(column(dialog.DeviceTable(), 0), (QStringList{"a0", "a1", "a2"}));
    EXPECT_EQ(column(dialog.DeviceTable(), 2), (QStringList{"9010", "9010", "9010"}));
    // User ids and addresses are UTF-8 like every other text of the record.
    TextField::Set(lists.devices[1].szUser, 32, QStringLiteral("J\u00fcrgen"));
    TextField::Set(lists.devices[1].szAddress, 64, QStringLiteral("kamera.m\u00fcnchen.example"));
    dialog.SetDeviceList(lists.groups, lists.devices);
    EXPECT_EQ(column(dialog.DeviceTable(), 1)[1], QStringLiteral("kamera.m\u00fcnchen.example"));
    EXPECT_EQ(column(dialog.DeviceTable(), 3)[1], QStringLiteral("J\u00fcrgen"));

    // The close type tells the caller how the dialog ended: 0 for no change or Cancel, 1 for OK
    // with changes, 2 for Apply, 3 for the address book.
    dialog.OnOK();
    EXPECT_EQ(dialog.GetCloseType(), 0) << "OK without changes";
    dialog.SetDeviceList(lists.groups, lists.devices);
    dialog.OnGroupDn();
    EXPECT_EQ(column(dialog.GroupTable(), 0), (QStringList{"B", "A"}));
    EXPECT_EQ(dialog.GroupTable()->currentRow(), 1);
    EXPECT_EQ(column(dialog.DeviceTable(), 0), (QStringList{"a0", "a1", "a2"}));
    dialog.OnOK();
    EXPECT_EQ(dialog.GetCloseType(), 1);
    EXPECT_EQ(dialog.FindGroupID(1), 1);
    EXPECT_EQ(TextField::Get(dialog.GetGroupList()[0].szGroupName, 64), "B");
    dialog.OnApply();
    EXPECT_EQ(dialog.GetCloseType(), 2);
    dialog.OnOK();
    EXPECT_EQ(dialog.GetCloseType(), 0) << "Apply clears the changes";
    dialog.OnAddressBook();
    EXPECT_EQ(dialog.GetCloseType(), 3);
    dialog.OnCancel();
    EXPECT_EQ(dialog.GetCloseType(), 0);
}

TEST_F(ManagerDialog, GroupAndDeviceButtonsRunTheEditors)
{
    {
        // The callback gets the editor that OnGroupAdd opens, fills in the name and returns 1 to
        // accept it. The block ends this runner before the next one is set up.
        DialogRunner<DialogGroupEdit> typing([](DialogGroupEdit &e) {
            e.SetGroupName("A");
            return 1;
        });
        dialog.OnGroupAdd();
    }
    EXPECT_EQ(messages.messages(), QStringList{"Group name is duplicated"});
    {
        DialogRunner<DialogGroupEdit> typing([](DialogGroupEdit &e) {
            e.SetGroupName("C");
            return 1;
        });
        dialog.OnGroupAdd();
    }
    EXPECT_EQ(column(dialog.GroupTable(), 0), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(dialog.GroupTable()->currentRow(), 2);
    EXPECT_EQ(dialog.DeviceTable()->rowCount(), 0);

    // Add into group A: the device becomes its last row, selected.
    dialog.GroupTable()->setCurrentCell(0, 0);
    {
        DialogRunner<DialogDeviceEdit> typing([](DialogDeviceEdit &e) {
            // The fields are reached by object name, so the names must match the form; findChild
            // gives null otherwise.
            e.findChild<QLineEdit *>("lineEdit_DeviceName")->setText("new");
            e.findChild<QLineEdit *>("lineEdit_Address")->setText("127.0.0.1");
            QTest::keyClicks(e.findChild<QLineEdit *>("lineEdit_Password"), "pw");
            QMetaObject::invokeMethod(&e, "on_pushButton_OK_clicked");
            return e.result();
        });
        dialog.OnDeviceAdd();
    }
    EXPECT_EQ(column(dialog.DeviceTable(), 0), (QStringList{"a0", "a1", "a2", "new"}));
    EXPECT_EQ(dialog.DeviceTable()->currentRow(), 3);
    EXPECT_EQ(dialog.Model().HomeGroup(4), 0);

    // Delete the last row: the new last row is selected.
    dialog.OnDeviceDelete();
    EXPECT_EQ(column(dialog.DeviceTable(), 0), (QStringList{"a0", "a1", "a2"}));
    EXPECT_EQ(dialog.DeviceTable()->currentRow(), 2);

    // Delete group A with its members: the row above does not exist, row 0 (B) stays.
    dialog.OnGroupDelete();
    EXPECT_EQ(column(dialog.GroupTable(), 0), (QStringList{"B", "C"}));
    EXPECT_EQ(dialog.Model().FindDeviceID(0), -1);
}

// A drop of device rows on a group row moves the selected devices, in selection order; other payloads and
// drops below the rows change nothing.
TEST_F(ManagerDialog, DraggedRowsMoveToTheGroupDroppedOn)
{
    dialog.resize(755, 488);
    dialog.show();
    // Item rectangles and the viewport height are used as drop positions below, so the dialog must
    // be laid out and exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget *devicesTable = dialog.DeviceTable();
    devicesTable->selectRow(2);
    // Extended selection would replace row 2 when row 0 is selected from code. Switching to
    // multi-selection for a moment adds to it and gives the order 2, 0 that the drop must keep.
    devicesTable->setSelectionMode(QAbstractItemView::MultiSelection);
    devicesTable->selectRow(0);
    devicesTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    WidgetTableDragAndDrop *groups = dialog.GroupTable();
    QSignalSpy drops(groups, &WidgetTableDragAndDrop::sig_DropItems);

    // Plays one drag onto the group table, the enter event first and the drop after it, and
    // returns whether the enter was accepted. The payload is a dummy byte, since the moved devices
    // come from the device table's selection.
    const auto drop = [&](const QString &format, QPoint at) {
        QMimeData data;
        data.setData(format, QByteArray("x"));
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(groups->viewport(), &enter);
        QDropEvent dropped(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(groups->viewport(), &dropped);
        return enter.isAccepted();
    };
    const QPoint rowB = groups->visualItemRect(groups->item(1, 0)).center();
    EXPECT_FALSE(drop(QStringLiteral("application/x-tessar-tree-item"), rowB));
    EXPECT_EQ(drops.count(), 0);
    // Two pixels above the viewport's lower edge lies below both rows, so the signal reports row
    // -1 and no device moves.
    EXPECT_TRUE(drop(WidgetTableDragAndDrop::RowsMimeType(), QPoint(5, groups->viewport()->height() - 2)));
    ASSERT_EQ(drops.count(), 1);
    EXPECT_EQ(drops.last().at(0).toInt(), -1);
    EXPECT_EQ(dialog.Model().Members(1), QList<quint16>{3});

    EXPECT_TRUE(drop(WidgetTableDragAndDrop::RowsMimeType(), rowB));
    EXPECT_EQ(drops.last().at(0).toInt(), 1);
    EXPECT_EQ(dialog.Model().Members(1), (QList<quint16>{3, 2, 0})) << "selection order";
    EXPECT_EQ(column(dialog.DeviceTable(), 0), (QStringList{"b3", "a2", "a0"}));
    EXPECT_EQ(groups->currentRow(), 1);

    // The context menu's Move Group does the same with the group chosen in its dialog.
    dialog.GroupTable()->setCurrentCell(1, 0);
    dialog.DeviceTable()->selectRow(0);
    DialogRunner<DialogMoveGroup> choosing([](DialogMoveGroup &d) {
        d.findChild<QComboBox *>("comboBox_GroupName")->setCurrentIndex(0);
        return 1;
    });
    dialog.sl_MoveGroup();
    EXPECT_EQ(dialog.Model().Members(0), (QList<quint16>{1, 3}));

    SaveShot(&dialog, QStringLiteral("DialogDeviceManager.png"));
}

// The unnamed group 1 is left out, and the two others share a name. The combo box index therefore
// cannot stand for the id, and neither can the name: entry 1 must give id 2.
TEST(DialogMoveGroup, OffersGroupsInUse)
{
    DialogMoveGroup d;
    QList<GROUPINFO> groups{group(0, "A"), group(1, ""), group(2, "A")};
    groups[1].btGroupID = 1;
    d.SetGroupList(groups);
    EXPECT_EQ(d.findChild<QComboBox *>("comboBox_GroupName")->count(), 2);
    EXPECT_EQ(d.GetGroupName(), "A");
    EXPECT_EQ(d.GetGroupID(), 0);
    d.findChild<QComboBox *>("comboBox_GroupName")->setCurrentIndex(1);
    EXPECT_EQ(d.GetGroupID(), 2);
    SaveShot(&d, QStringLiteral("DialogMoveGroup.png"));
    d.SetGroupList({});
    EXPECT_EQ(d.GetGroupID(), -1);
    EXPECT_EQ(d.GetGroupName(), "");
}

} // namespace
