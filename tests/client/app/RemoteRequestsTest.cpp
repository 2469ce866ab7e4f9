// The main window's setup program starts and its requests for the windows on a recorder's stored data.
#include "DemoRecorder.h"
#include "FakeSetupPrograms.h"
#include "client/app/SetupLauncher.h"
#include "client/devices/DialogRunner.h"
#include "client/devices/VMTreeWidget.h"
#include "client/logs/MessagePresenter.h"
#include "client/logs/VMEventTable.h"
#include "client/logs/upgrade/DialogUpgrade.h"
#include "client/net/pellam/PellamRegistration.h"
#include "client/screen/WidgetToolbar.h"
#include "client/search/DialogLogView.h"
#include "client/search/DialogScheduleBackup.h"
#include "client/search/WidgetTabSearch.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/TabPages.h"
#include "client/tabs/TabRecords.h"
#include "client/tabs/VMTabWidget.h"
#include "tests/tools/RecSimProcess.h"

#include <QMenu>
#include <QPointer>
#include <QTimeZone>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace settings;

namespace {

// The space, the ampersand and the hash are there on purpose: each would change a URL or split a
// command line if it were passed on unencoded.
const QString kPassword = QStringLiteral("Zq7 s&cr#t");
const QString kRefusal = QStringLiteral("You do not have the authority of the device user.");
// The values are used as device IDs, so the order must match the device table in files(), where
// IDs are given out by position.
enum Device : quint16 { Plumo, Corvo, Web, Camera, Pellam };

// Five recorders, one of each family the launcher knows ("Pellam" at pellamPort); tabs "Live", "Events" and,
// with backupTab, "Backup". The administrator "ADMIN" / "pw" holds `authority`.
app::ListFileIo files(quint32 authority, bool backupTab, quint16 pellamPort)
{
    // The tutorial flag is taken out of the first-start flags, so the tutorial does not come up
    // over the window under test.
    app::ListFileIo io =
        demoFiles(1, {}, SYSTEMSETUPINFO::kFirstStartFlags & ~SYSTEMSETUPINFO::DisplayTutorial, authority);
    io.loadDeviceList = [pellamPort](DeviceGroupLists &lists) {
        GROUPINFO g{};
        TextField::Set(g.szGroupName, 64, QStringLiteral("G"));
        lists.setGroupInfo(g);
        const std::pair<const char *, int> devices[] = {{"Plumo", DEVICE_SERIES_VELMAR | DeviceInfoBits::kEventView},
                                                        {"Corvo", DEVICE_SERIES_BRENIK},
                                                        {"Web Door", DEVICE_SERIES_MB40NN},
                                                        {"Camera", DEVICE_SERIES_VISION},
                                                        {"Pellam", DEVICE_SERIES_PELLAM}};
        for (const auto &[name, model] : devices) {
            DEVICEINFO d{};
            // The list's size before the device is added: 0 for Plumo up to 4 for Pellam, the same
            // as the Device values.
            d.wDeviceID = quint16(lists.devices.size());
            TextField::Set(d.szDeviceName, 64, QString::fromLatin1(name));
            TextField::Set(d.szAddress, 64, QStringLiteral("127.0.0.1"));
            TextField::Set(d.szUser, 32, model == DEVICE_SERIES_PELLAM ? QStringLiteral("ADMIN") : QStringLiteral("admin"));
            TextField::Set(d.szPassword, 36, kPassword);
            d.btModel = quint8(model);
            // Pellam gets the caller's port because one test runs a simulated recorder there. The
            // others keep port 1, which shows up again in the arguments of the Corvo program.
            d.wLivePort = model == DEVICE_SERIES_PELLAM ? pellamPort : 1;
            d.wEventPort = 8080;
            d.dwEnableCameraMask = 0xF;
            lists.addDeviceInfo(0, d, 1);
        }
        return true;
    };
    io.loadTabs = [backupTab](QList<VMTabInfo> &tabs, const DeviceGroupLists &, const QString &) {
        tabs = {TabRecords::NewRecord(TAB_TYPE_MULTI_LIVE, QStringLiteral("Live"), {}),
                TabRecords::NewRecord(TAB_TYPE_EVENT_VIEW, QStringLiteral("Events"), {})};
        // The backup tab comes last, so Live stays entry 0 and Events entry 1 with or without it;
        // when present it is entry 2.
        if (backupTab)
            tabs << TabRecords::NewRecord(TAB_TYPE_BACKUP, QStringLiteral("Backup"), {});
        return true;
    };
    return io;
}

struct RemoteRequests : ::testing::Test
{
    ScriptedMessages messages;
    std::unique_ptr<FakeSetupPrograms> fakes;
    std::unique_ptr<MainWindow> window;

    static void SetUpTestSuite() { RegisterPellamClient(); }

    void open(quint32 authority = settings::USER_PERMISSION_ALL, bool backupTab = true, quint16 pellamPort = 1)
    {
        // The programs' folder has to exist and be named in the environment before the window is
        // made. A second call needs the old window reset first, or the new one would be built
        // while the old one still lives.
        fakes = std::make_unique<FakeSetupPrograms>();
        qputenv("TESSAR_SETUP_DIR", fakes->setupFolder().toLocal8Bit());
        window = std::make_unique<MainWindow>(nullptr, files(authority, backupTab, pellamPort));
        ASSERT_TRUE(window->IsInitOK());
        ASSERT_TRUE(logIn(*window));
    }
    void TearDown() override
    {
        // The window goes first, and with it the setup programs it started, while their folder and
        // the environment variable still exist.
        window.reset();
        qunsetenv("TESSAR_SETUP_DIR");
    }

    // The device as logged in with the rights word its own user holds, or as idle.
    void setLogin(quint16 id, bool loggedIn, quint32 rights = 0)
    {
        DEVICEINFO d{};
        ASSERT_TRUE(window->GetDeviceInfo(id, &d));
        // Live state 2 is logged in and 0 is idle. The camera count and mask follow the state, so
        // an idle device shows no cameras from an earlier login.
        d.btState = quint8(loggedIn ? 2 << DeviceInfoBits::kLiveStateShift : 0);
        d.stSystemInfo.dwUserRights = rights;
        d.stSystemInfo.btCameraCount = loggedIn ? 4 : 0;
        d.stSystemInfo.dwCameraMask = loggedIn ? 0xF : 0;
        window->SetDeviceInfo(id, &d);
    }
    // Counts the launcher's process objects, which tells whether a start was made without waiting
    // for the program to write its record.
    int startedCount() const { return int(window->GetSetupLauncher()->findChildren<QProcess *>().size()); }
    VMTabWidget *tabs() const { return window->GetMainWindowRight()->GetTabWidget(); }
};

TEST_F(RemoteRequests, SetupProgramsByFamilyAndDeviceRights)
{
    open();
    // What the web family's program must read from its input. The password is percent-encoded: the
    // space is %20, the ampersand %26 and the hash %23. Unencoded, the ampersand would begin a new
    // parameter and the hash would cut off the rest.
    const QByteArray url = "http://127.0.0.1:8080/cgi-bin/login_proc.cgi?login_type=0&login_id=admin&login_pwd=Zq7%20s%26cr%23t";
    // One request and its outcome. No program and no refusal together mean that the request is
    // passed over in silence.
    struct Row
    {
        Device device;
        bool loggedIn;
        quint32 rights;
        QString program; // empty: nothing starts
        QByteArray stdinLine;
        bool refused;
    };
    // The device user's rights count only while the device is logged in: Corvo starts when idle,
    // but is refused when logged in with no rights. Camera starts nothing even with the setup
    // right and shows no message, as its family has no program here.
    const QList<Row> rows = {
        {Plumo, false, 0, "PlumoSetup", kPassword.toUtf8(), false}, // not logged in: no rights to check
        {Plumo, true, ::USER_PERMISSION_REMOTE_LIVE, "", "", true},
        {Plumo, true, ::USER_PERMISSION_REMOTE_SETUP, "PlumoSetup", kPassword.toUtf8(), false},
        {Corvo, false, 0, "HDCorvo", kPassword.toUtf8(), false},
        {Corvo, true, 0, "", "", true},
        {Web, false, 0, "RemoteSetupMB40NN", url, false},
        {Camera, false, 0, "", "", false},
        {Camera, true, ::USER_PERMISSION_REMOTE_SETUP, "", "", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(&row - rows.data()));
        setLogin(row.device, row.loggedIn, row.rights);
        // Messages pile up over the rows, so only those added after this point are compared.
        const qsizetype shownBefore = messages.shown().size();
        const int before = int(fakes->records().size());
        const int startedBefore = startedCount();
        window->OnRequestRemoteSetupDevice(row.device);
        EXPECT_EQ(messages.messages().mid(shownBefore), row.refused ? QStringList{kRefusal} : QStringList{});
        // There is no record to wait for in these rows; an unchanged process count is the proof.
        if (row.program.isEmpty()) {
            EXPECT_EQ(startedCount(), startedBefore);
            continue;
        }
        const QList<FakeSetupPrograms::Record> records = fakes->waitForRecords(before + 1);
        ASSERT_EQ(records.size(), before + 1);
        // The record is found by program name and input line together, so the right program with a
        // wrong password line fails too.
        const auto it = std::find_if(records.begin(), records.end(), [&](const auto &r) {
            return r.program == row.program && r.stdinLine.toUtf8() == row.stdinLine;
        });
        ASSERT_NE(it, records.end());
        // Command lines can be read by other users of a machine, so the password may travel by
        // standard input alone. The first three characters are the same in the plain and the
        // percent-encoded form, so this check catches both.
        for (const QString &word : it->cmdline)
            EXPECT_FALSE(word.contains(QStringLiteral("Zq7")));
        // Empties the record folder, so the next row and the tool bar part below count their
        // records from zero.
        QDir(fakes->logFolder()).removeRecursively();
        QDir().mkpath(fakes->logFolder());
    }

    // The tool bar starts the program of the device selected in the tree.
    setLogin(Corvo, false);
    // The tool bar names no device itself. The selection has to be in place, with queued events
    // handled, before the button is clicked.
    window->GetTreeWidget()->sl_RequestSelectDevice(Corvo);
    QCoreApplication::processEvents();
    window->GetMainWindowRight()->GetToolbar()->GetBtnRemoteSetup()->click();
    const QList<FakeSetupPrograms::Record> records = fakes->waitForRecords(1);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].program, "HDCorvo");
    // Address, live port and user; the password is not among the arguments.
    EXPECT_EQ(records[0].args, QStringList({"127.0.0.1", "1", "admin"}));
}

TEST_F(RemoteRequests, MissingProgramsAreNamedAndStartedOnesEndWithTheWindow)
{
    open();
    // Removed after the window is open, so the program must be looked for at the time of the
    // request. The folder name already ends with a separator.
    QFile::remove(fakes->setupFolder() + "HD_CORVO/HDCorvo");
    window->OnRequestRemoteSetupDevice(Corvo);
    EXPECT_EQ(messages.messages(),
              QStringList{QStringLiteral("The setup program %1HD_CORVO/HDCorvo is not installed.").arg(fakes->setupFolder())});
    EXPECT_EQ(startedCount(), 0);

    qputenv("TESSAR_FAKE_SETUP_STAY", "1");
    window->OnRequestRemoteSetupDevice(Plumo);
    window->OnRequestRemoteSetupDevice(Web);
    ASSERT_EQ(fakes->waitForRecords(2).size(), 2);
    QList<qint64> pids;
    // The process ID is the second part of the record's file name between dots: "x.123.json" would
    // give 123.
    for (const QString &name : QDir(fakes->logFolder()).entryList({"*.json"}))
        pids << name.section('.', 1, 1).toLongLong();
    EXPECT_EQ(window->GetSetupLauncher()->RunningCount(), 2);
    // Destroying the window must end both programs and also collect them: a process that has ended
    // but was not waited for still has its /proc entry.
    window.reset();
    for (qint64 pid : pids)
        EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/%1").arg(pid))) << pid;
}

TEST_F(RemoteRequests, SearchWindowIsReusedForItsDeviceAndReplacedForAnother)
{
    open();
    VMEventTable *events = window->GetMainWindowRight()->GetEventTable();
    emit events->sig_EventTableCellDoubleClicked(Plumo, 1700000000u);
    // A guarded pointer turns null when the window is deleted, which is how the test tells a
    // replaced search window from a reused one.
    QPointer<WidgetTabSearch> first = window->GetSearchWindow();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), "Search");
    EXPECT_EQ(window->LastSearchRequest().device, Plumo);
    EXPECT_EQ(window->LastSearchRequest().time, 1700000000u);

    window->OnRequestRemoteSearchDevice(Plumo, 1700000600u);
    // Same device, new time: the window object stays and only the request changes.
    EXPECT_EQ(window->GetSearchWindow(), first.data());
    EXPECT_EQ(window->LastSearchRequest().time, 1700000600u);

    // The E-map's search request arrives queued.
    emit tabs()->sig_RequestRemoteSearchDevice(Corvo, 0);
    QCoreApplication::processEvents();
    // The other device's request deleted the first window and did not just hide it.
    EXPECT_FALSE(first);
    ASSERT_TRUE(window->GetSearchWindow());
    EXPECT_EQ(window->LastSearchRequest().device, Corvo);
    EXPECT_EQ(window->LastSearchRequest().time, 0u);
}

TEST_F(RemoteRequests, SearchNeedsTheLocalRightWhateverTheDeviceState)
{
    // This takes the search right from the local user. The loop below then gives the device's user
    // that right, which must not make up for it.
    open(settings::USER_PERMISSION_ALL & ~settings::USER_PERMISSION_REMOTE_SEARCH);
    for (bool loggedIn : {false, true}) {
        setLogin(Plumo, loggedIn, ::USER_PERMISSION_REMOTE_SEARCH);
        emit window->GetMainWindowRight()->GetEventTable()->sig_EventTableCellDoubleClicked(Plumo, 1700000000u);
        window->OnRequestRemoteSearchDevice(Plumo);
        EXPECT_EQ(window->GetSearchWindow(), nullptr) << loggedIn;
    }
    // 0xFFFF stands for no device: neither way of asking left a request behind.
    EXPECT_EQ(window->LastSearchRequest().device, 0xFFFF);
}

TEST_F(RemoteRequests, EventViewSearchesExactlyTheNamedSecondsBeforeTheEvent)
{
    open();
    setLogin(Plumo, true, ::USER_PERMISSION_REMOTE_SEARCH);
    auto *page = qobject_cast<WidgetTabEventView *>(window->livePage(1));
    ASSERT_NE(page, nullptr);
    MOTION_STATUS_HEADER h;
    // Bit 2 puts camera 2 of Plumo on the event page's first tile, which is still without a
    // picture.
    h.dwChannelMask = 1u << 2;
    page->SetMotionStatus(Plumo, h);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->TabInfoList()[1].Live.TileIndex[Plumo][2], 0);
    // Searching needs the event's first picture: an empty tile has no time.
    window->SearchBeforeEventTile(1, 0, -10);
    EXPECT_EQ(window->GetSearchWindow(), nullptr);

    // A fixed time in UTC keeps the expected seconds free of the machine's time zone. From
    // 12:00:40 the three entries must ask for 12:00:30, 12:00:20 and 12:00:10.
    const QDateTime at(QDate(2026, 3, 5), QTime(12, 0, 40), QTimeZone::utc());
    // Four 32-bit pixels make the 2 by 2 picture below. Its content does not matter, only the time
    // that comes with it.
    const quint32 px[4] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
    page->SetTileImage(page->GetLayout(), 0, 2, 2, reinterpret_cast<const uchar *>(px), 2, 2,
                       int(at.toSecsSinceEpoch()), 0, false);
    // The menu owns the actions collected below, so it has to live until the last one is
    // triggered.
    const std::unique_ptr<QMenu> menu = window->BuildCameoMenu(1, 0);
    ASSERT_TRUE(menu);
    const QList<std::pair<QString, int>> actions = {
        {"Search 10 seconds ago", 10}, {"Search 20 seconds ago", 20}, {"Search 30 seconds ago", 30}};
    const QList<QAction *> entries = menu->actions();
    for (const auto &[text, seconds] : actions) {
        const auto found =
            std::find_if(entries.begin(), entries.end(), [&](QAction *a) { return a->text() == text; });
        ASSERT_NE(found, entries.end()) << text.toStdString();
        (*found)->trigger();
        EXPECT_EQ(window->LastSearchRequest().device, Plumo);
        EXPECT_EQ(window->LastSearchRequest().time, quint32(at.toSecsSinceEpoch() - seconds)) << text.toStdString();
    }
    // Other tabs and empty tiles search nothing.
    const quint32 before = window->LastSearchRequest().time;
    window->SearchBeforeEventTile(0, 0, -10);
    window->SearchBeforeEventTile(1, 5, -10);
    window->SearchBeforeEventTile(7, 0, -10);
    EXPECT_EQ(window->LastSearchRequest().time, before);
}

TEST_F(RemoteRequests, BackupOpensTheBackupTabWhenTheDeviceUserMay)
{
    open();
    ASSERT_EQ(tabs()->GetCurrentTabIndex(), 0);
    // Logged in with the live right alone is not enough: the refusal is shown and the current tab
    // stays.
    setLogin(Corvo, true, ::USER_PERMISSION_REMOTE_LIVE);
    window->OnRequestRemoteBackupDevice(Corvo);
    EXPECT_EQ(messages.messages(), QStringList{kRefusal});
    EXPECT_EQ(tabs()->GetCurrentTabIndex(), 0);

    setLogin(Corvo, true, ::USER_PERMISSION_REMOTE_BACKUP);
    window->OnRequestRemoteBackupDevice(Corvo);
    // Entry 2 is the backup tab. The page widget is compared, so the check does not depend on the
    // position on the tab bar.
    EXPECT_EQ(tabs()->currentWidget(), tabs()->GetTabPageEntry(2)->pWidgetTabBackup);

    // Not logged in: nothing to check; the tool bar asks for the device selected in the tree.
    tabs()->setCurrentIndex(0);
    setLogin(Web, false);
    window->GetTreeWidget()->sl_RequestSelectDevice(Web);
    QCoreApplication::processEvents();
    window->GetMainWindowRight()->GetToolbar()->GetBtnRemoteBackup()->click();
    EXPECT_EQ(tabs()->currentWidget(), tabs()->GetTabPageEntry(2)->pWidgetTabBackup);
    // Still the one refusal from the first request; the two that were granted added no message.
    EXPECT_EQ(messages.messages().size(), 1);

    // Without a backup tab nothing happens.
    window.reset();
    open(settings::USER_PERMISSION_ALL, false);
    window->OnRequestRemoteBackupDevice(Corvo);
    EXPECT_EQ(tabs()->GetCurrentTabIndex(), 0);
    EXPECT_EQ(messages.messages().size(), 1);
}

TEST_F(RemoteRequests, EveryLogRequestMakesANewLogViewer)
{
    open();
    QList<QPointer<DialogLogView>> shown;
    QStringList titles;
    // Called with each log viewer as it is run, so the test can note the dialog and its title
    // without an operator closing it.
    DialogRunner<DialogLogView> runner([&](DialogLogView &dialog) {
        shown << &dialog;
        titles << dialog.windowTitle();
        return 0;
    });
    window->OnRequestRemoteLogView(Plumo);
    emit window->GetTreeWidget()->sig_RequestDeviceRemoteLogView(Corvo);
    ASSERT_EQ(shown.size(), 2);
    // Asking again deletes the earlier viewer, so just the second one is alive and known to the
    // window.
    EXPECT_FALSE(shown[0]);
    EXPECT_EQ(window->GetLogViewDialog(), shown[1].data());
    EXPECT_EQ(titles, QStringList({"Log View", "Log View"}));
}

TEST_F(RemoteRequests, ScheduleBackupWindowNeedsTheBackupRight)
{
    // The first round lacks the backup right, the second has it. The dialog exists in both; the
    // right decides whether it is shown.
    for (quint32 authority : {settings::USER_PERMISSION_ALL & ~settings::USER_PERMISSION_REMOTE_BACKUP, quint32(settings::USER_PERMISSION_ALL)}) {
        open(authority);
        DialogScheduleBackup *dialog = window->GetScheduleBackupDialog();
        ASSERT_NE(dialog, nullptr);
        window->OnScheduleBackup();
        EXPECT_EQ(dialog->isVisible(), bool(authority & settings::USER_PERMISSION_REMOTE_BACKUP));
        dialog->close();
        EXPECT_FALSE(dialog->isVisible());
        // Closing must only hide the dialog: the next request has to bring back the same object,
        // not a new one.
        window->OnScheduleBackup();
        EXPECT_EQ(window->GetScheduleBackupDialog(), dialog);
        EXPECT_EQ(dialog->isVisible(), bool(authority & settings::USER_PERMISSION_REMOTE_BACKUP));
        // The next round's open() would otherwise build its window before this one is destroyed.
        window.reset();
    }
}

TEST_F(RemoteRequests, UpgradeDialogIsMadeOnceAndGivenTheCurrentLists)
{
    // Without the local setup right the action makes no dialog at all, which differs from the
    // schedule window, made in either case.
    open(settings::USER_PERMISSION_ALL & ~settings::USER_PERMISSION_REMOTE_SETUP);
    window->findChild<QAction *>(QStringLiteral("actionUpgrade"))->trigger();
    EXPECT_EQ(window->GetUpgradeDialog(), nullptr);
    window.reset();

    open();
    window->findChild<QAction *>(QStringLiteral("actionUpgrade"))->trigger();
    DialogUpgrade *dialog = window->GetUpgradeDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // The dialog must not block the main window, so device data can change while it exists. This
    // is why it is given the lists anew.
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(TextField::Get(dialog->DeviceCopy(Corvo).szDeviceName, 64), "Corvo");

    dialog->hide();
    DEVICEINFO d{};
    ASSERT_TRUE(window->GetDeviceInfo(Corvo, &d));
    TextField::Set(d.szDeviceName, 64, QStringLiteral("Corvo 2"));
    window->SetDeviceInfo(Corvo, &d);
    // The second request shows the same dialog again but must refresh its own copy of the devices,
    // so the name changed while it was hidden appears.
    window->on_actionUpgrade_triggered();
    EXPECT_EQ(window->GetUpgradeDialog(), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(TextField::Get(dialog->DeviceCopy(Corvo).szDeviceName, 64), "Corvo 2");
}

// The recorder tells its code only when asked: a Pellam recorder that never logged in is asked through a live
// client, and its installer starts with the channel count of the code; once logged in, with its camera count.
TEST_F(RemoteRequests, PellamInstallerFollowsTheRecordersCode)
{
    // Started before the window because its port is known only once it runs. Its 8 channels differ
    // from the count that belongs to code 13, so the arguments reveal where the installer's
    // channel count came from.
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "pellam", "--channels", "8", "--fps", "5", "--device-type", "13"}, kPassword));
    open(settings::USER_PERMISSION_ALL, true, sim.port());
    window->OnRequestRemoteSetupDevice(Pellam);
    QList<FakeSetupPrograms::Record> records = fakes->waitForRecords(1);
    ASSERT_EQ(records.size(), 1) << sim.errors().toStdString();
    EXPECT_EQ(records[0].program, "Fastrig_H264");
    // The "-4" is the channel count taken from the code, since no login has told the camera count
    // yet. The last argument is the code itself.
    EXPECT_EQ(records[0].args, QStringList({"--password-stdin", "-4", "-NTSC", "-127.0.0.1",
                                            QStringLiteral("-%1").arg(sim.port()), "-", "-1033", "-1", "-13"}));
    EXPECT_EQ(records[0].stdinLine, kPassword);
    EXPECT_TRUE(messages.messages().isEmpty());

    // The asking client goes away by itself once it has the answer, like any disconnected client.
    DEVICEINFO d{};
    // The connection made for asking has to be gone before the real connect below, so that the
    // login belongs to a new live client.
    ASSERT_TRUE(TestLoop::waitFor([&] { return window->GetDeviceInfo(Pellam, &d) && !d.pNetworkHandle; }, 60000));
    emit window->sig_RequestDeviceConnect(Pellam);
    ASSERT_TRUE(TestLoop::waitFor([&] { return window->GetDeviceInfo(Pellam, &d) && DeviceLiveState(d) == 2; }, 60000));
    // The live client learns the code from the pictures it receives: the recorder is watched on a tile.
    window->resize(1200, 800);
    window->show();
    window->OnLiveRequestTabMappingDevice(0, Pellam, 0);
    // A picture on the tile proves that video has arrived, and with it the code the next request
    // needs.
    ASSERT_TRUE(TestLoop::waitFor([&] { return !window->livePage(0)->GetTileImage(0).isNull(); }, 60000));
    window->OnRequestRemoteSetupDevice(Pellam);
    records = fakes->waitForRecords(2);
    ASSERT_EQ(records.size(), 2);
    // Both starts are in the list and their order is not relied on, so the second is found by its
    // "-8", the camera count from the login. value() gives an empty string for a short argument
    // list instead of failing.
    const auto second = std::find_if(records.begin(), records.end(), [](const auto &r) { return r.args.value(1) == "-8"; });
    ASSERT_NE(second, records.end());
    EXPECT_EQ(second->args.last(), "-13");
}

} // namespace
