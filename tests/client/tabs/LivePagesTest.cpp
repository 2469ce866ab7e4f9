/*
 * Drives the multi, single and event-view live pages through their public calls and checks the
 * page state and the signals they send. A layout change stays pending until the screen paints, so
 * the tests call paint between a switch and the check of its first tile. Requests leave the pages
 * as signals, which spies count. The event-view tests share a device list with the page and move
 * its clock by hand; status calls place cameras on tiles, and CheckEvents later takes them off or
 * renews them.
 */
#include "client/screen/QDrawScreen.h"
#include "client/screen/ScreenEvent.h"
#include "client/tabs/TabPages.h"
#include "client/tabs/TabRecords.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace settings;

namespace {

// Applies the layout change a screen keeps pending until it paints.
void paint(WidgetTabLive &page)
{
    // BeginPaint is called on the model directly, so the page need not be visible and no paint
    // event has to arrive.
    page.Screen()->Model().BeginPaint(QSize(800, 600));
}

// Writes both directions of a mapping, which must agree: map(live, 9, 3, 1) makes tile 9 name
// camera 1 of device 3 and makes TileIndex[3][1] give 9.
void map(VMTabInfoLive &live, int tile, quint16 device, int camera)
{
    live.Cameo[tile].DeviceID = device;
    live.Cameo[tile].CameraID = quint8(camera);
    live.TileIndex[device][camera] = quint8(tile);
}

// The layout is an index, not a side length: 1 is 2x2, 2 is 3x3 and 4 is 5x5, but 6 is 8x8.
VMTabInfoLive emptyLive(int layout)
{
    VMTabInfoLive live = TabRecords::NewRecord(TAB_TYPE_MULTI_LIVE, QStringLiteral("L"), {}).Live;
    live.Layout = layout;
    return live;
}

QStringList texts(const QMenu &menu)
{
    QStringList out;
    for (const QAction *a : menu.actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

TEST(LivePages, NewPagesStartEmptyWithTheirButtons)
{
    WidgetTabLive multi;
    multi.InitializeTab(QStringLiteral("Live"), TabRecords::NewRecord(TAB_TYPE_MULTI_LIVE, "Live", {}).Live, 640, 480);
    EXPECT_EQ(multi.objectName(), "WidgetTabLive");
    EXPECT_EQ(multi.GetLayout(), 6);
    EXPECT_FALSE(multi.SequenceButton()->isEnabled()); // 8x8 has one page
    ASSERT_NE(multi.LayoutButton(6), nullptr);
    EXPECT_EQ(multi.LayoutButton(6)->objectName(), "m_pBtnLayout8X8");
    EXPECT_EQ(multi.LayoutButton(2)->objectName(), "m_pBtnLayout3X3");
    EXPECT_FALSE(multi.GetLiveTabInfo()->isMapped(0));

    WidgetTabLiveSingle single;
    single.InitializeTab(QStringLiteral("S"), TabRecords::NewRecord(TAB_TYPE_SINGLE_LIVE, "S", {}).Live, 640, 480);
    EXPECT_EQ(single.objectName(), "WidgetTabLiveSingle");
    // Layout 3 is 4x4, which shows all 16 channels on one page, so the sequence button has nothing
    // to cycle.
    EXPECT_EQ(single.GetLayout(), 3);
    EXPECT_EQ(single.ChannelCount(), 16);
    // The single page has buttons for layouts 0 to 3 only, so callers must expect null above that.
    EXPECT_EQ(single.LayoutButton(4), nullptr);
    EXPECT_FALSE(single.SequenceButton()->isEnabled());

    WidgetTabEventView event;
    QList<DEVICEINFO> devices;
    event.InitializeTab(QStringLiteral("E"), TabRecords::NewRecord(TAB_TYPE_EVENT_VIEW, "E", {}).Live, &devices, 640,
                        480);
    EXPECT_EQ(event.objectName(), "WidgetTabEventView");
    // An event-view page has no sequence button at all, not merely a disabled one.
    EXPECT_EQ(event.SequenceButton(), nullptr);
    EXPECT_EQ(event.GetLayout(), 6);
}

TEST(LivePages, LayoutButtonsPageAndKeepTheSelectedTile)
{
    WidgetTabLive page;
    page.InitializeTab(QStringLiteral("L"), emptyLive(0), 640, 480);
    page.SetLiveAuthority(true);
    page.Screen()->SetSelectedTile(10);
    page.SwitchLayout(2, false); // 3x3: tile 10 is on page 1
    paint(page);
    EXPECT_EQ(page.GetLayout(), 2);
    EXPECT_EQ(page.GetPageFirstTile(), 9);
    EXPECT_EQ(page.GetSelectedTile(), 10);
    EXPECT_TRUE(page.SequenceButton()->isEnabled());

    // The button of the layout on show turns its pages, wrapping after the last.
    struct Case { int layout; int presses; int firstTile; };
    // With 64 tiles, 2x2 has 16 pages: one press shows tile 4 and sixteen presses return to 0. 8x8
    // has a single page, so a press stays at 0. 5x5 has three pages, starting at 0, 25 and 50, so
    // the third press wraps.
    for (const Case c : {Case{1, 1, 4}, Case{1, 16, 0}, Case{6, 1, 0}, Case{4, 3, 0}}) {
        page.SwitchLayout(c.layout, false);
        paint(page);
        // Puts the page back on its first tile before the presses are counted. In the second case
        // layout 1 is already on show, so the SwitchLayout above has turned a page.
        page.ChangeLayout(c.layout, true, 0);
        paint(page);
        for (int i = 0; i < c.presses; ++i) {
            page.SwitchLayout(c.layout, false);
            paint(page);
        }
        EXPECT_EQ(page.GetPageFirstTile(), c.firstTile) << c.layout << " x" << c.presses;
    }
    EXPECT_TRUE(page.SequenceButton()->isEnabled()); // 5x5 has pages to cycle
}

TEST(LivePages, SequenceVisitsOnlyMappedPages)
{
    WidgetTabLive page;
    VMTabInfoLive live = emptyLive(1);
    // In 2x2, tile 0 lies on page 0 (tiles 0 to 3) and tile 9 on page 2 (tiles 8 to 11).
    map(live, 0, 3, 0);
    map(live, 9, 3, 1);
    page.InitializeTab(QStringLiteral("L"), live, 640, 480);
    page.SetSequenceTime(2);

    page.ToggleSequence(); // without the live right nothing starts
    EXPECT_FALSE(page.IsSequence());

    page.SetLiveAuthority(true);
    page.ToggleSequence();
    ASSERT_TRUE(page.IsSequence());
    // The layout buttons are locked while the sequence runs and come back when it stops.
    EXPECT_FALSE(page.LayoutButton(0)->isEnabled());
    QList<int> firsts;
    QStringList counts;
    // With a sequence time of 2, the first tick shows "1" and stays, and the second shows "2" and
    // moves on. The first tile is read after paint, so the move from 0 to 8 appears in the second
    // entry.
    for (int tick = 0; tick < 6; ++tick) {
        page.sl_SequenceTimeOut();
        counts << page.SequenceButton()->text();
        paint(page);
        firsts << page.GetPageFirstTile();
    }
    EXPECT_EQ(counts, QStringList({"1", "2", "1", "2", "1", "2"}));
    EXPECT_EQ(firsts, QList<int>({0, 8, 8, 0, 0, 8})); // pages 0 and 2 of 2x2; 1 and 3 hold no camera

    // An outside layout change stops it; stopping never starts it again.
    page.ChangeLayout(3, true, 0);
    EXPECT_FALSE(page.IsSequence());
    EXPECT_TRUE(page.LayoutButton(0)->isEnabled());
    // A tick that comes after the stop must not show a count or bring the sequence back.
    page.sl_SequenceTimeOut();
    EXPECT_EQ(page.SequenceButton()->text(), QString());

    // Without any camera the countdown runs and the page stays.
    WidgetTabLive bare;
    bare.InitializeTab(QStringLiteral("B"), emptyLive(1), 640, 480);
    bare.SetLiveAuthority(true);
    // One tick per page means that each of the three ticks below is due to turn the page.
    bare.SetSequenceTime(1);
    paint(bare);
    bare.ToggleSequence();
    for (int i = 0; i < 3; ++i) {
        bare.sl_SequenceTimeOut();
        paint(bare);
        EXPECT_EQ(bare.GetPageFirstTile(), 0);
    }
}

TEST(LivePages, ScreenEventsPassTheLiveRight)
{
    WidgetTabLive page;
    page.SetLiveAuthority(false);
    QSignalSpy events(&page, &VMTabPage::sig_ScreenEventResult);
    QSignalSpy close(&page, &VMTabPage::sig_RightButtonClicked);
    // The resize passes without the live right, while the context menu and the close request are
    // held back, so the spies see one event and no close.
    page.sl_ScreenEvent(SME_SCREEN_RESIZE, 0, 0, 0);
    page.sl_ScreenEvent(SME_CONTEXT_MENU, 3, 0, 0);
    page.sl_RightButtonClick();
    EXPECT_EQ(events.count(), 1);
    EXPECT_EQ(close.count(), 0);
    EXPECT_FALSE(page.LayoutButton(0)->isEnabled());
    page.SetLiveAuthority(true);
    page.sl_ScreenEvent(SME_CONTEXT_MENU, 3, 0, 0);
    page.sl_RightButtonClick();
    ASSERT_EQ(events.count(), 2);
    EXPECT_EQ(events.last().at(1).toInt(), SME_CONTEXT_MENU);
    EXPECT_EQ(close.count(), 1);
    EXPECT_TRUE(page.FullScreenButton()->isEnabled());
}

TEST(LivePages, ChannelCountChoosesTheLargestLayout)
{
    struct Case { int channels; int layout; int enabled; };
    // The layout chosen is the smallest that holds all channels, but not below 2x2: 5 channels
    // need 3x3, 10 need 4x4, and 0 still gives 2x2. The buttons up to the chosen layout are
    // enabled, so their number is the index plus one.
    for (const Case c : {Case{0, 1, 2}, Case{4, 1, 2}, Case{5, 2, 3}, Case{9, 2, 3}, Case{10, 3, 4}, Case{16, 3, 4}}) {
        WidgetTabLiveSingle page;
        page.InitializeTab(QStringLiteral("S"), TabRecords::NewRecord(TAB_TYPE_SINGLE_LIVE, "S", {}).Live, 640, 480);
        page.SetChannelCount(c.channels);
        paint(page);
        EXPECT_EQ(page.GetLayout(), c.layout) << c.channels;
        int enabled = 0;
        for (int i = 0; i < 4; ++i)
            enabled += page.LayoutButton(i)->isEnabled() ? 1 : 0;
        EXPECT_EQ(enabled, c.enabled) << c.channels;
        EXPECT_FALSE(page.SequenceButton()->isEnabled());
        // Turning pages with the layout's own button never divides by the count.
        page.SwitchLayout(c.layout, false);
        // The first switch to 1x1 only changes the layout. The second, after a paint, presses the
        // button of the layout on show and moves to tile 1. With 0 channels there is no further
        // page, so it stays at 0.
        page.SwitchLayout(0, false);
        paint(page);
        page.SwitchLayout(0, false);
        paint(page);
        EXPECT_EQ(page.GetPageFirstTile(), c.channels > 1 ? 1 : 0) << c.channels;
    }
}

TEST(LivePages, ContextMenusByKind)
{
    WidgetTabLive multi;
    WidgetTabLiveSingle single;
    WidgetTabEventView event;
    EXPECT_EQ(texts(*multi.CreateContextMenu()),
              QStringList({"Connect", "Disconnect", "-", "Rename", "Unmap All"}));
    EXPECT_EQ(texts(*single.CreateContextMenu()), QStringList({"Rename"}));
    EXPECT_EQ(texts(*event.CreateContextMenu()), QStringList({"Connect", "Disconnect", "-", "Rename"}));

    QSignalSpy liveConnect(&multi, &VMTabPage::sig_LiveRequestTabConnect);
    QSignalSpy init(&multi, &VMTabPage::sig_RequestInitTab);
    QSignalSpy eventConnect(&event, &VMTabPage::sig_RequestTabConnect);
    // The positions count separators: 0 is "Connect" and 4 is "Unmap All", so a change to the
    // menu's order must be followed here. "Connect" sends a different signal on the multi page
    // than on the event-view page.
    multi.CreateContextMenu()->actions().at(0)->trigger();
    multi.CreateContextMenu()->actions().at(4)->trigger();
    event.CreateContextMenu()->actions().at(0)->trigger();
    EXPECT_EQ(liveConnect.count(), 1);
    EXPECT_EQ(init.count(), 1);
    EXPECT_EQ(eventConnect.count(), 1);
}

TEST(LivePages, FullScreenHidesTheColumnByType)
{
    WidgetTabLive multi;
    WidgetTabLiveSingle single;
    // isVisible is false for children of a hidden window, so the pages must be shown before the
    // buttons can be compared.
    multi.show();
    single.show();
    multi.SetFullScreen(true, 0);
    single.SetFullScreen(true, 0);
    EXPECT_FALSE(multi.LayoutButton(0)->isVisible());
    EXPECT_FALSE(multi.SequenceButton()->isVisible());
    EXPECT_FALSE(single.LayoutButton(0)->isVisible());
    // Only the layout buttons leave a single page in full screen; the multi page hides its
    // sequence button too.
    EXPECT_TRUE(single.SequenceButton()->isVisible());
    multi.SetFullScreen(false, 0);
    EXPECT_TRUE(multi.LayoutButton(0)->isVisible());
    EXPECT_TRUE(multi.SequenceButton()->isVisible());
}

// An event-view page with one device of each kind and a clock the test moves.
struct EventView : ::testing::Test
{
    // The page holds a pointer to this list, so a test changes a device in place. It is declared
    // before the page and so is destroyed after it.
    QList<DEVICEINFO> devices;
    WidgetTabEventView page;
    // Milliseconds. The page reads this through the clock set in SetUp, so time passes only when a
    // test adds to it.
    qint64 now = 1'000'000;
    // Created at the end of SetUp, so signals sent while the page is initialised are not counted.
    std::unique_ptr<QSignalSpy> placed;
    std::unique_ptr<QSignalSpy> removed;

    void SetUp() override
    {
        devices.resize(3);
        for (int i = 0; i < 3; ++i) {
            devices[i].wDeviceID = quint16(i);
            // All three devices start connected; a test disconnects one by setting btState to 0.
            // Device 2 gets no event-view flag below.
            devices[i].btState = quint8(2 << DeviceInfoBits::kLiveStateShift);
        }
        devices[0].btModel = DeviceInfoBits::kEventView;
        devices[1].btModel = DeviceInfoBits::kEventView;
        page.InitializeTab(QStringLiteral("E"), TabRecords::NewRecord(TAB_TYPE_EVENT_VIEW, "E", {}).Live, &devices,
                           640, 480);
        page.SetClock([this] { return now; });
        placed = std::make_unique<QSignalSpy>(&page, &VMTabPage::sig_RequestTabMappingCamera);
        removed = std::make_unique<QSignalSpy>(&page, &VMTabPage::sig_RequestTabUnMappingCamera);
    }
    // Bit n of the mask stands for camera n, so 0b1001 reports cameras 0 and 3.
    static MOTION_STATUS_HEADER motion(quint32 mask)
    {
        MOTION_STATUS_HEADER h;
        h.dwChannelMask = mask;
        return h;
    }
    static SENSOR_STATUS_HEADER sensor(quint32 mask)
    {
        SENSOR_STATUS_HEADER h;
        h.dwChannelMask = mask;
        return h;
    }
};

TEST_F(EventView, PlacesExpiresAndRenewsCameras)
{
    page.SetMotionStatus(0, motion(0b1001)); // cameras 0 and 3
    ASSERT_EQ(placed->count(), 2);
    // Argument 2 of the request is the camera and argument 3 the tile. Cameras take the lowest
    // free tiles in order, so camera 0 gets tile 0 and camera 3 gets tile 1.
    EXPECT_EQ(placed->at(0).at(3).toInt(), 0);
    EXPECT_EQ(placed->at(1).at(2).toInt(), 3);
    EXPECT_EQ(placed->at(1).at(3).toInt(), 1);
    EXPECT_TRUE(page.GetLiveTabInfo()->isMapped(1));

    page.SetMotionStatus(2, motion(1));           // device without the event-view flag
    page.SetMotionStatus(1024, motion(1));        // no such device
    EXPECT_EQ(placed->count(), 2);

    // First-frame time: the frame's wall clock, milliseconds dropped.
    const std::vector<quint32> px(4, 0xFF102030u);
    // The tile keeps the time of its first frame in milliseconds: 1'700'000'000 s and 750 ms
    // become 1'700'000'000'000. The later frame does not move it.
    page.SetTileImage(6, 0, 2, 2, reinterpret_cast<const uchar *>(px.data()), 2, 2, 1'700'000'000, 750, false);
    page.SetTileImage(6, 0, 2, 2, reinterpret_cast<const uchar *>(px.data()), 2, 2, 1'700'000'005, 0, false);
    EXPECT_EQ(page.GetTileEventTime(0), 1'700'000'000'000);

    now += 9'000;
    EXPECT_TRUE(page.CheckEvents());
    EXPECT_EQ(removed->count(), 0);
    page.SetMotionStatus(0, motion(0b1000)); // camera 0's motion ended, camera 3's goes on
    // The cameras are now 11 s old. They were still held at 9 s, so the holding period ends
    // between the two.
    now += 2'000;
    EXPECT_TRUE(page.CheckEvents());
    // Both cameras are removed before any is placed again, which is why camera 3 finds tile 0
    // free.
    ASSERT_EQ(removed->count(), 2);
    EXPECT_EQ(removed->at(0).at(3).toInt(), 0);
    // Camera 3 left tile 1 and came back at once on the lowest free tile.
    EXPECT_EQ(placed->count(), 3);
    EXPECT_EQ(placed->last().at(2).toInt(), 3);
    EXPECT_EQ(placed->last().at(3).toInt(), 0);
    // The time left by camera 0 is cleared, and camera 3 has not yet had a frame on this tile.
    EXPECT_EQ(page.GetTileEventTime(0), 0);
}

TEST_F(EventView, SensorsHoldOnePeriodAndLostDevicesLeave)
{
    // The sensor camera comes first and takes tile 0; the motion camera of device 0 gets tile 1.
    page.SetSensorStatus(1, sensor(0b10));
    page.SetMotionStatus(0, motion(1));
    ASSERT_EQ(placed->count(), 2);
    devices[0].btState = 0; // device 0 disconnected
    now += 11'000;
    page.CheckEvents();
    ASSERT_EQ(removed->count(), 2);
    EXPECT_EQ(removed->at(0).at(3).toInt(), 0);   // sensor camera: its period ended, tile 0
    EXPECT_EQ(removed->at(1).at(3).toInt(), 255); // lost device
    // Motion on device 0 was never reported as ended, yet its camera is not renewed either,
    // because the device is gone.
    EXPECT_EQ(placed->count(), 2);                // the sensor is not renewed
    // No camera holds a tile now, and the result turns false.
    EXPECT_FALSE(page.CheckEvents());
}

TEST_F(EventView, SixtyFourTilesAtMost)
{
    devices.resize(8);
    // Devices 0 and 1 are already set up; device 2 gains the event-view flag here and can place
    // cameras too.
    for (int i = 2; i < 8; ++i) {
        devices[i].wDeviceID = quint16(i);
        devices[i].btModel = DeviceInfoBits::kEventView;
        devices[i].btState = quint8(2 << DeviceInfoBits::kLiveStateShift);
    }
    page.ReInitializeTab(QString(), {}, &devices);
    // Five devices with 16 cameras each ask for 80 tiles. Devices 0 to 3 fill all 64, so device 4
    // gets none, and neither does device 5 below.
    for (quint16 d = 0; d < 5; ++d)
        page.SetMotionStatus(d, motion(0xFFFF));
    EXPECT_EQ(placed->count(), 64);
    page.SetMotionStatus(5, motion(0xFFFF));
    EXPECT_EQ(placed->count(), 64);
    // Camera drops and video loss leave the page alone.
    page.sl_RequestTabMappingCamera(6, 0, 3);
    EXPECT_EQ(placed->count(), 64);
}

} // namespace
