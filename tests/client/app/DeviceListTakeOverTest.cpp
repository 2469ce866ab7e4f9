#include "../../tools/EventLoop.h"
#include "DemoRecorder.h"
#include "client/app/MainWindow.h"
#include "client/devices/DialogAddressBookManager.h"
#include "client/devices/DialogDeviceManager.h"
#include "client/devices/DialogRunner.h"
#include "client/logs/MessagePresenter.h"
#include "client/net/TextField.h"
#include "client/net/velmar/VelmarRegistration.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace settings;

namespace {

QString nameOf(const DEVICEINFO &d) { return TextField::Get(d.szDeviceName, sizeof d.szDeviceName); }

DEVICEINFO device(quint16 id, const QString &name, quint16 port = 1)
{
    DEVICEINFO d{};
    d.wDeviceID = id;
    TextField::Set(d.szDeviceName, 64, name);
    TextField::Set(d.szAddress, 64, QStringLiteral("127.0.0.1"));
    TextField::Set(d.szUser, 32, QStringLiteral("admin"));
    TextField::Set(d.szPassword, 36, QStringLiteral("demo"));
    d.btModel = DEVICE_SERIES_VELMAR;
    d.wLivePort = port;
    d.dwEnableCameraMask = 0xF;
    return d;
}

// Groups "One" (0) and "Two" (1); devices keep(0) and gone(1) in One, moved(2) in Two; the device list
// holds 1024 entries, every other one free, so a new device must reuse a free id.
struct Files
{
    int deviceWrites = 0;
    int tabWrites = 0;
    DeviceGroupLists written;
    quint16 port = 1;

    app::ListFileIo io()
    {
        app::ListFileIo io = demoFiles(port);
        io.loadDeviceList = [this](DeviceGroupLists &lists) {
            for (const char *name : {"One", "Two"}) {
                GROUPINFO g{};
                g.btGroupID = quint8(lists.groups.size());
                TextField::Set(g.szGroupName, 64, QString::fromLatin1(name));
                lists.setGroupInfo(g);
            }
            lists.addDeviceInfo(0, device(0, "keep", port), 1);
            lists.addDeviceInfo(0, device(1, "gone"), 1);
            lists.addDeviceInfo(1, device(2, "moved"), 1);
            for (quint16 id = 3; id < DEVICEINFO::kMaxDevices; ++id)
                if (id % 2 || id == 1023)
                    lists.addDeviceInfo(1, device(id, QStringLiteral("d%1").arg(id)), 1);
            return true;
        };
        io.saveDeviceList = [this](const DeviceGroupLists &lists) {
            ++deviceWrites;
            written = lists;
            return true;
        };
        io.saveTabs = [this](const QList<VMTabInfo> &) {
            ++tabWrites;
            return true;
        };
        return io;
    }
};

QList<quint16> members(const GROUPINFO &g) { return {g.awDeviceID, g.awDeviceID + g.wDeviceCount}; }

TEST(DeviceListTakeOver, EditedListsReplaceTheWindowsAndBothFilesAreWritten)
{
    RegisterVelmarClient();
    ScriptedMessages messages{{}, {1, false}};
    Files files;
    MainWindow window(nullptr, files.io());
    ASSERT_TRUE(window.IsInitOK());
    ASSERT_TRUE(logIn(window));

    // The operator deletes "gone", moves "moved" to One, adds "new" to Two, then presses OK.
    DialogRunner<DialogDeviceManager> operatorEdits([](DialogDeviceManager &m) {
        auto &model = const_cast<devices::DeviceManagerModel &>(m.Model());
        model.DeleteDevice(1);
        model.MoveDevicesToGroup({2}, 0);
        quint16 id = 0;
        EXPECT_EQ(model.AddDevice(1, device(0, "new"), &id), devices::DeviceManagerModel::Result::Done);
        EXPECT_EQ(id, 1) << "the first free id below 1024";
        // A group that still lists a freed record (4): the take-over drops that member, and no new id takes it.
        QList<GROUPINFO> groups = model.Groups();
        groups[0].awDeviceID[groups[0].wDeviceCount++] = 4;
        const QList<DEVICEINFO> devices = model.Devices();
        model.SetLists(groups, devices);
        EXPECT_EQ(model.AddDevice(1, device(0, "newer"), &id), devices::DeviceManagerModel::Result::Done);
        EXPECT_EQ(id, 6);
        m.OnOK();
        return 1;
    });
    window.OnDeviceManager();
    ASSERT_EQ(window.GetDeviceManager()->GetCloseType(), DialogDeviceManager::CloseOK);
    ASSERT_TRUE(TestLoop::waitFor([&] { return files.deviceWrites > 0; }, 5000));

    const DeviceGroupLists &lists = window.Lists();
    EXPECT_EQ(nameOf(lists.devices[1]), "new");
    EXPECT_EQ(nameOf(lists.devices[2]), "moved");
    EXPECT_EQ(members(lists.groups[0]), (QList<quint16>{0, 2}));
    EXPECT_FALSE(members(lists.groups[1]).contains(2));
    EXPECT_EQ(members(lists.groups[1]).mid(members(lists.groups[1]).size() - 2), (QList<quint16>{1, 6}));
    EXPECT_EQ(files.tabWrites, 1);
    EXPECT_EQ(nameOf(files.written.devices[1]), "new");
    EXPECT_TRUE(messages.messages().isEmpty()) << messages.messages().join('|').toStdString();

    // Cancel takes nothing over.
    DialogRunner<DialogDeviceManager> cancels([](DialogDeviceManager &m) {
        const_cast<devices::DeviceManagerModel &>(m.Model()).DeleteDevice(0);
        m.OnCancel();
        return 0;
    });
    window.OnDeviceManager();
    TestLoop::waitFor([] { return false; }, 700);
    EXPECT_EQ(nameOf(window.Lists().devices[0]), "keep");
    EXPECT_EQ(files.deviceWrites, 1);
}

// The address-book manager's local Apply goes through the same take-over: the edited local side replaces the
// window's lists and both files are written.
TEST(DeviceListTakeOver, AddressBookLocalApplyReplacesTheLists)
{
    RegisterVelmarClient();
    ScriptedMessages messages{{}, {1, false}};
    Files files;
    MainWindow window(nullptr, files.io());
    ASSERT_TRUE(window.IsInitOK());
    ASSERT_TRUE(logIn(window));
    DialogAddressBookManager *book = window.GetAddressBookManager();
    ASSERT_TRUE(book);
    book->InitLists(window.Lists().groups, window.Lists().devices);
    VMTreeItemInfo gone;
    gone.btItemType = VMTreeItemInfo::KindDevice;
    gone.btGroupID = 0;
    gone.wDeviceID = 1;
    gone.szGroupName = "One";
    gone.szDeviceName = "gone";
    book->Sides().Delete(AddressBookSides::Local, gone);
    book->on_pushButton_Tessar_Upload_clicked();
    ASSERT_TRUE(TestLoop::waitFor([&] { return files.deviceWrites > 0; }, 5000));
    EXPECT_EQ(window.Lists().devices[1].szDeviceName[0], 0);
    EXPECT_EQ(nameOf(window.Lists().devices[0]), "keep");
    EXPECT_FALSE(members(window.Lists().groups[0]).contains(1));
    EXPECT_EQ(files.tabWrites, 1);
    EXPECT_EQ(files.written.devices[1].szDeviceName[0], 0);
}

// A recorder that accepts the connection and never answers keeps its device connecting; the take-over
// waits for it a bounded time, then releases its client and goes on.
TEST(DeviceListTakeOver, WaitForDisconnectionsIsBounded)
{
    RegisterVelmarClient();
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> held;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { held << silent.nextPendingConnection(); });
    ScriptedMessages messages{{}, {1, false}};
    Files files;
    files.port = silent.serverPort();
    MainWindow window(nullptr, files.io());
    ASSERT_TRUE(logIn(window));
    window.OnRequestConnectDevice(0);
    DEVICEINFO d{};
    ASSERT_TRUE(TestLoop::waitFor([&] { return !held.isEmpty(); }, 5000));
    ASSERT_TRUE(window.GetDeviceInfo(0, &d));
    ASSERT_EQ(DeviceLiveState(d), 1);
    ASSERT_NE(d.pNetworkHandle, nullptr);

    // The polls run back to back, so no disconnection can be reported in between.
    for (int poll = 0; poll < MainWindow::kUpdateListPolls; ++poll) {
        window.OnCheckDisconnectForUpdateList();
        ASSERT_TRUE(window.GetDeviceInfo(0, &d));
        ASSERT_NE(d.pNetworkHandle, nullptr) << poll;
    }
    window.OnCheckDisconnectForUpdateList();
    ASSERT_TRUE(window.GetDeviceInfo(0, &d));
    EXPECT_EQ(d.pNetworkHandle, nullptr);
    EXPECT_EQ(DeviceLiveState(d), 0);
    // Whatever the client had queued does not bring the device back.
    TestLoop::waitFor([] { return false; }, 500);
    ASSERT_TRUE(window.GetDeviceInfo(0, &d));
    EXPECT_EQ(DeviceLiveState(d), 0);
}

} // namespace
