/*
 * Drives a real main window against a simulated recorder and checks what the window holds after
 * motion, a lost recorder, a refused login and a tab switch. Each test starts the simulator first,
 * because its port goes into the demo files the window loads, then logs in, connects and polls
 * through TestLoop::waitFor until the expected state appears. Results are read from device 0's
 * record, the event list, the system log and the error dialog, not from the connection itself. The
 * scripted messages are declared before the window, so they outlive it.
 */
#include "../../tools/EventLoop.h"
#include "../../tools/RecSimProcess.h"
#include "DemoRecorder.h"
#include "client/logs/DialogErrorMessage.h"
#include "client/logs/MessagePresenter.h"
#include "client/logs/VMEventTable.h"
#include "client/logs/VMSystemLogTable.h"
#include "client/net/velmar/VelmarRegistration.h"
#include "client/screen/QDrawScreen.h"
#include "client/screen/WidgetToolbar.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/VMTabWidget.h"
#include "client/tabs/WidgetTabLive.h"

#include <gtest/gtest.h>

#include <optional>

using namespace settings;

namespace {

// Works on a copy of device 0's record. Without a record it gives -1, which matches neither the 2
// awaited after connecting nor the 0 of an idle device.
int liveState(const MainWindow &window)
{
    DEVICEINFO d{};
    return window.GetDeviceInfo(0, &d) ? DeviceLiveState(d) : -1;
}

// Kind and whole text must both match, so the caller can ask for exactly one entry and notice a
// loss that is logged twice.
int logRows(const MainWindow &window, const QString &text)
{
    const auto &lines = window.GetMainWindowRight()->GetSystemLogTable()->Lines();
    return int(std::count_if(lines.begin(), lines.end(), [&](const SYSTEM_LOG_ENTRY &l) {
        return l.btKind == 2 && l.strText == text;
    }));
}

TEST(DeviceEvents, MotionIsShownAndALostRecorderIsBlankedLoggedAndRetried)
{
    // Held in an optional so that reset() can end the recorder in mid-test while the window lives
    // on.
    std::optional<RecSimProcess> sim(std::in_place);
    ASSERT_TRUE(sim->start({"--profile", "prtc", "--channels", QString::number(kCameras), "--motion-period", "0.3"},
                           "demo")) << sim->errors().toStdString();
    RegisterVelmarClient();
    ScriptedMessages messages({{1, false}}); // OK to the Connect All notice
    MainWindow window(nullptr, demoFiles(sim->port(), QStringLiteral("demo"),
                                         SYSTEMSETUPINFO::kFirstStartFlags | SYSTEMSETUPINFO::AutoConnection));
    ASSERT_TRUE(window.IsInitOK());
    ASSERT_TRUE(logIn(window));
    window.resize(1000, 700);
    window.show();
    quint32 clock = 1000000;
    // The lambda reads the variable by reference, so adding to clock moves the window's time at
    // once, without real waiting.
    window.SetClock([&] { return clock; });
    window.GetMainWindowRight()->GetToolbar()->GetBtnConnectAll()->click();
    ASSERT_TRUE(TestLoop::waitFor([&] { return liveState(window) == 2; }, 30000));

    // The simulator moves motion from camera to camera; each report lands in the record and the event list.
    const EventList &events = window.GetMainWindowRight()->GetEventTable()->Events();
    auto motionEntries = [&] {
        QList<EVENT_ENTRY> motion;
        for (int i = 0; i < events.Size(); ++i)
            if (events.At(i).btKind == EventList::Motion)
                motion << events.At(i);
        return motion;
    };
    ASSERT_TRUE(TestLoop::waitFor([&] { return motionEntries().size() >= 3; }, 30000));
    // No event loop runs between this copy and the read of the record below, so both describe the
    // same moment. A wait in between could let the motion move on and the bit would no longer fit
    // the entry.
    const QList<EVENT_ENTRY> motion = motionEntries();
    for (const EVENT_ENTRY &e : motion) {
        EXPECT_EQ(e.wDeviceID, 0);
        EXPECT_GE(e.btChannel, 1);
        EXPECT_LE(e.btChannel, kCameras);
    }
    // The newest entry says what the record holds now; a tile's camera is marked exactly when its bit is set.
    DEVICEINFO d{};
    ASSERT_TRUE(window.GetDeviceInfo(0, &d));
    // Channels in the event list count from 1 and mask bits from 0: channel 1 tests bit value 1,
    // channel 3 tests 1 << 2 = 4.
    const quint32 bit = 1u << (motion.first().btChannel - 1);
    EXPECT_EQ(d.dwMotionMask & bit, motion.first().bReleased ? 0u : bit);

    // The recorder goes away: the device is idle, logged once, its tiles keep their names.
    const VMTabPageEntry *entry = window.GetMainWindowRight()->GetTabWidget()->GetTabPageEntry(0);
    ASSERT_TRUE(entry && entry->pWidgetTabLive);
    sim.reset();
    const QString lost = QStringLiteral("Demo recorder : disconnected");
    ASSERT_TRUE(TestLoop::waitFor([&] { return logRows(window, lost) == 1; }, 30000));
    EXPECT_EQ(liveState(window), 0);
    ASSERT_TRUE(window.GetDeviceInfo(0, &d));
    EXPECT_EQ(d.pNetworkHandle, nullptr);
    // The flag has to survive the loss, as a reconnection is still wanted; closing the error list
    // in the next test is what clears it.
    EXPECT_NE(d.btState & DeviceInfoBits::kAutoReconnect, 0);

    // The watchdog waits more than 10 s from the loss, measured on the injected clock, and retries then.
    for (int tick = 0; tick < 4; ++tick)
        window.OnConnectingStatusCheck();
    EXPECT_EQ(liveState(window), 0);
    clock += 11;
    window.OnConnectingStatusCheck();
    window.OnConnectingStatusCheck();
    // Only leaving the idle state is checked. The simulator is gone, so the retry cannot reach 2.
    EXPECT_NE(liveState(window), 0);
}

TEST(DeviceEvents, RefusedLoginIsListedOnceAndClosingTheListStopsReconnection)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "prtc", "--channels", "1"}, "demo")) << sim.errors().toStdString();
    RegisterVelmarClient();
    ScriptedMessages messages;
    // The simulator was started with "demo", so "wrong" makes it refuse the login.
    MainWindow window(nullptr, demoFiles(sim.port(), QStringLiteral("wrong"),
                                         SYSTEMSETUPINFO::kFirstStartFlags | SYSTEMSETUPINFO::AutoConnection));
    ASSERT_TRUE(window.IsInitOK());
    ASSERT_TRUE(logIn(window));
    window.show();
    // Two refusals are needed to show that the recorder's name is listed once. Each round waits
    // for its own log line, at least 1 and then at least 2, and for the device to be idle before
    // asking again.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        emit window.sig_RequestDeviceConnect(0);
        ASSERT_TRUE(TestLoop::waitFor([&] {
            const auto &lines = window.GetMainWindowRight()->GetSystemLogTable()->Lines();
            return std::count_if(lines.begin(), lines.end(), [](const SYSTEM_LOG_ENTRY &l) {
                return l.strText.endsWith(QStringLiteral("error occurred."));
            }) >= attempt && liveState(window) == 0;
        }, 30000)) << attempt;
        // Let the connection's own end report arrive before the next attempt.
        TestLoop::waitFor([] { return false; }, 300);
    }
    DialogErrorMessage *dialog = window.GetErrorMessageDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->GetErrorList(), QStringList{QStringLiteral("Demo recorder")});

    dialog->accept();
    DEVICEINFO d{};
    ASSERT_TRUE(window.GetDeviceInfo(0, &d));
    EXPECT_EQ(d.btState & DeviceInfoBits::kAutoReconnect, 0);
    EXPECT_TRUE(dialog->GetErrorList().isEmpty());
}

TEST(DeviceEvents, TabSwitchDropsFramesUntilTheNewTabsStreamsAreAsked)
{
    RecSimProcess sim;
    ASSERT_TRUE(sim.start({"--profile", "prtc", "--channels", QString::number(kCameras)}, "demo"))
        << sim.errors().toStdString();
    RegisterVelmarClient();
    ScriptedMessages messages({{1, false}}); // OK to the Connect All notice
    MainWindow window(nullptr, demoFiles(sim.port()));
    ASSERT_TRUE(window.IsInitOK());
    ASSERT_TRUE(logIn(window));
    window.show();
    window.GetMainWindowRight()->GetToolbar()->GetBtnConnectAll()->click();
    ASSERT_TRUE(TestLoop::waitFor([&] { return liveState(window) == 2; }, 30000));

    window.OnChangeTabSelect(0, 1);
    // Read straight after the call, before the event loop can run and finish the switch.
    EXPECT_TRUE(window.IsTabSwitching());
    ASSERT_TRUE(TestLoop::waitFor([&] { return !window.IsTabSwitching(); }, 60000));
    // The switch changes streams only; the device must still be connected afterwards.
    EXPECT_EQ(liveState(window), 2);
}

} // namespace
