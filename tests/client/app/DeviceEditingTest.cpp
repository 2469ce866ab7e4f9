/*
 * Runs a main window over in-memory list files and checks that edits to devices, groups, cameras
 * and maps reach the records, the tree, the tabs and the written files together. Files supplies
 * the load callbacks and counts the saves, so it has to outlive the window built from it. In most
 * tests a DialogRunner fills the editor and ScriptedMessages answers the questions, and both must
 * exist before the call that opens a dialog. The port test instead works the shown modal editor
 * from a timer.
 */
#include "client/devices/DeviceEditRules.h"
#include "client/app/MainWindow.h"
#include "client/app/TabCameraEdits.h"
#include "client/devices/DialogDeviceEdit.h"
#include "client/devices/DialogGroupEdit.h"
#include "client/devices/DialogRunner.h"
#include "client/devices/VMTreeWidget.h"
#include "client/logs/MessagePresenter.h"
#include "client/net/QClientFactory.h"
#include "client/net/TextField.h"
#include "client/net/brenik/BrenikRegistration.h"
#include "client/net/brenik/QClientSocketBrenik.h"
#include "client/net/velmar/QClientSocketVelmar.h"
#include "client/net/velmar/VelmarRegistration.h"

#include "client/settings/TabListFile.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/VMTabPageEntry.h"
#include "client/tabs/VMTabWidget.h"
#include "client/tabs/WidgetTabEmap.h"

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace settings;

namespace {

QString nameOf(const DEVICEINFO &d) { return TextField::Get(d.szDeviceName, sizeof d.szDeviceName); }

// Two groups, one logged-out recorder of group 0 shown on tile 5 of the live tab (cameras 0 and 3) and on
// the E-map (camera 3 between two other items); list files kept in memory, every write counted.
struct Files
{
    // The counters only go up, so a test with several steps compares running totals, and an
    // unchanged total shows that a step wrote nothing.
    int deviceWrites = 0;
    int tabWrites = 0;
    // Copies of what the latest save received, to compare with the window's own lists.
    DeviceGroupLists written;
    QList<VMTabInfo> writtenTabs;
    std::function<void(VMTabInfoEMap &)> emap; // set: lays the map out in place of the three cameras
    std::function<void(DeviceGroupLists &)> moreDevices; // set: adds devices after Gate

    // The callbacks capture this, so the object must stay at its address for as long as a window
    // holds them.
    app::ListFileIo io()
    {
        app::ListFileIo io;
        io.loadSystemSetup = [](SYSTEMSETUPINFO &setup, QList<USERINFO> &) {
            setup.setFlag(SYSTEMSETUPINFO::DisplayTutorial, false);
            return true;
        };
        io.loadDeviceList = [this](DeviceGroupLists &lists) {
            for (const char *name : {"Default", "Yard"}) {
                GROUPINFO g{};
                // The id is the number of groups so far, which makes "Default" 0 and "Yard" 1; the
                // tests use these ids directly.
                g.btGroupID = quint8(lists.groups.size());
                TextField::Set(g.szGroupName, 64, QString::fromLatin1(name));
                lists.setGroupInfo(g);
            }
            DEVICEINFO d{};
            TextField::Set(d.szDeviceName, 64, QStringLiteral("Gate"));
            TextField::Set(d.szAddress, 64, QStringLiteral("127.0.0.1"));
            TextField::Set(d.szUser, 32, QStringLiteral("ADMIN"));
            // Long on purpose: the edit tests compare the whole text afterwards, so a password cut
            // short by a pass through the editor would show.
            TextField::Set(d.szPassword, 36, QStringLiteral("a-password-of-22-chars"));
            d.btModel = DEVICE_SERIES_VELMAR;
            d.wLivePort = 1;
            // Sixteen bits, one for each of cameras 0 to 15.
            d.dwEnableCameraMask = 0xFFFF;
            lists.addDeviceInfo(0, d, 1);
            if (moreDevices)
                moreDevices(lists);
            return true;
        };
        io.loadTabs = [this](QList<VMTabInfo> &tabs, const DeviceGroupLists &, const QString &) {
            VMTabInfo live{};
            live.setName("Live");
            live.Live.clearMapping();
            live.Live.Layout = TAB_LAYOUT_4X4;
            // Camera 0 goes to tile 5 and camera 3 to tile 6. The numbers differ so that a mix-up
            // of camera and tile cannot pass unnoticed.
            for (auto [camera, tile] : {std::pair{0, 5}, std::pair{3, 6}}) {
                live.Live.Cameo[tile].DeviceID = 0;
                live.Live.Cameo[tile].CameraID = quint8(camera);
                // The tile holds its own copy of the device name, so a rename has to update the
                // tabs as well as the device record.
                setFixedText(live.Live.Cameo[tile].DeviceName, "Gate");
                live.Live.TileIndex[0][camera] = quint8(tile);
            }
            VMTabInfo map{};
            map.Type = TAB_TYPE_EMAP;
            map.setName("Map");
            // Item position 0 is valid, so unused cells need kNoTile; a zeroed table would point
            // every camera at the first item.
            for (auto &row : map.EMap.CameraIndex)
                row.fill(kNoTile);
            map.EMap.ItemCount = 3;
            // Gives device 9 channel 0, device 0 channel 3 and device 9 channel 2. The recorder
            // under test sits in the middle, so removing it must move the last item from position
            // 2 to 1.
            for (int i = 0; i < 3; ++i) {
                map.EMap.Items[i].Kind = VMEMapItemInfo::Camera;
                map.EMap.Items[i].DeviceID = quint16(i == 1 ? 0 : 9);
                map.EMap.Items[i].Channel = quint8(i == 1 ? 3 : i);
            }
            // Each cell, addressed by device and channel, holds the position of that camera's item
            // in Items.
            map.EMap.CameraIndex[9][0] = 0;
            map.EMap.CameraIndex[0][3] = 1;
            map.EMap.CameraIndex[9][2] = 2;
            // Runs on top of the default layout, so the function itself has to reset the count,
            // items and cells it does not want.
            if (emap)
                emap(map.EMap);
            tabs = {live, map};
            return true;
        };
        // The comma expression keeps a copy, counts the write and yields true, which reports a
        // successful save.
        io.saveTabs = [this](const QList<VMTabInfo> &tabs) { return writtenTabs = tabs, ++tabWrites, true; };
        io.saveDeviceList = [this](const DeviceGroupLists &lists) { return written = lists, ++deviceWrites, true; };
        io.saveSystemSetup = [](SYSTEMSETUPINFO &, const QList<USERINFO> &) { return true; };
        io.deviceText = [](const QByteArray &) { return QByteArray(); };
        return io;
    }
};

// What the operator types into the device editor before pressing one of its buttons.
struct Typed
{
    QString group;   // empty: leave the preselected group
    QString name;
    int modelType = 0;   // 0: leave the type
    QString address;
    QString password;   // empty: leave the field untouched
    const char *button = "pushButton_OK";
};

// Makes a runner that fills in only the fields set in Typed, presses the chosen button and returns
// the dialog's result. Typed is captured by value, but runs is a plain pointer, so the counter
// must outlive the runner.
DialogRunner<DialogDeviceEdit>::Runner typeInto(Typed t, int *runs)
{
    return [t, runs](DialogDeviceEdit &d) {
        ++*runs;
        if (!t.group.isEmpty())
            d.findChild<QComboBox *>("comboBox_GroupName")->setCurrentText(t.group);
        // The type is picked by its data value, so the test depends on neither the order nor the
        // wording of the list.
        if (t.modelType) {
            auto *type = d.findChild<QComboBox *>("comboBox_DeviceType");
            type->setCurrentIndex(type->findData(t.modelType));
        }
        if (!t.name.isEmpty())
            d.findChild<QLineEdit *>("lineEdit_DeviceName")->setText(t.name);
        if (!t.address.isEmpty())
            d.findChild<QLineEdit *>("lineEdit_Address")->setText(t.address);
        // The field is cleared so that the new text replaces the stored password. Key events are
        // used because they raise textEdited as an operator's typing does, while setText raises
        // only textChanged.
        if (!t.password.isEmpty()) {
            auto *field = d.findChild<QLineEdit *>("lineEdit_Password");
            field->clear();
            QTest::keyClicks(field, t.password);
        }
        // click() runs directly connected slots before it returns, so the result can be read on
        // the next line.
        d.findChild<QPushButton *>(t.button)->click();
        return d.result();
    };
}

// Members are destroyed in reverse order, so the window goes before the files and messages it
// uses. Keep window declared after them.
struct DeviceEditing : ::testing::Test
{
    ScriptedMessages messages{{}, {1, false}};   // every question answered OK
    Files files;
    std::unique_ptr<MainWindow> window;
    int runs = 0;

    void SetUp() override
    {
        window = std::make_unique<MainWindow>(nullptr, files.io());
        // A fatal failure in SetUp keeps the test body from running on a window that did not load.
        ASSERT_TRUE(window->IsInitOK());
    }
    DEVICEINFO device(quint16 id) const
    {
        // Starts zeroed, so an id for which nothing is filled in reads as an empty name, the same
        // mark a freed entry carries.
        DEVICEINFO d{};
        window->GetDeviceInfo(id, &d);
        return d;
    }
    int groupOf(quint16 id) const
    {
        // Also starts zeroed, so 0 means group 0 or no group found. A check for "left its group"
        // therefore needs a device that was in another group.
        GROUPINFO g{};
        window->GetGroupInfoOfDevice(id, &g);
        return g.btGroupID;
    }
    // The buttons' slots, as a logged-in operator's click reaches them.
    void click(const char *button)
    {
        // The slot is looked up by name at run time, "btnAdd" giving on_btnAdd_clicked.
        // invokeMethod returns false if there is no such slot, so a renamed button fails here.
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), QByteArray("on_") + button + "_clicked"));
    }
};

} // namespace

// The steps build on each other: device ids, group membership and write counts carry over from one
// block to the next, so a step cannot be moved or dropped without adjusting the numbers after it.
TEST_F(DeviceEditing, AddEditAndDeleteKeepRecordsTreeAndFilesInStep)
{
    {   // add into the group chosen in the editor, not the selected one
        DialogRunner<DialogDeviceEdit> run(typeInto({"Yard", "Porch", 0, "10.1.1.1", "pw"}, &runs));
        click("btnAdd");
    }
    ASSERT_EQ(window->Lists().devices.size(), 2);
    const DEVICEINFO porch = device(1);
    EXPECT_EQ(nameOf(porch), "Porch");
    // The script left the type alone, so this family and port 7000 are what the editor offers for
    // a new device.
    EXPECT_EQ(DeviceModelType(porch), DEVICE_SERIES_BRENIK);
    EXPECT_EQ(porch.wLivePort, 7000);
    EXPECT_EQ(groupOf(1), 1);
    // The item is looked up below Yard's group item, so a device placed under the wrong group in
    // the tree is not found.
    EXPECT_NE(window->GetTreeWidget()->DeviceItem(window->GetTreeWidget()->GroupItem(1), 1), nullptr);
    EXPECT_EQ(files.deviceWrites, 1);
    EXPECT_EQ(files.written.devices.size(), 2);

    struct Case
    {
        const char *what;
        Typed typed;
        QStringList messages;
        int devices;   // used device entries afterwards
        int deviceWrites;
    };
    // Both cases must leave the device write total at the 1 reached by adding Porch.
    const Case refused[] = {
        {"duplicate name", {{}, "Gate", 0, "10.1.1.2", "pw"}, {"Device name has been duplicated."}, 2, 1},
        {"cancel", {{}, "New", 0, "10.1.1.2", "pw", "pushButton_Cancel"}, {}, 2, 1},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.what);
        // A script of its own for each case, so the messages compared below come from this case
        // alone.
        ScriptedMessages local({}, {1, false});
        DialogRunner<DialogDeviceEdit> run(typeInto(c.typed, &runs));
        click("btnAdd");
        EXPECT_EQ(local.messages(), c.messages);
        EXPECT_EQ(window->Lists().findDeviceIdByName("New"), -1);
        EXPECT_EQ(files.deviceWrites, c.deviceWrites);
    }

    {   // editing without a change neither asks nor writes
        DialogRunner<DialogDeviceEdit> run(typeInto({}, &runs));
        window->OnDeviceEdit(0);
    }
    EXPECT_EQ(files.deviceWrites, 1);
    EXPECT_EQ(QByteArray(device(0).szPassword), "a-password-of-22-chars");

    {   // rename and move: the long stored password survives, the tabs show the new name
        DialogRunner<DialogDeviceEdit> run(typeInto({"Yard", "Front gate", 0, {}, {}}, &runs));
        window->OnDeviceEdit(0);
    }
    EXPECT_EQ(nameOf(device(0)), "Front gate");
    EXPECT_EQ(QByteArray(device(0).szPassword), "a-password-of-22-chars");
    EXPECT_EQ(groupOf(0), 1);
    // Tile 5 shows camera 0 of the renamed device. Its name copy changed, which is why the tab
    // file is written once here along with the device file.
    EXPECT_EQ(fixedText(window->TabInfoList()[0].Live.Cameo[5].DeviceName), "Front gate");
    EXPECT_EQ(files.deviceWrites, 2);
    EXPECT_EQ(files.tabWrites, 1);

    // delete: entry freed, cameras off the live tab and the map, whose later item moves forward
    window->OnDeviceDelete(0);
    // A freed entry stays in the list with an empty name, so later ids do not shift: Porch is
    // still 1.
    EXPECT_EQ(device(0).szDeviceName[0], '\0');
    // The device had been moved to group 1, so 0 shows that Yard no longer lists it.
    EXPECT_EQ(groupOf(0), 0);
    const VMTabInfo &live = window->TabInfoList()[0];
    EXPECT_EQ(live.Live.TileIndex[0][0], kNoTile);
    EXPECT_EQ(live.Live.Cameo[5].DeviceID, kNoDevice);
    const VMTabInfoEMap &map = window->TabInfoList()[1].EMap;
    EXPECT_EQ(map.ItemCount, 2);
    // The items were device 9 channel 0, device 0 channel 3 and device 9 channel 2. With the
    // middle one gone the last is at position 1, and its index cell must follow or it would point
    // past the end.
    EXPECT_EQ(map.CameraIndex[9][2], 1);
    EXPECT_EQ(map.Items[1].Channel, 2);
    EXPECT_EQ(files.tabWrites, 2);

    {   // below 1024 entries a new device goes to the end; the freed entry keeps its place
        DialogRunner<DialogDeviceEdit> run(typeInto({"Default", "Shed", 0, "10.1.1.3", "pw"}, &runs));
        click("btnAdd");
    }
    // The list had two entries, the freed 0 and Porch at 1, so the new device gets id 2.
    EXPECT_EQ(nameOf(device(2)), "Shed");
    EXPECT_EQ(device(0).szDeviceName[0], '\0');
}

// Recorders whose list entry holds a port of 0: the editor shows it as it is, OK in the shown editor without touching
// anything changes nothing, and a port the operator types is taken.
TEST(DeviceEditingPorts, AStoredPortOfZeroIsShownAndKeptByAnOKWithoutAChange)
{
    struct Case
    {
        const char *what;
        quint16 livePort;
        quint16 webPort;
    };
    const Case cases[] = {{"Web Port 0", 9010, 0}, {"both ports 0", 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessages messages({}, {1, false});
        Files files;
        files.moreDevices = [&](DeviceGroupLists &lists) {
            DEVICEINFO d{};
            // Gate already holds id 0, so this recorder is entry 1, the one edited and read below.
            d.wDeviceID = 1;
            TextField::Set(d.szDeviceName, 64, QStringLiteral("Lobby"));
            TextField::Set(d.szAddress, 64, QStringLiteral("127.0.0.1"));
            TextField::Set(d.szUser, 32, QStringLiteral("ADMIN"));
            TextField::Set(d.szPassword, 36, QStringLiteral("pw"));
            d.btModel = DEVICE_SERIES_MB40NN;
            d.wLivePort = c.livePort;
            d.wEventPort = c.webPort;
            d.dwEnableCameraMask = 0xFFFF;
            lists.addDeviceInfo(0, d, 1);
        };
        MainWindow window(nullptr, files.io());
        ASSERT_TRUE(window.IsInitOK());
        // Opens the editor on device 1 and presses OK. An empty argument checks the ports shown
        // and touches nothing; otherwise the text is typed into the web port first.
        const auto editAndPressOK = [&](const QString &typedWebPort) {
            bool answered = false;
            // Queued before OnDeviceEdit, which does not return until the editor closes; the timer
            // then fires inside the dialog's event loop. Capturing by reference works because the
            // locals live through that call.
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<DialogDeviceEdit *>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                // The visibility check and the simulated mouse and key input need a window that is
                // really on screen.
                ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
                auto *webPort = dialog->findChild<QSpinBox *>(QStringLiteral("spinBox_Port2"));
                ASSERT_TRUE(webPort->isVisible());
                if (typedWebPort.isEmpty()) { // the operator sees the ports stored
                    EXPECT_EQ(webPort->text(), QString::number(c.webPort));
                    EXPECT_EQ(dialog->findChild<QSpinBox *>(QStringLiteral("spinBox_Port1"))->text(),
                              QString::number(c.livePort));
                }
                if (!typedWebPort.isEmpty()) {
                    webPort->setFocus();
                    // Selecting the text makes the typed digits replace the shown 0 instead of
                    // being added to it.
                    webPort->selectAll();
                    QTest::keyClicks(webPort, typedWebPort);
                }
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButton_OK")), Qt::LeftButton);
                // A failed ASSERT above leaves only this lambda, so the flag proves to the outer
                // code that the whole sequence ran.
                answered = true;
            });
            window.OnDeviceEdit(1);
            EXPECT_TRUE(answered);
        };
        // A copy, not a reference, since a reference would change along with the record and the
        // comparison would prove nothing.
        const DEVICEINFO before = window.Lists().devices[1];
        editAndPressOK({});
        EXPECT_EQ(window.Lists().devices[1].wEventPort, c.webPort);
        EXPECT_EQ(window.Lists().devices[1].wLivePort, c.livePort);
        // Comparing all bytes also catches a change in a field that the test does not name.
        EXPECT_EQ(std::memcmp(&window.Lists().devices[1], &before, sizeof before), 0) << "the record is untouched";
        EXPECT_EQ(files.deviceWrites, 0);
        EXPECT_TRUE(messages.messages().isEmpty()) << messages.messages().join('|').toStdString();

        editAndPressOK(QStringLiteral("8080"));
        EXPECT_EQ(window.Lists().devices[1].wEventPort, 8080);
        // Changing one port must not put a default in the other: with both stored as 0, the live
        // port stays 0 while the web port becomes 8080.
        EXPECT_EQ(window.Lists().devices[1].wLivePort, c.livePort);
        EXPECT_EQ(files.deviceWrites, 1);
    }
}

TEST_F(DeviceEditing, GroupsAreAddedRenamedAndDeletedWithTheirDevices)
{
    {   // the editor's "+" button leads to the group editor once the device editor has closed
        DialogRunner<DialogDeviceEdit> run(typeInto({{}, {}, 0, {}, {}, "pushButton_AddGroup"}, &runs));
        DialogRunner<DialogGroupEdit> group([](DialogGroupEdit &g) {
            g.SetGroupName(QStringLiteral("Roof"));
            g.findChild<QPushButton *>("pushButton_OK")->click();
            return g.result();
        });
        click("btnAdd");
        // Delivers queued events while the group runner is still alive to answer the group editor.
        QCoreApplication::processEvents();
    }
    // Default and Yard hold ids 0 and 1, so the new group is 2.
    ASSERT_EQ(window->Lists().findGroupIdByName("Roof"), 2);
    EXPECT_NE(window->GetTreeWidget()->GroupItem(2), nullptr);

    {
        DialogRunner<DialogGroupEdit> group([](DialogGroupEdit &g) {
            g.SetGroupName(QStringLiteral("Yard"));
            g.findChild<QPushButton *>("pushButton_OK")->click();
            return g.result();
        });
        // Tries to rename Roof to "Yard", the name of group 1, and must be refused with a message.
        window->OnGroupEdit(2);
    }
    EXPECT_EQ(messages.messages(), QStringList{"Group name is duplicated"});

    // Group 0 still holds Gate, so its deletion must also free the device entry, clear its tiles
    // and remove the group's tree item.
    window->OnGroupDelete(0);
    EXPECT_EQ(window->Lists().groups[0].szGroupName[0], '\0');
    EXPECT_EQ(device(0).szDeviceName[0], '\0');
    EXPECT_EQ(window->TabInfoList()[0].Live.TileIndex[0][3], kNoTile);
    EXPECT_EQ(window->GetTreeWidget()->GroupItem(0), nullptr);
}

TEST_F(DeviceEditing, CameraOffLeavesTheTabsAndAFullListIsReported)
{
    window->onDeviceCameraEnable(0, 3, false);
    // Camera 3 is bit 3, value 8, so 0xFFFF becomes 0xFFF7.
    EXPECT_EQ(device(0).dwEnableCameraMask, 0xFFF7u);
    EXPECT_EQ(window->TabInfoList()[0].Live.TileIndex[0][3], kNoTile);
    // Only the disabled camera leaves the tab; camera 0 of the same device stays on tile 5.
    EXPECT_EQ(window->TabInfoList()[0].Live.TileIndex[0][0], 5);
    EXPECT_EQ(window->TabInfoList()[1].EMap.ItemCount, 2);
    window->onDeviceCameraEnable(0, 99, false);   // no such camera
    EXPECT_EQ(device(0).dwEnableCameraMask, 0xFFF7u);

    QList<DEVICEINFO> full(DEVICEINFO::kMaxDevices);
    // A non-empty name is what marks an entry as used, so one letter is enough to fill the list.
    for (int i = 0; i < full.size(); ++i)
        full[i].wDeviceID = quint16(i), full[i].szDeviceName[0] = 'x';
    // With every entry used and the list at its limit there is no id to give, reported as -1.
    EXPECT_EQ(devices::DeviceEditRules::NewDeviceId(full, {}), -1);
    full[40].szDeviceName[0] = '\0';
    full[41].szDeviceName[0] = '\0';
    // In a list at its limit the lowest freed entry is reused, here 40 before 41.
    EXPECT_EQ(devices::DeviceEditRules::NewDeviceId(full, {}), 40);
    GROUPINFO stale{};
    stale.awDeviceID[stale.wDeviceCount++] = 40;   // a group still lists the freed id
    stale.awDeviceID[stale.wDeviceCount++] = 1023;
    // Id 40 is free in the list but still named by a group, so reusing it would put the new device
    // into that group as well. The next free entry, 41, is taken.
    EXPECT_EQ(devices::DeviceEditRules::NewDeviceId(full, {stale}), 41);
    // A list of 1023 entries still has room, so the new id is its length, 1023, although 40 and 41
    // are free.
    EXPECT_EQ(devices::DeviceEditRules::NewDeviceId(full.mid(0, 1023), {}), 1023);
    // The group also lists 1023, so appending is ruled out; the search falls back to freed
    // entries, skips 40 and ends at 41.
    EXPECT_EQ(devices::DeviceEditRules::NewDeviceId(full.mid(0, 1023), {stale}), 41);
}

TEST_F(DeviceEditing, ChangingTheModelTypeGivesTheNextConnectionAClientOfTheNewFamily)
{
    // Both families are registered before the first connection so that a client of either kind can
    // be created.
    RegisterBrenikClient();
    RegisterVelmarClient();
    window->OnRequestConnectDevice(0);
    // The cast checks the concrete class, which shows that the client was chosen by the device's
    // model type.
    ASSERT_NE(dynamic_cast<QClientSocketVelmar *>(device(0).pNetworkHandle), nullptr);
    {
        DialogRunner<DialogDeviceEdit> run(typeInto({{}, {}, DEVICE_SERIES_BRENIK, "127.0.0.1",
                                                     "pw"}, &runs));
        window->OnDeviceEdit(0);
    }
    ASSERT_EQ(DeviceModelType(device(0)), DEVICE_SERIES_BRENIK);
    // The edit must drop the old client; a handle left in place would still be of the previous
    // family at the next connection.
    EXPECT_EQ(device(0).pNetworkHandle, nullptr);
    window->OnRequestConnectDevice(0);
    EXPECT_NE(dynamic_cast<QClientSocketBrenik *>(device(0).pNetworkHandle), nullptr);
    window->OnRequestDisconnectDevice(0);
}

namespace {

// xmllint's answer to an XPath expression over the tab file the window wrote last.
QString xpathOverWrittenTabs(const QList<VMTabInfo> &tabs, const char *expression)
{
    // The directory and its file are removed when the function returns, so xmllint has to finish
    // before that.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TabInformation.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write");
    file.write(TabListFile::render(tabs, 1));
    // Closing flushes the buffer, so that the other process reads the complete file.
    file.close();
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), QString::fromLatin1(expression), path});
    lint.waitForFinished();
    // On failure the error text is returned instead, so the caller's comparison fails and shows
    // the reason.
    return lint.exitCode() == 0 ? QString::fromUtf8(lint.readAllStandardOutput()).trimmed()
                                : QString::fromUtf8(lint.readAllStandardError());
}

} // namespace

// A map of the device's camera 3 with its sensor, then two cameras and an alarm of a device the list lacks.
TEST(DeviceEditingEmaps, CameraItemsLeaveTheMapsAndTheIndexTableNamesTheRest)
{
    ScriptedMessages messages{{}, {1, false}};
    struct Case
    {
        const char *what;
        std::function<void(MainWindow &)> act;
        // Of the five items, removing camera 3 leaves four: its sensor shares the device and
        // channel number but stays on the map.
        int items;           // left on the map
        bool tabFileWritten;
        QByteArray deviceName; // of the sensor item afterwards
    };
    const Case cases[] = {
        {"delete the device of the first of three cameras", [](MainWindow &w) { w.OnDeviceDelete(0); }, 4, true,
         "Gate"},
        {"camera 3 off", [](MainWindow &w) { w.onDeviceCameraEnable(0, 3, false); }, 4, false, "Gate"},
        {"group delete", [](MainWindow &w) { w.OnGroupDelete(0); }, 4, true, "Gate"},
        {"rename",
         [](MainWindow &w) {
             int runs = 0;
             DialogRunner<DialogDeviceEdit> run(typeInto({{}, "Porch", 0, {}, {}}, &runs));
             w.OnDeviceEdit(0);
         },
         5, true, "Porch"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Files files;
        // Replaces the default map, so the index cells that layout had set are reset first.
        files.emap = [](VMTabInfoEMap &map) {
            for (auto &row : map.CameraIndex)
                row.fill(kNoTile);
            // Positions 0 to 4. The camera to be removed comes first, so that every remaining item
            // has to move.
            const std::tuple<qint32, quint16, quint8> items[] = {{VMEMapItemInfo::Camera, 0, 3},
                                                                 {VMEMapItemInfo::Sensor, 0, 3},
                                                                 {VMEMapItemInfo::Camera, 9, 2},
                                                                 {VMEMapItemInfo::Alarm, 9, 1},
                                                                 {VMEMapItemInfo::Camera, 9, 4}};
            map.ItemCount = 0;
            for (auto [kind, device, channel] : items) {
                VMEMapItemInfo &it = map.Items[map.ItemCount];
                it = {};
                it.Kind = kind;
                it.DeviceID = device;
                it.Channel = channel;
                setFixedText(it.DeviceName, device == 0 ? "Gate" : "Far");
                // Only cameras are entered in the index table. The sensor shares device 0 and
                // channel 3 with the first camera and would otherwise overwrite its cell.
                if (kind == VMEMapItemInfo::Camera)
                    map.CameraIndex[device][channel] = map.ItemCount;
                ++map.ItemCount;
            }
        };
        MainWindow window(nullptr, files.io());
        ASSERT_TRUE(window.IsInitOK());
        c.act(window);

        const VMTabInfoEMap &map = window.TabInfoList()[1].EMap;
        ASSERT_EQ(map.ItemCount, c.items);
        // It is 1 where the camera was removed and 0 for the rename, so one set of checks serves
        // all cases: the alarm, for instance, is expected at 2 or at 3.
        const int shift = 5 - c.items; // the removed camera was the first item
        EXPECT_EQ(map.Items[0 + 1 - shift].Kind, VMEMapItemInfo::Sensor);
        EXPECT_EQ(fixedText(map.Items[0 + 1 - shift].DeviceName), c.deviceName);
        EXPECT_EQ(map.Items[3 - shift].Kind, VMEMapItemInfo::Alarm);
        EXPECT_EQ(map.CameraIndex[9][2], 2 - shift);
        EXPECT_EQ(map.CameraIndex[9][4], 4 - shift);
        // The removed camera's cell must be emptied; after a rename it still names position 0.
        EXPECT_EQ(map.CameraIndex[0][3], shift ? kNoTile : 0);
        // Counting the used cells catches stray entries that the checks on single cells would
        // miss: three cameras before, two after a removal.
        int named = 0;
        for (const auto &row : map.CameraIndex)
            named += int(std::count_if(row.begin(), row.end(), [](quint8 cell) { return cell != kNoTile; }));
        EXPECT_EQ(named, 3 - shift) << "sensor and alarm items have no cell; every other cell stays 255";

        EXPECT_EQ(files.tabWrites > 0, c.tabFileWritten);
        if (c.tabFileWritten) {
            // Reads the count back from the rendered XML, so an item slot left over behind the
            // shortened list would be noticed if it were written.
            EXPECT_EQ(xpathOverWrittenTabs(files.writtenTabs, "count(//TabInfo[@Type='1']/Items/Item)"),
                      QString::number(c.items));
        }
    }
}

// Leaving edit mode stores what the page's map became while editing, and writes the tab file.
TEST_F(DeviceEditing, LeavingEmapEditModeStoresThePagesMap)
{
    // Tab 1 is the map, the second tab loaded by Files.
    const VMTabPageEntry *entry = window->GetMainWindowRight()->GetTabWidget()->GetTabPageEntry(1);
    ASSERT_TRUE(entry && entry->pWidgetTabEmap);
    window->OnEmapRequestEditModeChange(1, 1);
    EXPECT_EQ(window->TabInfoList()[1].EMap.EditMode, 1);
    EXPECT_EQ(entry->pWidgetTabEmap->GetEmapTabInfo()->EditMode, 1);
    // Entering edit mode already writes the tab file once, so leaving it must bring the total to
    // 2.
    EXPECT_EQ(files.tabWrites, 1);

    VMTabInfoEMap *onPage = entry->pWidgetTabEmap->GetEmapTabInfo();
    onPage->Items[0].PosX = 777; // as a drag on the canvas leaves it
    // The page edits its own copy, so a move stays out of the window's list until edit mode ends.
    EXPECT_NE(window->TabInfoList()[1].EMap.Items[0].PosX, 777);
    window->OnEmapRequestEditModeChange(1, 0);
    EXPECT_EQ(window->TabInfoList()[1].EMap.Items[0].PosX, 777);
    // The page's copy held EditMode 1 during the edit, yet the stored map must end with 0.
    EXPECT_EQ(window->TabInfoList()[1].EMap.EditMode, 0);
    EXPECT_EQ(files.tabWrites, 2);
    EXPECT_EQ(files.writtenTabs[1].EMap.Items[0].PosX, 777);
}
