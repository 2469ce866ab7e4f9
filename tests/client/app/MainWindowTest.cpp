/*
 * Runs the main window as an operator would, from start-up through login, menus, keys and setup
 * dialogs to the files written at exit, and also checks the rights table and the style sheet text
 * by themselves. Tests on the fixture get a window whose list files are the in-memory FakeFiles;
 * those about damaged or full storage use real files in a temporary folder. Modal dialogs block
 * the call that opens them, so each answer is queued on a zero timer beforehand. The login
 * throttle, translators, the application style sheet and environment variables are shared by the
 * whole process, so tests reset them around their use.
 */
#include "client/app/AppPaths.h"
#include "client/app/MainWindow.h"
#include "client/app/UserRights.h"
#include "client/media/QCodecMgr.h"
#include "client/devices/VMTreeWidget.h"
#include "client/logs/MessagePresenter.h"
#include "client/net/TextField.h"
#include "client/screen/VMDockWidget.h"
#include "client/screen/WidgetDockingTitle.h"
#include "client/screen/WidgetToolbar.h"
#include "client/settings/UserAccounts.h"
#include "client/settings/dialogs/DialogLogin.h"
#include "client/settings/dialogs/LoginThrottle.h"
#include "client/settings/dialogs/DialogSystemSetup.h"
#include "client/screen/QDrawScreen.h"
#include "client/tabs/VMTabPageEntry.h"
#include "client/tabs/WidgetTabLive.h"
#include "client/tabs/WidgetTabBackup.h"
#include "client/settings/FixedText.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/VMTabWidget.h"
#include "tests/client/CaptionFit.h"
#include "tests/tools/FileSizeLimit.h"
#include "tests/tools/Shots.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QToolBox>
#include <QTranslator>
#include <gtest/gtest.h>

#include <map>

using namespace settings;
namespace S = settings;

namespace {

// The authority of the viewer account below. The expectations for that account in the login test,
// and one row of the rights table, follow from this single bit.
constexpr quint32 kLiveOnly = S::USER_PERMISSION_REMOTE_LIVE;

// Builds an account record for the fake settings. The password goes in through UserAccounts
// instead of being written into the record here, so the tests do not depend on how it is stored.
USERINFO account(qint32 id, const char *name, const char *password, quint32 authority)
{
    USERINFO u;
    u.ID = id;
    u.setName(name);
    u.Authority = authority;
    UserAccounts().setPassword(u, password);
    return u;
}

// List files kept in memory; every call is written down in order.
struct FakeFiles
{
    // Building a window already leaves load entries here, so a test that checks later writes
    // clears the list just before the step it measures.
    QStringList calls;
    // Looked at when the window asks for the device list, which happens in its constructor. A test
    // that wants the failure has to set this before it builds the window.
    bool deviceListLoads = true;

    // The functions hold a pointer to this object, so it must outlive the window that uses them.
    // That includes the window's destructor, which saves through them.
    app::ListFileIo io()
    {
        app::ListFileIo io;
        // Replaces the account list on each load and leaves the setup record as the caller passed
        // it.
        io.loadSystemSetup = [this](SYSTEMSETUPINFO &, QList<USERINFO> &users) {
            calls << "load settings";
            users = {account(1, "ADMIN", "482957", S::USER_PERMISSION_ALL), account(2, "viewer", "look", kLiveOnly)};
            return true;
        };
        // The group is set up before the device is added under it. With deviceListLoads off the
        // lists are filled all the same; only the result reports the failure, so what the window
        // does next depends on that result alone.
        io.loadDeviceList = [this](DeviceGroupLists &lists) {
            calls << "load devices";
            GROUPINFO g{};
            TextField::Set(g.szGroupName, 64, QStringLiteral("Default"));
            lists.setGroupInfo(g);
            DEVICEINFO d{};
            TextField::Set(d.szDeviceName, 64, QStringLiteral("Demo recorder"));
            d.btModel = DEVICE_SERIES_VELMAR;
            lists.addDeviceInfo(0, d, 1);
            return deviceListLoads;
        };
        // The order matters to the tests: index 0 is the live tab, whose screen they inspect, and
        // index 1 is the map tab, which offers no layouts.
        io.loadTabs = [this](QList<VMTabInfo> &tabs, const DeviceGroupLists &, const QString &) {
            calls << "load tabs";
            VMTabInfo live{};
            live.setName("Live");
            live.Live.clearMapping();
            live.Live.Layout = TAB_LAYOUT_4X4;
            VMTabInfo map{};
            map.Type = TAB_TYPE_EMAP;
            map.setName("E-Map");
            tabs = {live, map};
            return true;
        };
        // The comma expression notes the call first and then yields true, so each save reports
        // success.
        io.saveTabs = [this](const QList<VMTabInfo> &) { return calls << "save tabs", true; };
        io.saveDeviceList = [this](const DeviceGroupLists &) { return calls << "save devices", true; };
        io.saveSystemSetup = [this](SYSTEMSETUPINFO &, const QList<USERINFO> &) { return calls << "save settings", true; };
        io.deviceText = [](const QByteArray &) { return QByteArray(); };
        return io;
    }
};

// Answers the next login dialog that opens: picks the account, types the password, presses OK or Cancel.
void answerLogin(const QString &user, const QString &password, bool cancel = false)
{
    // The timer fires in the dialog's own event loop, so this function must be called before the
    // call that opens the dialog. The arguments are captured by value because answerLogin has
    // returned by then. One call answers one dialog.
    QTimer::singleShot(0, [=] {
        auto *dialog = qobject_cast<DialogLogin *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("comboBox_User"));
        // When the window closes, the dialog comes up with the account box disabled for the
        // logged-in user. The name passed in is then ignored and only the password counts.
        if (combo->isEnabled())
            combo->setCurrentText(user);
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_Password"))->setText(password);
        if (cancel) {
            dialog->reject();
            return;
        }
        // An accepted password closes the dialog within this click, so a dialog still visible on
        // the next line means a refusal. Without the reject that follows, the blocked call in the
        // test would never return.
        dialog->findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
        if (dialog->isVisible())   // refused: leave as a user would
            dialog->reject();
    });
}

// Members are destroyed in reverse order, so the window goes first, while the files and messages
// it may still use on its way out exist. Keep it declared last.
struct MainWindowFixture : ::testing::Test
{
    ScriptedMessages messages;
    FakeFiles files;
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        // The throttle is one object for the whole process. A refused login in an earlier test
        // would otherwise still hold up the first login of this one.
        settings::LoginThrottle::shared() = {};
        window = std::make_unique<MainWindow>(nullptr, files.io());
    }

    // Looks objects up by their object name, at any depth below the window. A name that is not
    // there, or that belongs to another type, gives null.
    template <typename T> T *child(const char *name) { return window->findChild<T *>(QString::fromLatin1(name)); }
    QAction *action(const char *name) { return child<QAction>(name); }
};

// Goes through a refused login, a live-only user, a logout and a full administrator on one window,
// so that rights left over from one user would show up under the next.
TEST_F(MainWindowFixture, LoginAppliesTheAccountsRightsAndLogoutTakesThemAway)
{
    ASSERT_TRUE(window->IsInitOK());
    EXPECT_FALSE(action("actionMenuSystemSetup")->isEnabled());   // everything off until someone logs in
    EXPECT_FALSE(action("actionLogout")->isVisible());

    answerLogin("viewer", "wrong");
    EXPECT_FALSE(window->ShowLoginDialog({}, 1));
    EXPECT_FALSE(window->IsLogin());
    settings::LoginThrottle::shared() = {};   // the delay a refusal earns is the login dialog's own test

    answerLogin("viewer", "look");
    ASSERT_TRUE(window->ShowLoginDialog({}, 1));
    EXPECT_EQ(window->LoginUser(), "viewer");
    WidgetToolbar *toolbar = window->GetMainWindowRight()->GetToolbar();
    auto *toolBox = child<QToolBox>("toolBoxMain");
    struct Expect { QObject *object; bool enabled; };
    // QAction and QWidget each have their own isEnabled and share only QObject as a base, so the
    // table holds QObject pointers and the type is sorted out here.
    const auto enabled = [](QObject *o) {
        if (auto *a = qobject_cast<QAction *>(o))
            return a->isEnabled();
        return qobject_cast<QWidget *>(o)->isEnabled();
    };
    // With the live right alone, layouts, panels and Connect All are on, while setup, upgrade,
    // remote search, image saving and the PTZ speed slider stay off.
    const Expect viewer[] = {
        {action("actionMenuSystemSetup"), false}, {action("actionDevice_Manager"), false},
        {action("actionUpgrade"), false}, {action("actionLayout_4X4"), true}, {action("actionControl_Panel"), true},
        {toolBox, true}, {child<QSlider>("horizontalSlider_Speed"), false},
        {toolbar->GetBtnConnectAll(), true}, {toolbar->GetBtnSystemSetup(), false},
        {toolbar->GetBtnRemoteSearch(), false}, {toolbar->GetBtnImageSave(), false},
    };
    for (const Expect &e : viewer)
        EXPECT_EQ(enabled(e.object), e.enabled) << e.object->objectName().toStdString();
    // The tool box itself is enabled for this user, so its second page must be locked by its own
    // flag.
    EXPECT_FALSE(toolBox->isItemEnabled(1));
    EXPECT_TRUE(window->GetMainWindowRight()->GetTabWidget()->GetRights().live);

    // Logout has to clear the authority to 0 and switch off the tool box as a whole, not just the
    // pages the user could not open.
    action("actionLogout")->trigger();
    EXPECT_FALSE(window->IsLogin());
    EXPECT_EQ(window->UserAuthority(), 0u);
    EXPECT_FALSE(toolBox->isEnabled());
    EXPECT_TRUE(action("actionLogin")->isVisible());

    // Logging in again on the same window shows that what the logout switched off can be switched
    // on again.
    answerLogin("ADMIN", "482957");
    ASSERT_TRUE(window->ShowLoginDialog({}, 1));
    // The casts give the list one element type; a braced list of mixed pointer types would not
    // compile in this loop.
    for (QObject *o : {static_cast<QObject *>(action("actionMenuSystemSetup")), static_cast<QObject *>(action("actionUpgrade")),
                       static_cast<QObject *>(child<QSlider>("horizontalSlider_Speed")),
                       static_cast<QObject *>(toolbar->GetBtnRemoteBackup()), static_cast<QObject *>(toolbar->GetBtnAVISave())})
        EXPECT_TRUE(enabled(o)) << o->objectName().toStdString();
    EXPECT_TRUE(toolBox->isItemEnabled(1));
}

// close() opens the login dialog a second time and the window stays open unless the logged-in
// user's password is given. The list files are written later, when the window object is destroyed.
TEST_F(MainWindowFixture, ClosingAsksTheUserAgainAndExitWritesTheFilesInOrder)
{
    answerLogin("ADMIN", "482957");
    ASSERT_TRUE(window->ShowLoginDialog({}, 1));
    window->show();

    // The password is right here, so only the Cancel can be what keeps the window open.
    answerLogin("viewer", "482957", /*cancel*/ true);
    EXPECT_FALSE(window->close());
    answerLogin("viewer", "wrong");
    EXPECT_FALSE(window->close());
    settings::LoginThrottle::shared() = {};
    answerLogin("viewer", "482957");   // the user is fixed: choosing another account is not possible
    EXPECT_TRUE(window->close());

    // Drops the entries from start-up, and anything close() might have noted, so the list that
    // follows holds the destructor's writes alone.
    files.calls.clear();
    window.reset();
    EXPECT_EQ(files.calls, (QStringList{"save tabs", "save devices", "save settings"}));

    // Nobody logs in to this window, so its destruction must write nothing: the list still ends
    // with the three loads of the constructor.
    FakeFiles loggedOut;
    { MainWindow quiet(nullptr, loggedOut.io()); }
    EXPECT_EQ(loggedOut.calls, (QStringList{"load settings", "load devices", "load tabs"}));
}

// The constructor loads settings, then devices, then tabs, and stops at the first failure. The
// device list is the middle step, so the test sees both that the earlier load ran and that the
// later one did not.
TEST(MainWindowStart, AFailedListFileStopsTheSetUpAndTheLogin)
{
    ScriptedMessages messages;
    FakeFiles files;
    files.deviceListLoads = false;
    MainWindow window(nullptr, files.io());
    EXPECT_FALSE(window.IsInitOK());
    EXPECT_EQ(files.calls, (QStringList{"load settings", "load devices"}));   // tabs are not read
    // No answer is queued, so this call has to return false without opening a dialog; an open one
    // would block the test.
    EXPECT_FALSE(window.ShowLoginDialog({}, 1));
    // The tab widget is not created when set-up stops early, so code that may run on such a window
    // has to allow for null here.
    EXPECT_EQ(window.GetMainWindowRight()->GetTabWidget(), nullptr);
}

TEST_F(MainWindowFixture, FormActionsCarryTheirNamesTextsAndPlaces)
{
    // A null tip leaves the tool tip unchecked, since Qt then derives one from the action's text.
    // A null menu claims more: the action must not be attached to any menu, tool bar or other
    // widget.
    struct Row { const char *name; const char *text; const char *tip; bool checkable; const char *menu; };
    const Row rows[] = {
        {"actionMenuSystemSetup", "System Setup", "System Setup", false, "menuFile"},
        {"actionExit", "Exit", nullptr, false, "menuFile"},
        {"actionAbout", "About...", "About...", false, "menuHelp"},
        {"actionReloadstylesheet", "reloadstylesheet", nullptr, false, nullptr},
        {"actionFit_to_screen", "Fit to screen", "Fit to screen", false, nullptr},
        {"actionDevice_Manager", "Device Manager", nullptr, false, "menuFile"},
        {"actionMain_Toolbar", "Main Toolbar", nullptr, true, nullptr},
        {"actionControl_Panel", "Control Panel", nullptr, true, "menuPanel"},
        {"actionEvent_View_Panel", "Event View Panel", nullptr, true, "menuPanel"},
        {"actionLog_View_Panel", "Log View Panel", nullptr, true, "menuPanel"},
        {"actionLayout_1X1", "Layout 1X1", nullptr, false, "menuLayouts"},
        {"actionLayout_8X8", "Layout 8X8", nullptr, false, "menuLayouts"},
        {"actionUnmapping_Screen", "Unmap Camera", "Unmap Camera", false, nullptr},
        {"actionFreeze_Screen", "Freeze Screen", "Freeze Screen", true, nullptr},
        {"actionSaveImage", "Save Image", "Save Image", false, "menuTools"},
        {"actionSaveAvi", "Save AVI", "Save AVI", true, "menuTools"},
        {"actionSaveImageDefault", "Save Image ", "Save Image ", false, nullptr},
        {"actionFull_Screen", "Full Screen", nullptr, true, nullptr},
        {"actionUpgrade", "Upgrade...", nullptr, false, "menuHelp"},
        {"actionZoom_mode_x_3", "Zoom mode x 3", "Zoom mode x 3", true, nullptr},
        {"actionScreenPTZ", "ScreenPTZ", nullptr, true, nullptr},
        {"actionLogout", "Logout", "Logout", false, "menuFile"},
        {"actionLogin", "Login", "Login", false, "menuFile"},
        {"actionSearch_2", "Search 20 seconds ago", "Search 20 seconds ago", false, nullptr},
    };
    // The null check ends the test at the first missing action, and the streamed name tells which
    // row failed.
    for (const Row &r : rows) {
        QAction *a = action(r.name);
        ASSERT_NE(a, nullptr) << r.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(r.text)) << r.name;
        if (r.tip) {
            EXPECT_EQ(a->toolTip(), QString::fromLatin1(r.tip)) << r.name;
        }
        EXPECT_EQ(a->isCheckable(), r.checkable) << r.name;
        if (r.menu) {
            EXPECT_TRUE(child<QMenu>(r.menu)->actions().contains(a)) << r.name;
        } else {
            // Being absent from the menus would not be enough here; an action placed on a tool bar
            // would fail as well.
            EXPECT_TRUE(a->associatedObjects().isEmpty()) << r.name;
        }
    }
    QStringList menus;
    for (QAction *a : window->menuBar()->actions())
        menus << a->text();
    // The comparison covers order as well as content, so a new or moved menu has to be entered
    // here.
    EXPECT_EQ(menus, (QStringList{"File", "View", "Layout", "Tools", "Help"}));
    EXPECT_EQ(window->windowTitle(), "Tessar");

    auto *combo = child<QComboBox>("comboBox_PresetPosition");
    // Presets are numbered from 1 while the box counts from 0, so index 255 is preset 256. The
    // blank after the number is part of the item text.
    EXPECT_EQ(combo->count(), 256);
    EXPECT_EQ(combo->itemText(255), "256 ");
    // All the preset buttons share one object name, so they can only be fetched as a list. The
    // last one carries the highest number.
    const auto presets = window->findChildren<QPushButton *>(QStringLiteral("m_apPushButtonPreset"));
    ASSERT_EQ(presets.size(), 256);
    EXPECT_EQ(presets.last()->text(), "256");
    auto *toolBox = child<QToolBox>("toolBoxMain");
    EXPECT_EQ(toolBox->currentIndex(), 0);
    EXPECT_EQ(child<QSlider>("horizontalSlider_Speed")->value(), 5);
}

// Calls the handlers directly or sends key events to the window itself, so the result does not
// depend on which widget has the keyboard focus.
TEST_F(MainWindowFixture, KeysPanelsAndFullScreen)
{
    answerLogin("ADMIN", "482957");
    ASSERT_TRUE(window->ShowLoginDialog({}, 1));
    window->show();

    // Escape outside full screen does nothing; the full-screen action toggles; Escape returns.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &escape);
    EXPECT_FALSE(window->isFullScreen());
    window->OnFullScreenAction();
    EXPECT_TRUE(window->isFullScreen());
    // Full screen also hides the menu bar and the tool bar. The menu bar is checked again after
    // Escape, because leaving full screen must bring it back.
    EXPECT_FALSE(window->menuBar()->isVisible());
    EXPECT_FALSE(window->GetMainWindowRight()->GetToolbar()->isVisible());
    QApplication::sendEvent(window.get(), &escape);
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(window->menuBar()->isVisible());

    // Ctrl+comma and Ctrl+period step the live volume by 10; without Ctrl nothing changes.
    const int volume = window->GetCodecMgr()->GetAudioValue();
    struct Key { int key; Qt::KeyboardModifiers modifiers; int change; };
    // Period takes 10 away and comma gives it back; the last two rows change nothing. The sum is
    // -10 + 10 + 0 + 0 = 0, which is why the volume read before the loop must return after it.
    const Key keys[] = {{Qt::Key_Period, Qt::ControlModifier, -10}, {Qt::Key_Comma, Qt::ControlModifier, +10},
                        {Qt::Key_Comma, Qt::NoModifier, 0}, {Qt::Key_F1, Qt::ControlModifier, 0}};
    for (const Key &k : keys) {
        const int before = window->GetCodecMgr()->GetAudioValue();
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers);
        QApplication::sendEvent(window.get(), &press);
        EXPECT_EQ(window->GetCodecMgr()->GetAudioValue(), before + k.change) << k.key;
    }
    EXPECT_EQ(window->GetCodecMgr()->GetAudioValue(), volume);

    // A hidden control panel stays hidden through full screen.
    window->OnMenuViewPanelTriggered(action("actionControl_Panel"));
    // The panel was switched off through its menu action. Going to full screen and back must
    // restore this state, not simply show the panel.
    EXPECT_FALSE(window->GetControlPanelDock()->isVisible());
    window->OnFullScreenAction();
    window->OnNormalScreen();
    EXPECT_FALSE(window->GetControlPanelDock()->isVisible());
    window->OnMenuViewPanelTriggered(action("actionEvent_View_Panel"));
    EXPECT_TRUE(window->GetMainWindowRight()->IsEventViewVisible());

    // Layouts only for a multi-live tab.
    window->GetMainWindowRight()->GetTabWidget()->setCurrentIndex(1);
    // Switching tabs is followed by this call because it brings the layout actions into line with
    // the current tab. Tab 1 is the map tab, so they go off; back on tab 0 they come on.
    window->OnMenuLayoutShow();
    EXPECT_FALSE(action("actionLayout_2X2")->isEnabled());
    window->GetMainWindowRight()->GetTabWidget()->setCurrentIndex(0);
    window->OnMenuLayoutShow();
    EXPECT_TRUE(action("actionLayout_2X2")->isEnabled());

    // The network status page folds and unfolds.
    auto *status = child<QWidget>("widgetNetworkStatus");
    // Measured while the page is open, because unfolding has to return to this height. Folding
    // shows in the maximum height, which drops to 22.
    const int first = status->height();
    child<QPushButton>("pushButton_PageNetworkStatus")->click();
    EXPECT_EQ(status->maximumHeight(), 22);
    child<QPushButton>("pushButton_PageNetworkStatus")->click();
    EXPECT_EQ(status->maximumHeight(), first);
}

// The codes 0, 1 and 2 stand for groups, devices and tabs, and each adds its own message in the
// order of the calls. No login is needed for these operations.
TEST_F(MainWindowFixture, RecordOperationsAndTheirLimitMessages)
{
    window->OnErrorMaxDeviceListCount(0);
    window->OnErrorMaxDeviceListCount(1);
    window->OnErrorMaxDeviceListCount(2);
    EXPECT_EQ(messages.messages(), (QStringList{"The maximum number of groups has been exceeded.",
                                    "The maximum number of devices has been exceeded.",
                                    "The maximum number of tabs has been exceeded."}));
    // The fake device list holds one device, and it gets id 0.
    EXPECT_EQ(window->FindDeviceIDByName("Demo recorder"), 0);
    DEVICEINFO d{};
    // A record with this id is turned away with the same message as code 1 above. The message is
    // posted and not shown inside AddDeviceInfo, so it can only be read after the event loop has
    // run.
    d.wDeviceID = 1024;
    EXPECT_FALSE(window->AddDeviceInfo(0, &d));   // the message follows through the event loop
    QApplication::processEvents();
    EXPECT_EQ(messages.messages().last(), "The maximum number of devices has been exceeded.");
}

TEST_F(MainWindowFixture, SystemSetupWritesOnlyOnOkAndDisplayRatioReachesTheScreens)
{
    answerLogin("ADMIN", "482957");
    ASSERT_TRUE(window->ShowLoginDialog({}, 1));
    const VMTabPageEntry *live = window->GetMainWindowRight()->GetTabWidget()->GetTabPageEntry(0);
    ASSERT_TRUE(live && live->pWidgetTabLive && live->pWidgetTabLive->Screen());
    // Start-up has noted its loads by now; they would hide which calls the menu action makes.
    files.calls.clear();
    // The menu action takes effect at once: the live screen gets ratio 1 and the settings are
    // saved, without the setup dialog being opened.
    action("actionFit_to_video")->trigger();
    EXPECT_EQ(live->pWidgetTabLive->Screen()->Model().GetDisplayRatio(), 1);
    EXPECT_EQ(files.calls, QStringList{"save settings"});

    // Cancel must leave the files alone. OK writes the settings and then reads them back, so two
    // calls in that order are expected.
    for (bool ok : {false, true}) {
        files.calls.clear();
        // Queued first, because triggering the action does not return until the dialog is closed.
        // The dialog must open with the ratio that the menu action set before.
        QTimer::singleShot(0, [ok] {
            auto *dialog = qobject_cast<DialogSystemSetup *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->GetDisplayRatio(), 1);
            dialog->findChild<QPushButton *>(ok ? "pushButton_OK" : "pushButton_Cancel")->click();
        });
        action("actionMenuSystemSetup")->trigger();
        EXPECT_EQ(files.calls, ok ? (QStringList{"save settings", "load settings"}) : QStringList{}) << ok;
    }
}

// Types into the limit box key by key and checks three things for each row: the text shown just
// before OK, the value stored by OK, and the text when the dialog is opened again.
TEST_F(MainWindowFixture, AnAviTimeLimitTypedIntoItsBoxIsStoredOnOk)
{
    answerLogin("ADMIN", "482957");
    ASSERT_TRUE(window->ShowLoginDialog({}, 1));
    // Picks a digit that differs from the current limit, or the first row could pass without
    // changing anything: a limit of 7 gives 4, any other gives 7.
    const int typed = window->SystemSetupInfo().SaveAviLimit == 7 ? 4 : 7;
    // Negative values keep these apart from the digits 0 to 9, which share the same list.
    enum Key { SelectAll = -1, End = -2, Left = -3, Home = -4, Backspace = -5, Delete = -6, PasteZero = -7 };
    struct Row {
        const char *what;
        QList<int> keys; // digits, and the keys above
        int stored;      // what OK keeps, and so what the box shows before OK; 0: the value it had
    };
    // The rows run in order on one window, so each starts from what the last one stored. Row three
    // stores 10; selecting all and typing 0 then keeps that 10. Edits that would leave only a 0
    // are refused too: deleting the 1 of 10 keeps 10. A 0 typed after 5 does not make 50, and one
    // pasted before 4 leaves 4.
    const Row rows[] = {
        {"a digit clicked next to the number", {typed}, typed},
        {"select all, 5, End, 0", {SelectAll, 5, End, 0}, 5},
        {"select all, 1, 0", {SelectAll, 1, 0}, 10},
        {"select all, 0", {SelectAll, 0}, 0},
        {"select all, 3, then 0 after End twice", {SelectAll, 3, End, 0, End, 0}, 3},
        {"select all, 1, 0, Left, Backspace", {SelectAll, 1, 0, Left, Backspace}, 10},
        {"select all, 1, 0, Home, Delete", {SelectAll, 1, 0, Home, Delete}, 10},
        {"select all, Backspace", {SelectAll, Backspace}, 0},
        {"select all, paste 0", {SelectAll, PasteZero}, 0},
        {"select all, 1, paste 0", {SelectAll, 1, PasteZero}, 10},
        {"select all, 4, Home, paste 0", {SelectAll, 4, Home, PasteZero}, 4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Read anew for each row, since a stored value of 0 in the table means whatever limit the
        // row before has left.
        const int before = window->SystemSetupInfo().SaveAviLimit;
        const int stored = row.stored ? row.stored : before;
        QString shown;
        // Capturing by reference works because the trigger below blocks until the dialog closes,
        // so row and shown are still alive when this runs.
        QTimer::singleShot(0, [&row, &shown] {
            auto *dialog = qobject_cast<DialogSystemSetup *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // The box sits on the third page. That page must be in front and the dialog exposed
            // before mouse and key events can reach it as they would for an operator.
            dialog->findChild<QTabWidget *>("tabWidget_Setup")->setCurrentIndex(2);
            auto *limit = dialog->findChild<QSpinBox *>("spinBox_SaveAVITimeLimit");
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
            ASSERT_TRUE(limit->isVisible());
            // The operator clicks into the number shown and types.
            QTest::mouseClick(limit->findChild<QLineEdit *>(), Qt::LeftButton);
            // Holds only the keys that are sent plainly. Select all and paste need Ctrl held down
            // and have their own branches.
            const std::map<int, Qt::Key> keys {{End, Qt::Key_End}, {Left, Qt::Key_Left}, {Home, Qt::Key_Home},
                                                {Backspace, Qt::Key_Backspace}, {Delete, Qt::Key_Delete}};
            for (int key : row.keys) {
                if (key == SelectAll) {
                    QTest::keyClick(limit, Qt::Key_A, Qt::ControlModifier);
                } else if (key == PasteZero) {
                    // A paste hands the box a whole text instead of a key press, so it checks that
                    // the rules hold for that way in as well.
                    QGuiApplication::clipboard()->setText(QStringLiteral("0"));
                    QTest::keyClick(limit, Qt::Key_V, Qt::ControlModifier);
                } else if (keys.count(key)) {
                    QTest::keyClick(limit, keys.at(key));
                } else {
                    QTest::keyClicks(limit, QString::number(key));
                }
            }
            // Taken before OK is clicked, so that a value corrected only while storing would be
            // caught as a difference between box and record.
            shown = limit->findChild<QLineEdit *>()->text();
            QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_OK"), Qt::LeftButton);
        });
        action("actionMenuSystemSetup")->trigger();
        EXPECT_EQ(shown.toStdString(), QString::number(stored).toStdString()) << "the box shows what OK keeps";
        EXPECT_EQ(window->SystemSetupInfo().SaveAviLimit, stored);
        QString reopened;
        // Opens the dialog once more just to read the box. Cancel closes it, so this look does not
        // store anything for the next row.
        QTimer::singleShot(0, [&reopened] {
            auto *dialog = qobject_cast<DialogSystemSetup *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            reopened = dialog->findChild<QSpinBox *>("spinBox_SaveAVITimeLimit")->text();
            dialog->findChild<QPushButton *>("pushButton_Cancel")->click();
        });
        action("actionMenuSystemSetup")->trigger();
        EXPECT_EQ(reopened.toStdString(), QString::number(stored).toStdString());
    }
}

// The documents folder fills up while the program runs: every save says so, naming the file, what the operator
// set stays in effect, and the disk keeps the last complete files, which the next start reads.
TEST(MainWindowFiles, AFullDiskIsToldAtEachSaveAndLosesNothing)
{
    // This test has no fixture to reset the throttle for it.
    settings::LoginThrottle::shared() = {};
    QTemporaryDir documents;
    // Has to be set before the window is built, because the constructor reads the list files. A
    // MainWindow made without a ListFileIo works on the real files in this folder.
    qputenv("TESSAR_DOCUMENTS_DIR", documents.path().toUtf8());
    const QString settingsFile = documents.path() + QStringLiteral("/Systemsetupinfo.xml");
    const auto ratioOnScreen = [](MainWindow &w) {
        return w.GetMainWindowRight()->GetTabWidget()->GetTabPageEntry(0)->pWidgetTabLive->Screen()->Model().GetDisplayRatio();
    };
    {
        ScriptedMessages messages({}, {1, false});
        MainWindow window;
        ASSERT_TRUE(window.IsInitOK());
        answerLogin("ADMIN", "482957");
        ASSERT_TRUE(window.ShowLoginDialog({}, 1));
        // The folder started out empty, so this file was written by the start itself. Its bytes
        // are kept to compare with the file after the failed saves.
        QFile file(settingsFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        {
            // The limit holds only inside this block. It must end before the window is destroyed,
            // or the saves at exit would fail as well.
            FileSizeLimit full(64);
            // The first of two saves that fail: this one comes from the menu action, the second
            // from OK in the setup dialog. Each has to give its own message, hence two in the list
            // below.
            window.findChild<QAction *>(QStringLiteral("actionFit_to_video"))->trigger();
            QTimer::singleShot(0, [] {
                auto *dialog = qobject_cast<DialogSystemSetup *>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                dialog->findChild<QPushButton *>("pushButton_OK")->click();
            });
            window.findChild<QAction *>(QStringLiteral("actionMenuSystemSetup"))->trigger();
        }
        const QStringList told = messages.messages();
        ASSERT_EQ(told.size(), 2) << told.join('|').toStdString();
        for (const QString &m : told)
            EXPECT_TRUE(m.startsWith(QStringLiteral("Systemsetupinfo.xml was not saved: "))) << m.toStdString();
        EXPECT_EQ(ratioOnScreen(window), 1) << "OK after the failed save keeps the value set, not the file's";
        // A failed save must not shorten or replace the old file, so the content is compared byte
        // by byte.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
    }   // exit, with room again: the files are written
    {
        ScriptedMessages messages({}, {1, false});
        MainWindow again;
        ASSERT_TRUE(again.IsInitOK());
        answerLogin("ADMIN", "482957");
        ASSERT_TRUE(again.ShowLoginDialog({}, 1));
        // The ratio was never saved while the disk was full. That it is back after a new start
        // shows that the first window wrote it at exit.
        EXPECT_EQ(ratioOnScreen(again), 1);
        EXPECT_TRUE(messages.messages().isEmpty()) << messages.messages().join('|').toStdString();
    }
    // The variable belongs to the process and would send later tests to a folder that is about to
    // be deleted.
    qunsetenv("TESSAR_DOCUMENTS_DIR");
}

// A settings file nested far deeper than Tessar ever writes it is refused as soon as it is read, as a damaged one
// is: the start stops with one message, at every start, and nothing is written until the operator repairs or
// removes it.
TEST(MainWindowFiles, ADeeplyNestedSettingsFileStopsTheStartAtOnce)
{
    // The file is put in place before the window is built, since the constructor is what reads and
    // refuses it.
    QTemporaryDir documents;
    qputenv("TESSAR_DOCUMENTS_DIR", documents.path().toUtf8());
    const QString settingsFile = documents.path() + QStringLiteral("/Systemsetupinfo.xml");
    // Each of the 200000 opened elements is closed again, so the text is balanced and its depth is
    // what sets it apart. At 3 bytes to open and 4 to close, the nested part comes to 1400000
    // bytes.
    const QByteArray deep = "<SetupData version=\"2\">\n    <Language>English</Language>\n"
        + QByteArray("<a>").repeated(200000) + QByteArray("</a>").repeated(200000) + "</SetupData>\n";
    {
        QFile file(settingsFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(deep);
    }
    // The second round shows that the first start neither repaired nor removed the file, and that
    // the refusal repeats in the same way.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        ScriptedMessages messages({}, {1, false});
        MainWindow window;
        EXPECT_FALSE(window.IsInitOK());
        // With nothing queued to answer a dialog, this must come back at once, without opening
        // one.
        EXPECT_FALSE(window.ShowLoginDialog({}, 1));
        const QStringList told = messages.messages();
        ASSERT_EQ(told.size(), 1) << told.join('|').toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("Start-up stops until it is repaired or removed.")))
            << told[0].toStdString();
    }
    QFile file(settingsFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The windows have been destroyed by now, so this covers their exit as well: the refused file
    // is unchanged, and no device file was created beside it.
    EXPECT_EQ(file.readAll(), deep);
    EXPECT_FALSE(QFile::exists(documents.path() + QStringLiteral("/DeviceInformation.xml")));
    qunsetenv("TESSAR_DOCUMENTS_DIR");
}

// The sequence time takes effect as soon as it is chosen in the dialog, and Cancel does not take
// it back. The test holds the record and the page to the same value, so that neither returns to
// the old time alone.
TEST_F(MainWindowFixture, ACancelledSetupLeavesSequenceTimeRecordAndPagesAgreeing)
{
    answerLogin("ADMIN", "482957");
    ASSERT_TRUE(window->ShowLoginDialog({}, 1));
    WidgetTabLive *page = window->GetMainWindowRight()->GetTabWidget()->GetTabPageEntry(0)->pWidgetTabLive;
    ASSERT_NE(page, nullptr);
    const int before = page->SequenceTime();
    // Has to differ from the current time, or the test could not tell a change from none: 30 gives
    // 15, anything else gives 30.
    const int chosen = before == 30 ? 15 : 30;
    QTimer::singleShot(0, [chosen] {
        auto *dialog = qobject_cast<DialogSystemSetup *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *sequence = dialog->findChild<QComboBox *>("comboBox_SequenceTime");
        // Finds the entry by the seconds stored with it, so the wording and order of the entries
        // do not matter.
        sequence->setCurrentIndex(sequence->findData(chosen));
        dialog->findChild<QPushButton *>("pushButton_Cancel")->click();
    });
    action("actionMenuSystemSetup")->trigger();
    EXPECT_EQ(window->SystemSetupInfo().SequenceSeconds, page->SequenceTime());
    // The line above would also hold if both had kept the old time; this one makes sure that the
    // choice went through.
    EXPECT_EQ(page->SequenceTime(), chosen);
}

TEST_F(MainWindowFixture, TheDockTitleFollowsALanguageChange)
{
    QTranslator japanese;
    ASSERT_TRUE(japanese.load(qEnvironmentVariable("TESSAR_BINARY_DIR") + "/client/lang/rc/lang/Japanese.qm"));
    const WidgetDockingTitle *title = window->GetControlPanelDock()->TitleBar();
    // Installing a translator makes Qt post language-change events to the open windows, so the
    // event loop has to run before the title can be read. Removing it works the same way and
    // brings back the source text.
    QCoreApplication::installTranslator(&japanese);
    QApplication::processEvents();
    EXPECT_EQ(title->Title(), QStringLiteral("コントロールパネル"));
    QCoreApplication::removeTranslator(&japanese);
    QApplication::processEvents();
    EXPECT_EQ(title->Title(), QStringLiteral("Control Panel"));
}

TEST(MainWindowBackupTabs, ANewAviFolderReachesTheOpenBackupTabAtOnce)
{
    ScriptedMessages messages;
    FakeFiles files;
    app::ListFileIo io = files.io();
    // Replaces only the tab loader, so that a single backup tab opens at index 0. The other
    // functions still come from the fake files.
    io.loadTabs = [](QList<VMTabInfo> &tabs, const DeviceGroupLists &, const QString &) {
        VMTabInfo backup{};
        backup.Type = TAB_TYPE_BACKUP;
        backup.setName("Backup");
        setFixedText(backup.BackupFolder, QByteArray("/old/"));
        tabs = {backup};
        return true;
    };
    MainWindow window(nullptr, io);
    ASSERT_TRUE(window.IsInitOK());
    const WidgetTabBackup *page = window.GetMainWindowRight()->GetTabWidget()->GetTabPageEntry(0)->pWidgetTabBackup;
    ASSERT_NE(page, nullptr);
    QTemporaryDir folder;
    // What the storage page reports while the system setup runs.
    window.OnAVISaveInfoChange(folder.path(), 5);
    // Both the open page and the tab record must take the new folder. The page's path may go on
    // below the folder, so only its beginning is compared; the record must match exactly.
    EXPECT_TRUE(page->GetBackupPath().startsWith(folder.path())) << page->GetBackupPath().toStdString();
    EXPECT_EQ(fixedText(window.TabInfoList()[0].BackupFolder), folder.path().toUtf8());
}

// Every slot is connected once, by its name or explicitly, never both and never by a name that matches nothing.
TEST(MainWindowStart, NoSlotIsLeftForConnectionByName)
{
    // The message handler is a plain function pointer, so its lambda cannot capture. A static list
    // can be reached without capturing, but it outlives the test and has to be cleared for a
    // repeated run.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { warnings << text; });
    {
        // The window is built and destroyed inside this block, so its messages arrive while the
        // handler is in place.
        ScriptedMessages messages;
        FakeFiles files;
        MainWindow window(nullptr, files.io());
        EXPECT_TRUE(window.IsInitOK());
    }
    qInstallMessageHandler(previous);
    // Qt reports a slot whose name matches no signal in a warning that contains this word. Other
    // messages are left out, as they have no bearing on this test.
    const QStringList byName = warnings.filter(QStringLiteral("connectSlotsByName"));
    EXPECT_TRUE(byName.isEmpty()) << byName.size() << " warnings:\n" << byName.join('\n').toStdString();
}

TEST(UserRights, SwitchesFollowTheAuthorityBitsInApplyingOrder)
{
    using app::Right;
    // RightSwitches must return its entries in this order, because the loop below compares them by
    // position.
    const Right order[] = {Right::Setup, Right::Live, Right::RemoteSearch, Right::RemoteSetup,
                           Right::Backup, Right::Ptz, Right::RecordData};
    struct Case { quint32 authority; std::array<bool, 7> on; };
    // An empty list leaves all seven switches false. In the last row the extra 0x1F turns nothing
    // on: only the PTZ and record-data switches follow.
    const Case cases[] = {
        {0, {}},
        {S::USER_PERMISSION_ALL, {true, true, true, true, true, true, true}},
        {kLiveOnly, {false, true, false, false, false, false, false}},
        {S::USER_PERMISSION_REMOTE_SETUP | S::USER_PERMISSION_REMOTE_SEARCH, {false, false, true, true, false, false, false}},
        {S::USER_PERMISSION_REMOTE_PTZ | S::USER_PERMISSION_RECORD_DATA | 0x1F, {false, false, false, false, false, true, true}},
    };
    for (const Case &c : cases) {
        const auto switches = app::RightSwitches(c.authority);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(switches[i].right, order[i]);
            EXPECT_EQ(switches[i].on, c.on[i]) << std::hex << c.authority << " #" << i;
        }
    }

    DEVICEINFO never{};
    EXPECT_TRUE(app::DeviceUserAllows(never, S::USER_PERMISSION_REMOTE_PTZ));   // no login information: not refused here
    // Once the device's system information is filled in, its own user rights decide. This user
    // holds the live right only, so PTZ is refused and live is allowed.
    DEVICEINFO logged{};
    logged.stSystemInfo.btCameraCount = 4;
    logged.stSystemInfo.dwUserRights = S::USER_PERMISSION_REMOTE_LIVE;
    EXPECT_FALSE(app::DeviceUserAllows(logged, S::USER_PERMISSION_REMOTE_PTZ));
    EXPECT_TRUE(app::DeviceUserAllows(logged, S::USER_PERMISSION_REMOTE_LIVE));
}

TEST(StyleSheet, ProgramFolderReplacesEveryPlaceholder)
{
    QTemporaryDir dir;
    // The slash at the end is needed because the placeholder stands directly before "rc/" in the
    // sheet.
    const QString folder = dir.path() + QLatin1Char('/');
    EXPECT_TRUE(app::StyleSheetText(folder).isEmpty());   // no file: an empty sheet
    QDir().mkpath(folder + "rc/qss");
    QFile file(folder + "rc/qss/StyleSheet.qss");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two placeholders and a plain percent sign: both %1 must become the folder, while "50%" has
    // to stay as it is.
    file.write("a { image: url(%1rc/a.png); } b { width: 50%; image: url(%1rc/b.png); }");
    // Closing flushes the text to disk, so that StyleSheetText reads the whole sheet.
    file.close();
    EXPECT_EQ(app::StyleSheetText(folder),
              QString("a { image: url(%1rc/a.png); } b { width: 50%; image: url(%1rc/b.png); }").replace("%1", folder));
    // The program folder must have the same form as the folder used above: it ends in a slash and
    // is written with forward slashes.
    EXPECT_TRUE(app::ProgramFolder().endsWith('/'));
    EXPECT_FALSE(app::ProgramFolder().contains('\\'));
}

// An operator reads every tool-bar caption whole at the window's default size, in each interface language: in
// a window built in the language, and in one whose language changes while it is open (Device Manager then
// takes its longer caption).
TEST_F(MainWindowFixture, ToolBarCaptionsFitAtTheDefaultSizeInEveryLanguage)
{
    // The style decides padding and fonts, so captions are measured with the real sheet. It
    // applies to the whole application and is taken off again at the end.
    qApp->setStyleSheet(app::StyleSheetText(qEnvironmentVariable("TESSAR_SOURCE_DIR") + QStringLiteral("/client/")));
    const QString catalogues = qEnvironmentVariable("TESSAR_BINARY_DIR") + QStringLiteral("/client/lang/rc/lang/");
    for (const char *language : {"English", "Japanese", "Korean"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(catalogues + QLatin1String(language) + QStringLiteral(".qm")));
        QCoreApplication::installTranslator(&translator);
        // This window is created with the translator already installed, while the fixture's window
        // was there before and is retranslated by the change. Both ways of getting the texts have
        // to fit.
        MainWindow built(nullptr, files.io());
        for (MainWindow *w : {&built, window.get()}) {
            w->show();
            // Lets the posted language change and the layout happen first; widths read earlier
            // would belong to the old captions.
            QCoreApplication::processEvents();
            const bool changed = w == window.get();
            SaveShot(w, QStringLiteral("Tessar-%1%2.png").arg(QLatin1String(language),
                                                              changed ? QStringLiteral("-changed") : QString()));
            for (QPushButton *b : w->GetMainWindowRight()->GetToolbar()->findChildren<QPushButton *>()) {
                // A button that would not show with its window is skipped, since the operator
                // never sees its caption.
                if (!b->isVisibleTo(w))
                    continue;
                const std::string where = std::string(language) + (changed ? " after a change: " : ": ")
                    + b->text().toStdString();
                // Three conditions make a caption readable: the text fits inside the button, the
                // button is no narrower than its style asks for, and its right edge lies within
                // the window.
                EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->contentsRect().width()) << where;
                EXPECT_GE(b->width(), b->sizeHint().width()) << where;
                EXPECT_LE(b->mapTo(w, QPoint(b->width(), 0)).x(), w->width()) << where;
            }
            w->hide();
        }
        // Removed before the next round so that just one catalogue is installed at a time.
        QCoreApplication::removeTranslator(&translator);
    }
    qApp->setStyleSheet(QString());
}

// The PTZ page reads plainly in every language: each lens row is "-  caption  +" with its caption whole (the
// iris row too, which once showed "+  -"), and the pad's four direction buttons carry arrows, not blank faces.
TEST_F(MainWindowFixture, PtzPageShowsArrowsAndLensCaptionsInEveryLanguage)
{
    qApp->setStyleSheet(app::StyleSheetText(qEnvironmentVariable("TESSAR_SOURCE_DIR") + QStringLiteral("/client/")));
    const QString catalogues = qEnvironmentVariable("TESSAR_BINARY_DIR") + QStringLiteral("/client/lang/rc/lang/");
    auto *toolBox = child<QToolBox>("toolBoxMain");
    auto *page = child<QWidget>("page_PTZ");
    // Draws a widget into an image, so two buttons count as equal only when they look the same,
    // whatever their names or texts say.
    const auto face = [this](const char *name) { return child<QWidget>(name)->grab().toImage(); };
    for (const char *language : {"English", "Japanese", "Korean"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(catalogues + QLatin1String(language) + QStringLiteral(".qm")));
        QCoreApplication::installTranslator(&translator);
        window->show();
        // Nobody is logged in here, so the page has to be enabled by hand before it can be made
        // the current one.
        toolBox->setItemEnabled(toolBox->indexOf(page), true);
        toolBox->setCurrentWidget(page);
        QCoreApplication::processEvents();
        // The page shows on the window's dark background, which a picture of the page alone would not have.
        SaveShot(window->grab(QRect(page->mapTo(window.get(), QPoint()), page->size())).toImage(),
                 QStringLiteral("PTZ-%1.png").arg(QLatin1String(language)));
        for (const char *caption : {"label_Focus", "label_Zoom", "label_Iris"}) {
            auto *label = child<QLabel>(caption);
            ASSERT_NE(label, nullptr) << caption;
            EXPECT_FALSE(label->text().isEmpty()) << language << ", " << caption;
        }
        // The preset buttons scroll in their own area; everything else shows whole on the page.
        auto *presets = child<QWidget>("groupBox_Preset");
        // Cut gives an empty text when a widget shows whole, so a failure prints what it found.
        // The preset group is left out together with everything inside it.
        for (QWidget *w : page->findChildren<QWidget *>()) {
            if (!presets->isAncestorOf(w)) {
                EXPECT_EQ(captionfit::Cut(page, w), "") << language << ", " << w->objectName().toStdString();
            }
        }
        // The focus row is the model for the other two. Zoom out and iris open must look like
        // focus near, while zoom in and iris close must look like focus far.
        for (const char *minus : {"pushButton_ZoomOut", "pushButton_IrisOpen"})
            EXPECT_EQ(face(minus), face("pushButton_FocusNear")) << minus;
        for (const char *plus : {"pushButton_ZoomIn", "pushButton_IrisClose"})
            EXPECT_EQ(face(plus), face("pushButton_FocusFar")) << plus;
        // Six blank buttons would pass the comparisons above, so the two faces must also differ
        // from each other.
        EXPECT_NE(face("pushButton_FocusNear"), face("pushButton_FocusFar"));
        const QImage up = face("m_pPushButtonUp");
        EXPECT_NE(up, face("m_pPushButtonDown"));
        EXPECT_NE(face("m_pPushButtonLeft"), face("m_pPushButtonRight"));
        // Up and down could differ and one still be blank, so the up button is probed directly: a
        // point inside the face must differ in colour from one near the corner.
        EXPECT_NE(up.pixelColor(31, 25), up.pixelColor(2, 2)) << "a blank face";
        // Hidden again so that the next language starts with a fresh show of the same window.
        window->hide();
        QCoreApplication::removeTranslator(&translator);
    }
    qApp->setStyleSheet(QString());
}

} // namespace
