#include "../../tools/EventLoop.h"
#include "../../tools/RecSimProcess.h"
#include "DemoRecorder.h"
#include "client/logs/MessagePresenter.h"
#include "client/net/velmar/VelmarRegistration.h"
#include "client/screen/QDrawScreen.h"
#include "client/screen/WidgetToolbar.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/TabPages.h"
#include "client/tabs/TabRecords.h"
#include "client/tabs/VMTabWidget.h"

#include <QPointer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace settings;

// Under ThreadSanitizer: the display connection already runs a thread when the simulators are started, and
// their fork goes straight to exec, so the sanitizer's refusal to go on after such a fork does not apply.
extern "C" const char *__tsan_default_options()
{
    return "die_after_fork=0";
}

namespace {

// Two recorders: "Live" shows four cameras of each, "Live 2" the cameras of the second one only.
app::ListFileIo twoRecorders(quint16 port0, quint16 port1)
{
    app::ListFileIo io = demoFiles(port0);
    io.loadDeviceList = [port0, port1](DeviceGroupLists &lists) {
        GROUPINFO g{};
        TextField::Set(g.szGroupName, 64, QStringLiteral("Demo"));
        lists.setGroupInfo(g);
        for (quint16 port : {port0, port1}) {
            DEVICEINFO d{};
            d.wDeviceID = quint16(lists.devices.size());
            TextField::Set(d.szDeviceName, 64, QStringLiteral("Recorder %1").arg(port));
            TextField::Set(d.szAddress, 64, QStringLiteral("127.0.0.1"));
            TextField::Set(d.szUser, 32, QStringLiteral("admin"));
            TextField::Set(d.szPassword, 36, QStringLiteral("demo"));
            d.btModel = DEVICE_SERIES_VELMAR;
            d.wLivePort = port;
            d.dwEnableCameraMask = 0xF;
            lists.addDeviceInfo(0, d, 1);
        }
        return true;
    };
    io.loadTabs = [](QList<VMTabInfo> &tabs, const DeviceGroupLists &, const QString &) {
        VMTabInfo live = TabRecords::NewRecord(TAB_TYPE_MULTI_LIVE, QStringLiteral("Live"), {});
        VMTabInfo second = TabRecords::NewRecord(TAB_TYPE_MULTI_LIVE, QStringLiteral("Live 2"), {});
        live.Live.Layout = 2;
        second.Live.Layout = 1;
        for (int c = 0; c < kCameras; ++c) {
            for (quint16 device : {0, 1}) {
                const int tile = device * kCameras + c;
                live.Live.Cameo[tile].DeviceID = device;
                live.Live.Cameo[tile].CameraID = quint8(c);
                live.Live.TileIndex[device][c] = quint8(tile);
            }
            second.Live.Cameo[c].DeviceID = 1;
            second.Live.Cameo[c].CameraID = quint8(c);
            second.Live.TileIndex[1][c] = quint8(c);
        }
        tabs = {live, second};
        return true;
    };
    return io;
}

int shownTiles(WidgetTabLive *page, int count)
{
    int shown = 0;
    for (int t = 0; t < count; ++t)
        shown += page->GetTileImage(t).isNull() ? 0 : 1;
    return shown;
}

// Two recorders streaming on their clients' threads into the first of two tabs of a shown window.
struct TwoRecorderWindow
{
    RecSimProcess sim0;
    RecSimProcess sim1;
    ScriptedMessages messages{{{1, false}}}; // OK to the Connect All notice
    std::unique_ptr<MainWindow> window;
    VMTabWidget *tabs = nullptr;
    WidgetTabLive *first = nullptr;
    WidgetTabLive *second = nullptr;

    ::testing::AssertionResult start()
    {
        const QStringList args{"--profile", "prtc", "--channels", QString::number(kCameras)};
        if (!sim0.start(args, "demo") || !sim1.start(args, "demo"))
            return ::testing::AssertionFailure() << (sim0.errors() + sim1.errors()).toStdString();
        RegisterVelmarClient();
        window = std::make_unique<MainWindow>(nullptr, twoRecorders(sim0.port(), sim1.port()));
        if (!window->IsInitOK() || !logIn(*window))
            return ::testing::AssertionFailure() << "the window did not start";
        window->resize(1000, 700);
        window->show();
        tabs = window->GetMainWindowRight()->GetTabWidget();
        first = tabs->GetTabPageEntry(0)->pWidgetTabLive;
        second = tabs->GetTabPageEntry(1)->pWidgetTabLive;
        if (!first || !second)
            return ::testing::AssertionFailure() << "the tabs are not live pages";
        window->GetMainWindowRight()->GetToolbar()->GetBtnConnectAll()->click();
        if (!TestLoop::waitFor([&] { return shownTiles(first, 2 * kCameras) == 2 * kCameras; }, 30000))
            return ::testing::AssertionFailure() << "the first tab never showed every camera";
        return ::testing::AssertionSuccess();
    }

    void stop()
    {
        window->GetMainWindowRight()->GetToolbar()->GetBtnDisconnectAll()->click();
        TestLoop::waitFor([] { return false; }, 300);
    }
};

// Both recorders stream on their clients' threads while the GUI thread switches tabs back and forth: the
// threads route every frame by whole snapshots of the shown page, and each switch stops the old page's
// sequence and asks for the new page's streams.
TEST(TabSwitchStreaming, TwoRecordersWhileTabsSwitch)
{
    TwoRecorderWindow w;
    ASSERT_TRUE(w.start());
    MainWindow &window = *w.window;
    EXPECT_EQ(window.RequestedChannelCount(), 2 * kCameras);

    for (int round = 0; round < 40; ++round) {
        if (round % 2 == 0) {
            w.first->ToggleSequence();
            ASSERT_TRUE(w.first->IsSequence());
        }
        w.tabs->setCurrentIndex(1);
        TestLoop::waitFor([&] { return !window.IsTabSwitching(); }, 5000);
        EXPECT_FALSE(w.first->IsSequence());
        EXPECT_EQ(window.CurrentTab(), 1);
        EXPECT_EQ(window.RequestedChannelCount(), kCameras); // only the second recorder's cameras are shown
        w.tabs->setCurrentIndex(0);
        TestLoop::waitFor([&] { return !window.IsTabSwitching(); }, 5000);
        EXPECT_EQ(window.RequestedChannelCount(), 2 * kCameras);
    }
    // The pages keep filling after the last switch.
    w.first->ClearAllTileImages();
    EXPECT_TRUE(TestLoop::waitFor([&] { return shownTiles(w.first, 2 * kCameras) == 2 * kCameras; }, 30000));
    w.stop();
}

// The shown tab is deleted while both recorders' frames are being drawn into it on their clients' threads:
// the page goes only once no thread can reach it, the next tab takes over the streams, and a tab added
// afterwards gets its page a moment later.
TEST(TabSwitchStreaming, ShownTabDeletedWhileFramesArrive)
{
    TwoRecorderWindow w;
    ASSERT_TRUE(w.start());
    MainWindow &window = *w.window;
    const QPointer<WidgetTabLive> first = w.first;

    emit w.tabs->sig_RequestDeleteTab(0);
    ASSERT_EQ(window.TabInfoList().size(), 1);
    EXPECT_EQ(TabRecords::Name(window.TabInfoList()[0]), QStringLiteral("Live 2"));
    // The page goes at once, as the event loop would do it next, before the new tab's streams are asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(TestLoop::waitFor([&] { return !window.IsTabSwitching(); }, 60000));
    EXPECT_EQ(w.tabs->GetTabPageEntry(0)->pWidgetTabLive, w.second);
    EXPECT_EQ(window.CurrentTab(), 0);
    EXPECT_EQ(window.RequestedChannelCount(), kCameras);
    EXPECT_TRUE(TestLoop::waitFor([&] { return shownTiles(w.second, kCameras) == kCameras; }, 30000));

    emit w.tabs->sig_RequestAddTab(TabRecords::NewRecord(TAB_TYPE_MULTI_LIVE, QStringLiteral("Live 3"), {}));
    EXPECT_EQ(window.TabInfoList().size(), 2);
    EXPECT_TRUE(TestLoop::waitFor([&] { return w.tabs->GetTabPageEntry(1) != nullptr; }, 60000));
    w.stop();
}

} // namespace
