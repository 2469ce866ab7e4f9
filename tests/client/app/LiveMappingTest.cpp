#include "DemoRecorder.h"
#include "client/app/StreamRequest.h"
#include "client/app/TabMapping.h"
#include "client/devices/VMTreeWidget.h"
#include "client/logs/MessagePresenter.h"
#include "client/screen/QDrawScreen.h"
#include "client/screen/WidgetToolbar.h"
#include "client/settings/FixedText.h"
#include "client/tabs/MainWindowRight.h"
#include "client/tabs/TabPages.h"
#include "client/tabs/TabRecords.h"
#include "client/tabs/VMTabWidget.h"

#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace settings;

namespace {

// Device 0 "Gate": 16 cameras, 2 and 4 switched off. Device 1 "Yard": 4 cameras, never logged in. Tabs: "Live",
// "Single", "Events", "Live 2"; with `crowded`, "Live 2" already shows cameras of 200 devices.
app::ListFileIo files(bool crowded)
{
    app::ListFileIo io = demoFiles(1);
    io.loadDeviceList = [](DeviceGroupLists &lists) {
        GROUPINFO g{};
        TextField::Set(g.szGroupName, 64, QStringLiteral("G"));
        lists.setGroupInfo(g);
        for (const char *name : {"Gate", "Yard"}) {
            DEVICEINFO d{};
            d.wDeviceID = quint16(lists.devices.size());
            TextField::Set(d.szDeviceName, 64, QString::fromLatin1(name));
            TextField::Set(d.szAddress, 64, QStringLiteral("127.0.0.1"));
            d.btModel = DEVICE_SERIES_VELMAR | (name[0] == 'G' ? DeviceInfoBits::kEventView : 0);
            d.wLivePort = 1;
            d.dwEnableCameraMask = name[0] == 'G' ? 0xFFEB : 0xF;
            lists.addDeviceInfo(0, d, 1);
        }
        return true;
    };
    io.loadTabs = [crowded](QList<VMTabInfo> &tabs, const DeviceGroupLists &, const QString &) {
        VMTabInfo live = TabRecords::NewRecord(TAB_TYPE_MULTI_LIVE, QStringLiteral("Live"), {});
        live.Live.Layout = 1;
        VMTabInfo second = TabRecords::NewRecord(TAB_TYPE_MULTI_LIVE, QStringLiteral("Live 2"), {});
        if (crowded)
            for (int d = 100; d < 300; ++d)
                second.Live.TileIndex[d][0] = 0;
        tabs = {live, TabRecords::NewRecord(TAB_TYPE_SINGLE_LIVE, QStringLiteral("Single"), {}),
                TabRecords::NewRecord(TAB_TYPE_EVENT_VIEW, QStringLiteral("Events"), {}), second};
        return true;
    };
    return io;
}

// Device 0 logged in with the login information a 16-camera recorder reports, camera 5 with PTZ.
void logInGate(MainWindow &window)
{
    DEVICEINFO d{};
    ASSERT_TRUE(window.GetDeviceInfo(0, &d));
    d.btState = quint8(2 << DeviceInfoBits::kLiveStateShift);
    d.stSystemInfo.btCameraCount = 16;
    d.stSystemInfo.dwCameraMask = 0xFFFF;
    d.stSystemInfo.dwUserRights = ::USER_PERMISSION_REMOTE_PTZ;
    for (int c = 0; c < 16; ++c)
        qstrcpy(d.stSystemInfo.astCamera[c].szTitle, QByteArray("CAM") + QByteArray::number(c + 1));
    d.stSystemInfo.astCamera[5].btPTZ = 1;
    d.stSystemInfo.dwVideoLossMask = 0;
    window.SetDeviceInfo(0, &d);
}

struct LiveMapping : ::testing::Test
{
    ScriptedMessages messages;
    std::unique_ptr<MainWindow> window;

    void open(bool crowded = false)
    {
        window = std::make_unique<MainWindow>(nullptr, files(crowded));
        ASSERT_TRUE(window->IsInitOK());
        ASSERT_TRUE(logIn(*window));
        logInGate(*window);
    }
    const VMTabInfoLive &live(int tab) const { return window->TabInfoList()[tab].Live; }
    // (tile -> camera) of one device on a tab, -1 for tiles without it.
    QList<int> cameras(int tab, quint16 device, int from, int to) const
    {
        QList<int> out;
        for (int t = from; t <= to; ++t)
            out << (live(tab).Cameo[t].DeviceID == device ? live(tab).Cameo[t].CameraID : -1);
        return out;
    }
    QStringList menu(int tab, int tile)
    {
        const std::unique_ptr<QMenu> m = window->BuildCameoMenu(tab, tile);
        QStringList out;
        for (const QAction *a : m ? m->actions() : QList<QAction *>())
            out << (a->isSeparator() ? QStringLiteral("-")
                                     : a->text() + (a->isEnabled() ? "" : " (off)") + (a->isChecked() ? " *" : ""));
        return out;
    }
};

TEST_F(LiveMapping, DropsFillTilesByTheRules)
{
    open();
    // A whole device on tile 56: cameras 0-7 are tried, the switched-off ones use no tile.
    window->OnLiveRequestTabMappingDevice(0, 0, 56);
    EXPECT_EQ(cameras(0, 0, 56, 63), QList<int>({0, 1, 3, 5, 6, 7, -1, -1}));
    EXPECT_EQ(live(0).TileIndex[0][3], 58);
    EXPECT_EQ(fixedText(live(0).Cameo[58].CameraName), "CAM4");

    // A camera dropped elsewhere leaves its old tile; a switched-off camera is ignored.
    window->OnLiveRequestTabMappingCamera(0, 0, 3, 5);
    EXPECT_EQ(live(0).TileIndex[0][3], 5);
    EXPECT_EQ(live(0).Cameo[58].DeviceID, kNoDevice);
    window->OnLiveRequestTabMappingCamera(0, 0, 2, 6);
    EXPECT_EQ(live(0).Cameo[6].DeviceID, kNoDevice);

    // A device that is not logged in changes nothing: the tile keeps its camera and its name on screen.
    auto *page = window->livePage(0);
    window->OnLiveRequestTabMappingCamera(0, 1, 0, 5);
    EXPECT_EQ(live(0).Cameo[5].DeviceID, 0);
    EXPECT_EQ(page->Screen()->Model().GetTileCameraName(5), "CAM4");
    EXPECT_EQ(page->GetLiveTabInfo()->TileIndex[0][3], 5);

    // The single view fills from tile 0 whatever tile took the drop.
    window->OnLiveRequestTabMappingDevice(1, 0, 9);
    EXPECT_EQ(cameras(1, 0, 0, 5), QList<int>({0, 1, 3, 5, 6, 7}));

    // Unmap All keeps layout and page and empties every tile.
    window->OnRequestTabInit(0);
    EXPECT_EQ(live(0).Layout, 1);
    EXPECT_EQ(live(0).TileIndex[0][3], kNoTile);
    EXPECT_FALSE(window->livePage(0)->GetLiveTabInfo()->isMapped(5));

    // Out-of-table ids from a drop are refused.
    window->OnLiveRequestTabMappingCamera(0, 1024, 0, 1);
    window->OnLiveRequestTabMappingCamera(0, 0, 16, 1);
    EXPECT_EQ(live(0).Cameo[1].DeviceID, kNoDevice);
}

TEST_F(LiveMapping, TwoHundredDevicesAreTheLimit)
{
    open(true);
    window->OnLiveRequestTabMappingCamera(0, 0, 0, 0);
    EXPECT_EQ(live(0).Cameo[0].DeviceID, kNoDevice);
    EXPECT_EQ(messages.messages(), QStringList({"It has exceeded the number of mapping equipment."}));
}

TEST_F(LiveMapping, TileMenuByStateAndRights)
{
    open();
    window->OnLiveRequestTabMappingCamera(0, 0, 5, 0);
    window->OnLiveRequestTabMappingCamera(0, 0, 1, 1);
    EXPECT_EQ(menu(0, 3), QStringList({"Full Screen"}));
    EXPECT_EQ(menu(0, 1), QStringList({"Full Screen", "Unmap Camera", "Freeze Screen", "-", "Connect (off)",
                                       "Disconnect", "-", "Save Image", "Save AVI"}));
    // A PTZ camera in 1x1 with zoom 2: zoom entries, ScreenPTZ enabled for both rights.
    auto *page = window->livePage(0);
    page->ChangeLayout(0, true, 0);
    page->Screen()->Model().BeginPaint(QSize(400, 300));
    page->SetZoomMode(2);
    const QStringList single = menu(0, 0);
    EXPECT_TRUE(single.contains("Zoom mode x 2 *")) << single.join('|').toStdString();
    EXPECT_EQ(single.last(), "ScreenPTZ");

    // The device's own user without the PTZ right: the entry is there, but off.
    DEVICEINFO d{};
    window->GetDeviceInfo(0, &d);
    d.stSystemInfo.dwUserRights = 0;
    window->SetDeviceInfo(0, &d);
    EXPECT_EQ(menu(0, 0).last(), "ScreenPTZ (off)");

    // Not logged in: Connect on, Disconnect off, nothing else.
    d.btState = 0;
    window->SetDeviceInfo(0, &d);
    EXPECT_EQ(menu(0, 1), QStringList({"Full Screen", "Unmap Camera", "-", "Connect", "Disconnect (off)"}));
}

TEST_F(LiveMapping, UnmapCameraActsOnTheClickedTab)
{
    open();
    window->OnLiveRequestTabMappingCamera(0, 0, 3, 2);
    window->OnLiveRequestTabMappingCamera(3, 0, 3, 7);
    const std::unique_ptr<QMenu> m = window->BuildCameoMenu(3, 7);
    ASSERT_TRUE(m);
    m->actions().at(1)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(live(3).TileIndex[0][3], kNoTile);
    EXPECT_EQ(live(0).TileIndex[0][3], 2);
}

TEST_F(LiveMapping, EventViewSearchActionsCarryTabAndTile)
{
    open();
    auto *page = qobject_cast<WidgetTabEventView *>(window->livePage(2));
    ASSERT_NE(page, nullptr);
    MOTION_STATUS_HEADER h;
    h.dwChannelMask = 1u << 6;
    page->SetMotionStatus(0, h);
    QCoreApplication::processEvents();
    ASSERT_EQ(live(2).TileIndex[0][6], 0);
    const quint32 px[4] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
    page->SetTileImage(page->GetLayout(), 0, 2, 2, reinterpret_cast<const uchar *>(px), 2, 2, 5000, 0, false);
    const std::unique_ptr<QMenu> m = window->BuildCameoMenu(2, 0);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->actions().size(), 5);
    EXPECT_EQ(m->actions().at(3)->data().toInt(), 2 * 65536);
    m->actions().at(3)->trigger(); // "Search 20 seconds ago"
    EXPECT_EQ(window->LastSearchRequest().device, 0);
    EXPECT_EQ(window->LastSearchRequest().time, 4980u);
}

// The nine bytes of a camera's entry from its valid flag on (valid, left, top, right, bottom, colour) reach the
// tile that shows the camera when its recorder logs in, and the screen paints them as the camera's mask.
TEST_F(LiveMapping, TheCameraAttributeBlockAtLoginMasksItsTile)
{
    open();
    window->resize(1200, 800);
    window->show();
    window->OnLiveRequestTabMappingCamera(0, 0, 1, 0);
    window->OnLiveRequestTabMappingCamera(0, 0, 0, 1);
    DEVICEINFO d{};
    ASSERT_TRUE(window->GetDeviceInfo(0, &d));
    SYSTEMINFO_HEADER info = d.stSystemInfo;
    SYSTEMINFO_CAMERA_ENTRY &camera = info.astCamera[1];
    camera.btStatusValid = 1;
    const quint8 edges[4] = {10, 20, 60, 70};
    std::copy_n(edges, 4, camera.abtStatus);
    const quint8 green[4] = {0x00, 0xFF, 0x00, 0x00}; // 0x0000FF00, little-endian
    std::copy_n(green, 4, camera.abtReserved2);
    window->OnLiveLogInInfoEvent(0, &info);

    QDrawScreen *screen = window->livePage(0)->Screen();
    const QImage shot = screen->grabFramebuffer();
    ASSERT_FALSE(shot.isNull());
    const auto at = [&](int tile, int x, int y) {
        const QRect r = screen->GetTileRect(tile);
        return QColor(shot.pixel(r.left() + r.width() * x / 100, r.top() + r.height() * y / 100));
    };
    EXPECT_EQ(at(0, 35, 45), QColor(0, 255, 0)) << "inside the mask of camera 1";
    EXPECT_NE(at(0, 80, 45), QColor(0, 255, 0)) << "right of it";
    EXPECT_NE(at(0, 35, 85), QColor(0, 255, 0)) << "below it";
    EXPECT_NE(at(1, 35, 45), QColor(0, 255, 0)) << "camera 0 reported no mask";
}

TEST_F(LiveMapping, TheSingleViewFollowsTheTreeAndLeavesWithTheTab)
{
    open();
    window->GetTreeWidget()->sl_RequestSelectDevice(0);
    VMTabWidget *tabs = window->GetMainWindowRight()->GetTabWidget();
    tabs->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->CurrentTab(), 1);
    EXPECT_EQ(cameras(1, 0, 0, 6), QList<int>({0, 1, -1, 3, -1, 5, 6})); // camera n on tile n, switched-off ones not
    auto *single = qobject_cast<WidgetTabLiveSingle *>(window->livePage(1));
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->ChannelCount(), 16);
    // Leaving the tab takes the device's cameras off again.
    tabs->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(cameras(1, 0, 0, 3), QList<int>({-1, -1, -1, -1}));
}

TEST_F(LiveMapping, ConnectAllAsksAndTakesOnlyDevicesSomethingShows)
{
    open();
    DEVICEINFO d{};
    window->GetDeviceInfo(0, &d);
    d.btState = 0;
    window->SetDeviceInfo(0, &d);
    QSignalSpy connects(window.get(), &MainWindow::sig_RequestDeviceConnect);
    auto *connectAll = window->GetMainWindowRight()->GetToolbar()->GetBtnConnectAll();
    ScriptedMessages answers({{0, false}, {1, true}});
    const auto click = [&] {
        connectAll->click();
        QCoreApplication::processEvents();
    };
    click(); // cancelled
    EXPECT_EQ(connects.count(), 0);
    click(); // OK with "Do not display again"
    ASSERT_EQ(connects.count(), 1); // the event-view device; the other one is mapped nowhere
    EXPECT_EQ(connects.at(0).at(0).toInt(), 0);
    click(); // no notice any more
    EXPECT_EQ(answers.shown().size(), 2);
    EXPECT_EQ(answers.shown().at(1).checkBoxText, "Do not display again");
}

TEST(StreamRequestRule, VisibleMappedAndRecordedCamerasInTheRightStream)
{
    VMTabInfoLive page = TabRecords::NewRecord(TAB_TYPE_MULTI_LIVE, QStringLiteral("L"), {}).Live;
    for (auto [camera, tile] : {std::pair{0, 3}, std::pair{1, 18}, std::pair{2, 20}}) {
        page.Cameo[tile].DeviceID = 7;
        page.Cameo[tile].CameraID = quint8(camera);
        page.TileIndex[7][camera] = quint8(tile);
    }
    DEVICEINFO d{};
    d.wDeviceID = 7;
    d.btState = quint8(2 << DeviceInfoBits::kLiveStateShift);
    d.stSystemInfo.btCameraCount = 16;
    d.pNetworkHandle = reinterpret_cast<QClientSocket *>(&d); // only tested for presence
    struct Case { int dual; int layout; int first; quint32 mapped; quint32 recorded; bool send; bool second; quint32 mask; };
    const Case cases[] = {
        {0, 3, 16, 0b111, 0, true, true, 0b110},       // 4x4, tiles 16-31: cameras of tiles 18 and 20
        {0, 3, 16, 0b111, 0b1000, true, true, 0b1110}, // plus a camera being recorded
        {0, 1, 0, 0b111, 0, true, false, 0b001},       // 2x2: main stream
        {1, 1, 0, 0b111, 0, true, true, 0b001},        // Network: always the second stream
        {2, 6, 0, 0b111, 0, true, false, 0b111},       // Main: always the main stream
        {3, 6, 0, 0b111, 0, true, false, 0b111},       // 3 reads as Main
        {0, 3, 16, 0, 0b1000, false, false, 0},        // mapped nowhere: nothing is sent
    };
    for (const Case &c : cases) {
        d.btModel = quint8(DEVICE_SERIES_VELMAR | (c.dual << DeviceInfoBits::kDualStreamShift));
        app::StreamRequest::Page shown{TAB_TYPE_MULTI_LIVE, &page, c.layout, c.first, nullptr};
        const auto r = app::StreamRequest::Compute(d, c.mapped, shown, c.recorded);
        EXPECT_EQ(r.send, c.send) << c.dual << " " << c.layout;
        EXPECT_EQ(r.secondStream, c.second) << c.dual << " " << c.layout;
        EXPECT_EQ(r.mask, c.mask) << c.dual << " " << c.layout;
    }
    // A device that is not logged in gets an empty request on the page path.
    d.btState = 0;
    d.btModel = DEVICE_SERIES_VELMAR;
    const auto r = app::StreamRequest::Compute(d, 0b111, {TAB_TYPE_MULTI_LIVE, &page, 6, 0, nullptr}, 0b1000);
    EXPECT_TRUE(r.send);
    EXPECT_EQ(r.mask, 0u);

    // On an E-map: fixed popups always, event popups while their camera moves, "no popup" never.
    VMTabInfoEMap map = TabRecords::NewRecord(TAB_TYPE_EMAP, QStringLiteral("M"), {}).EMap;
    for (qint32 popup : {0, 1, 2, 0}) {
        VMEMapItemInfo it;
        it.Kind = VMEMapItemInfo::Camera;
        it.DeviceID = 7;
        it.Channel = quint8(map.ItemCount);
        it.PopupType = popup;
        map.CameraIndex[7][it.Channel] = map.ItemCount;
        map.Items[map.ItemCount++] = it;
    }
    d.dwMotionMask = 0b0111; // cameras 0-2 move, camera 3 does not
    const auto e = app::StreamRequest::Compute(d, 0b1111, {TAB_TYPE_EMAP, nullptr, 0, 0, &map}, 0);
    EXPECT_EQ(e.mask, 0b0011u);
}

} // namespace
