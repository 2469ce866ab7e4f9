/*
 * Drives the screen's input handler with synthetic mouse, wheel and drop calls and checks the
 * events and state changes that reach the model. Each test builds a 400x300 screen, feeds it
 * positions in widget pixels, and compares the recorded signals with an exact list. Geometry has
 * to exist before any input call, because positions are mapped to tiles and icons through it; the
 * helper's constructor therefore runs one paint pass and discards the signals it caused.
 */
#include "client/devices/VMTreeItemInfo.h"
#include "client/screen/ScreenEvent.h"
#include "client/screen/ScreenInput.h"
#include "client/screen/ScreenModel.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Events = QList<QList<QVariant>>;

// A screen of 400x300 in the given layout, with the geometry pass done.
struct InputScreen {
  // The input handler and the spy both refer to the model, so it has to stay the first member.
  ScreenModel model;
  ScreenInput input{model};
  QSignalSpy events{&model, &ScreenModel::sig_ScreenEvent};

  explicit InputScreen(int layout, int page = 0) {
    ScreenTabDescription tab;
    tab.layout = layout;
    model.InitializeScreen("t", tab, 1920, 1080);
    if (page != 0) model.ApplyLayout(layout, true, page);
    // This pass fixes the tile rectangles for 400x300 and applies any recorded layout. The events
    // it emits are cleared on the next line so that tests see only their own.
    model.BeginPaint(QSize(400, 300));
    events.clear();
  }
  // Copies and empties the spy, so each comparison covers just the events since the previous call.
  Events Take() {
    Events out(events.begin(), events.end());
    events.clear();
    return out;
  }
};

// Unused trailing arguments are filled with 0 because the signal carries four integers and the
// comparison is on the full list.
QList<QVariant> ev(int a, int b, int c = 0, int d = 0) { return {a, b, c, d}; }

}  // namespace

// The larger of the two distances from the centre, each relative to half the widget size, picks
// the axis. The expected speeds fit 1 + floor(4 * ratio): (210, 40) has 10/200 across and 110/150
// = 0.73 up, so it goes up with speed 3, while the left edge has ratio 1 and gives 5.
TEST(ScreenInput, CalculatePTZDirection) {
  InputScreen s(0);
  struct Case {
    int x, y, code, speed;
  };
  const Case cases[] = {
      {200, 150, 2, 1},  // the centre: horizontal, slowest
      {300, 140, 2, 3},  // right of the centre, a little above: horizontal wins
      {210, 40, 3, 3},   // vertical ratio larger: up
      {200, 299, 4, 4},  // down
      {0, 150, 1, 5},    // left edge: fastest
      {-60, 150, 1, 4},  // beyond the edge: capped at 4, not 5
      {100, 150, 1, 3},
  };
  for (const Case &c : cases) {
    const auto d = s.input.CalculatePTZDirection(c.x, c.y);
    EXPECT_EQ(d.code, c.code) << c.x << "," << c.y;
    EXPECT_EQ(d.speed, c.speed) << c.x << "," << c.y;
  }
}

TEST(ScreenInput, ClicksSelectAndReport) {
  InputScreen s(1);  // 2x2: tiles of 200x150
  // In the 2x2 grid, (300, 200) lies in tile 3 and (100, 200) in tile 2, so the double-click also
  // has to move the selection.
  s.input.Press(Qt::LeftButton, QPoint(300, 200));
  s.input.Release(Qt::LeftButton, QPoint(300, 200));
  s.input.DoubleClick(Qt::LeftButton, QPoint(100, 200));
  s.input.Release(Qt::LeftButton, QPoint(100, 200));
  EXPECT_EQ(s.Take(), (Events{ev(SME_PRESS, 3), ev(SME_RELEASE, 3), ev(SME_DOUBLECLICK, 2), ev(SME_RELEASE, 2)}));
  EXPECT_EQ(s.model.GetSelectedTile(), 2);

  // Right double-click: press, release, double-click, release.
  s.input.Press(Qt::RightButton, QPoint(300, 50));
  s.input.Release(Qt::RightButton, QPoint(300, 50));
  s.input.DoubleClick(Qt::RightButton, QPoint(300, 50));
  s.input.Release(Qt::RightButton, QPoint(300, 50));
  EXPECT_EQ(s.Take(), (Events{ev(SME_RIGHT_PRESS, 1), ev(SME_CONTEXT_MENU, 1), ev(SME_RIGHT_DOUBLECLICK, 1),
                              ev(SME_CONTEXT_MENU, 1)}));

  // Outside every tile the selected tile is reported.
  s.input.Press(Qt::LeftButton, QPoint(500, 500));
  EXPECT_EQ(s.Take(), (Events{ev(SME_PRESS, 1)}));
}

TEST(ScreenInput, IconAreas) {
  InputScreen s(1);
  const QPoint audioOfTile0 = s.model.PageGeometry(0).audio.center();
  const QPoint ptzOfTile1 = s.model.PageGeometry(1).ptz.center();
  // Audio icon of a tile without audio: the press does nothing, the release is an ordinary release.
  s.input.Press(Qt::LeftButton, audioOfTile0);
  s.input.Release(Qt::LeftButton, audioOfTile0);
  EXPECT_EQ(s.Take(), (Events{ev(SME_RELEASE, 0)}));
  s.model.SetTileAudio(0, true);
  s.input.Release(Qt::LeftButton, audioOfTile0);
  EXPECT_EQ(s.Take(), (Events{ev(SME_AUDIO_CLICK, 0)}));
  // PTZ icon outside 1x1: no mode change event, an ordinary release.
  s.model.SetTilePTZ(1, true);
  // The point lies in tile 1, but no press came before it to select that tile. The release
  // therefore still carries tile 0.
  s.input.Release(Qt::LeftButton, ptzOfTile1);
  EXPECT_EQ(s.Take(), (Events{ev(SME_RELEASE, 0)}));
  EXPECT_FALSE(s.model.IsPTZMode());
}

TEST(ScreenInput, PtzDragAcrossZones) {
  InputScreen s(0);
  s.model.SetTilePTZ(0, true);
  const QPoint icon = s.model.PageGeometry(0).ptz.center();
  // The release on the icon, not the press, toggles the mode. The third value of the event is 1
  // when the mode is entered and 0 when it is left.
  s.input.Release(Qt::LeftButton, icon);
  EXPECT_EQ(s.Take(), (Events{ev(SME_PTZ_MODE, 0, 1)}));
  ASSERT_TRUE(s.model.IsPTZMode());

  s.input.Move(Qt::NoButton, QPoint(300, 150));  // hovering emits nothing, sets the cursor
  EXPECT_EQ(s.model.Cursor().kind, ScreenModel::CursorKind::PtzHover);
  s.input.Press(Qt::LeftButton, QPoint(300, 150));
  // One pixel further right gives 101/200, still speed 3, so no second control event may appear in
  // the list below.
  s.input.Move(Qt::LeftButton, QPoint(301, 150));  // same zone and speed: nothing new
  // Here the vertical ratio is 130/150 = 0.87, which changes the zone to code 3 and the speed to
  // 4.
  s.input.Move(Qt::LeftButton, QPoint(200, 20));
  s.input.Release(Qt::LeftButton, QPoint(200, 20));
  EXPECT_EQ(s.Take(), (Events{ev(SME_PTZ_CONTROL, 0, 2, 3), ev(SME_PTZ_CONTROL, 0, 3, 4),
                              ev(SME_PTZ_CONTROL, 0, 32, 1)}));
  EXPECT_EQ(s.model.Cursor().kind, ScreenModel::CursorKind::PtzHover);

  s.input.Release(Qt::LeftButton, icon);
  EXPECT_EQ(s.Take(), (Events{ev(SME_PTZ_MODE, 0, 0)}));
  EXPECT_EQ(s.model.Cursor().kind, ScreenModel::CursorKind::Default);

  // A layout change away from 1x1 ends PTZ mode.
  s.model.SetPTZMode(true);
  // PTZ mode has to end on the request itself; no paint pass runs before the check.
  s.model.ChangeLayout(1, false, 0);
  EXPECT_FALSE(s.model.IsPTZMode());
}

// Zoom goes through 0, 2, 3 and 4 without a step at 1. It stays at 4 when turned further and falls
// from 2 straight to 0.
TEST(ScreenInput, WheelZoomSteps) {
  InputScreen s(0);
  std::vector<int> zooms;
  for (int i = 0; i < 4; ++i) {
    s.input.Wheel(120, QPoint(200, 150));
    zooms.push_back(s.model.GetZoomMode());
  }
  s.model.SetZoomMode(3, QPoint(200, 150));
  for (int i = 0; i < 2; ++i) {
    s.input.Wheel(-120, QPoint(200, 150));
    zooms.push_back(s.model.GetZoomMode());
  }
  EXPECT_EQ(zooms, (std::vector<int>{2, 3, 4, 4, 2, 0}));
  // Zooming by wheel changes the model only and sends no screen event.
  EXPECT_TRUE(s.Take().isEmpty());

  InputScreen grid(1);
  // In the 2x2 layout the wheel must leave the zoom untouched.
  grid.input.Wheel(120, QPoint(10, 10));
  EXPECT_EQ(grid.model.GetZoomMode(), 0);
}

TEST(ScreenInput, ZoomDragPansInsideThePicture) {
  InputScreen s(0);
  s.model.SetZoomMode(2, QPoint(200, 150));
  // The window is 1920/2 by 1080/2, centred on the given point. Widget point (200, 150) maps to
  // picture point (960, 540), and subtracting half the window gives (480, 270).
  EXPECT_EQ(s.model.ZoomSourceRect(), QRect(480, 270, 960, 540));
  s.input.Press(Qt::LeftButton, QPoint(200, 150));
  s.input.Move(Qt::LeftButton, QPoint(220, 150));  // 20 px right: the window moves 20 * 1920/400 / 2 left
  EXPECT_EQ(s.model.ZoomSourceRect(), QRect(432, 270, 960, 540));
  // A drag far past the edge is clamped so the window stays in the picture: its corner reaches at
  // most 1920 - 960 = 960 and 1080 - 540 = 540, and at least 0 in the opposite direction.
  s.input.Move(Qt::LeftButton, QPoint(-2000, -2000));
  EXPECT_EQ(s.model.ZoomSourceRect(), QRect(960, 540, 960, 540));
  s.input.Move(Qt::LeftButton, QPoint(2000, 2000));
  EXPECT_EQ(s.model.ZoomSourceRect(), QRect(0, 0, 960, 540));
}

TEST(ScreenInput, WheelInPtzModeStopsAfterTheLastStep) {
  InputScreen s(0);
  s.model.SetPTZMode(true);
  for (int i = 0; i < 3; ++i) {
    // Each step postpones the closing event, so the 50 ms gaps must be shorter than the stop
    // delay. The count of 3 below shows that nothing was sent in between.
    s.input.Wheel(120, QPoint(200, 150));
    QTest::qWait(50);
  }
  EXPECT_EQ(s.events.count(), 3);
  // Waiting runs the event loop, which the delayed closing event depends on; the extra 200 ms
  // absorbs timer jitter.
  QTest::qWait(ScreenInput::kWheelStopMs + 200);
  EXPECT_EQ(s.Take(), (Events{ev(SME_PTZ_CONTROL, 0, 7, 3), ev(SME_PTZ_CONTROL, 0, 7, 3),
                              ev(SME_PTZ_CONTROL, 0, 7, 3), ev(SME_PTZ_CONTROL, 0, 35, 0)}));
}

TEST(ScreenInput, DropsMapCamerasAndDevices) {
  InputScreen s(3, 1);  // 4x4, second page: tiles 16..31
  QSignalSpy cameras(&s.model, &ScreenModel::sig_RequestTabMappingCamera);
  QSignalSpy devices(&s.model, &ScreenModel::sig_RequestTabMappingDevice);
  auto drop = [&](QByteArray payload, QPoint at) {
    QMimeData data;
    data.setData(ScreenInput::kTreeMimeType, payload);
    return s.input.Drop(&data, at);
  };
  VMTreeItemInfo cam;
  cam.wDeviceID = 300;
  cam.btChannel = 7;
  cam.btItemType = VMTreeItemInfo::KindCamera;
  const QPoint tile5 = s.model.PageGeometry(5).tile.center();
  EXPECT_TRUE(drop(cam.ToBytes(), tile5));
  ASSERT_EQ(cameras.count(), 1);
  // The reported tile is the first tile of the page plus the position, 16 + 5 = 21. The device
  // number is wrapped as unsigned short so that the variant matches the signal's argument type.
  EXPECT_EQ(cameras.at(0), (QList<QVariant>{QVariant::fromValue<unsigned short>(300), 7, 21}));

  VMTreeItemInfo dev;
  // 1023 is the highest device number accepted; 1024 is refused further down.
  dev.wDeviceID = 1023;
  // The item still has to be recognised as a device with 0x30 added to its kind.
  dev.btItemType = VMTreeItemInfo::KindDevice | 0x30;
  dev.btChannel = 0xFF;  // no camera on a device item: the byte is not looked at
  EXPECT_TRUE(drop(dev.ToBytes(), s.model.PageGeometry(0).tile.center()));
  ASSERT_EQ(devices.count(), 1);
  EXPECT_EQ(devices.at(0).at(1).toInt(), 16);

  // Refused: wrong length, unknown device or camera, other kinds, outside the tiles, other types.
  VMTreeItemInfo badDevice = cam, badCamera = cam, group = cam;
  badDevice.wDeviceID = 1024;
  badCamera.btChannel = 16;
  group.btItemType = VMTreeItemInfo::KindGroup;
  // The payload length has to match exactly: both a shortened one and one with a single extra byte
  // are refused.
  EXPECT_FALSE(drop(cam.ToBytes().left(232), tile5));
  EXPECT_FALSE(drop(cam.ToBytes() + '\0', tile5));
  EXPECT_FALSE(drop(badDevice.ToBytes(), tile5));
  EXPECT_FALSE(drop(badCamera.ToBytes(), tile5));
  EXPECT_FALSE(drop(group.ToBytes(), tile5));
  EXPECT_FALSE(drop(cam.ToBytes(), QPoint(450, 10)));
  QMimeData text;
  text.setText("hello");
  EXPECT_FALSE(ScreenInput::AcceptsDrag(&text));
  EXPECT_FALSE(s.input.Drop(&text, tile5));
  // The total is still the two accepted drops, so no refused one emitted a request.
  EXPECT_EQ(cameras.count() + devices.count(), 2);
}
