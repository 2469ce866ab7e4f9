/*
 * Paints whole screens into an image and samples pixels to check what the renderer draws. A test
 * sets up the model, supplies solid coloured frames, paints, and reads points whose colour follows
 * from the layout arithmetic. Painting again uses the same image, so later checks also show
 * whether changed tiles were redrawn over the old content. Title shortening and the zoom navigator
 * are also tested directly through static functions, without painting.
 */
#include "ScreenFixture.h"
#include "tests/tools/Shots.h"

#include <QDir>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const QColor kBackground(60, 60, 60);
const QColor kRed(255, 0, 0);

}  // namespace

TEST(ScreenRenderer, GridSelectionAndBackground) {
  PaintedScreen s(QSize(400, 300));
  s.model.ApplyLayout(1, true, 0);
  s.model.SetSelectedTile(0);
  // In a 400x300 widget a 2x2 tile is exactly 200x150, so this picture needs no scaling.
  const auto red = SolidRgb24(200, 150, kRed);
  s.model.SetTileImage(1, 0, 0, 200, 150, 0, red.data(), 200, 150, 0, 0, false);
  s.Paint();
  EXPECT_EQ(s.At(100, 75), kRed);                       // unscaled picture
  EXPECT_EQ(s.At(100, 1), ScreenRenderer::kSelectionColor);
  EXPECT_EQ(s.At(199, 75), ScreenRenderer::kSelectionColor);
  EXPECT_EQ(s.At(1, 75), ScreenRenderer::kSelectionColor);
  EXPECT_EQ(s.At(300, 0), ScreenRenderer::kGridColor);   // top line of tile 1
  EXPECT_EQ(s.At(200, 100), ScreenRenderer::kGridColor); // left line of tile 1
  EXPECT_EQ(s.At(399, 200), ScreenRenderer::kGridColor); // the widget's right border
  EXPECT_EQ(s.At(300, 299), ScreenRenderer::kGridColor); // and bottom border
  EXPECT_EQ(s.At(300, 225), kBackground);                // an empty tile

  // Selecting another tile moves the frame at the next paint.
  s.model.SetSelectedTile(3);
  s.model.SetTileColor(0, 255, 255, 255);  // marks tile 0 dirty
  s.model.SetTileColor(3, 255, 255, 255);
  s.Paint();
  EXPECT_EQ(s.At(100, 1), kRed);
  // Tile 3 begins at y = 150 with the grid line; the selection frame lies just inside it.
  EXPECT_EQ(s.At(300, 151), ScreenRenderer::kSelectionColor);
}

TEST(ScreenRenderer, TilesBeyondTheTileCountAreBackground) {
  PaintedScreen s(QSize(400, 300));
  s.model.ApplyLayout(1, true, 0);
  s.model.SetTileCount(2);
  const auto red = SolidRgb24(20, 15, kRed);
  // Tile 2 receives a picture although the count of 2 allows only tiles 0 and 1. Its area must
  // still show the background.
  s.model.SetTileImage(1, 2, 0, 20, 15, 0, red.data(), 20, 15, 0, 0, false);
  s.Paint();
  EXPECT_EQ(s.At(100, 225), kBackground);
}

TEST(ScreenRenderer, AspectBarsWithDisplayRatioOne) {
  struct Case {
    QSize contents, source;
    QPoint bar1, bar2, picture;
  };
  const Case cases[] = {
      {QSize(320, 180), QSize(640, 480), QPoint(20, 90), QPoint(300, 90), QPoint(160, 90)},  // bars left, right
      {QSize(300, 300), QSize(640, 360), QPoint(150, 20), QPoint(150, 280), QPoint(150, 150)},  // top, bottom
  };
  for (const Case &c : cases) {
    PaintedScreen s(c.contents);
    s.model.ApplyLayout(0, true, 0);
    s.model.SetDisplayRatio(1);
    s.model.SetDisplayCameraStatus(false);
    const auto red = SolidRgb24(64, 48, kRed);
    s.model.SetTileImage(0, 0, 0, 64, 48, 0, red.data(), c.source.width(), c.source.height(), 0, 0, false);
    s.Paint();
    EXPECT_EQ(s.At(c.bar1.x(), c.bar1.y()), kBackground) << c.contents.width();
    EXPECT_EQ(s.At(c.bar2.x(), c.bar2.y()), kBackground);
    EXPECT_EQ(s.At(c.picture.x(), c.picture.y()), kRed);
  }
  // Equal bars: 4:3 in 320x180 gives a 240-pixel picture with 40 pixels on each side.
  PaintedScreen s(QSize(320, 180));
  s.model.ApplyLayout(0, true, 0);
  s.model.SetDisplayRatio(1);
  const auto red = SolidRgb24(64, 48, kRed);
  s.model.SetTileImage(0, 0, 0, 64, 48, 0, red.data(), 640, 480, 0, 0, false);
  s.Paint();
  // The picture occupies columns 40 to 279, so these four samples pin both edges to the pixel.
  EXPECT_EQ(s.At(39, 100), kBackground);
  EXPECT_EQ(s.At(40, 100), kRed);
  EXPECT_EQ(s.At(279, 100), kRed);
  EXPECT_EQ(s.At(280, 100), kBackground);
  // A zero source size gives a background tile.
  s.model.SetTileImage(0, 0, 0, 64, 48, 0, red.data(), 0, 0, 0, 0, false);
  s.Paint();
  EXPECT_EQ(s.At(160, 100), kBackground);
}

TEST(ScreenRenderer, VideoLossFreezeAndClear) {
  PaintedScreen s(QSize(400, 300));
  s.model.ApplyLayout(1, true, 0);
  const auto red = SolidRgb24(50, 50, kRed);
  s.model.SetTileImage(1, 1, 0, 50, 50, 0, red.data(), 50, 50, 0, 0, false);
  s.model.SetTileVideoLoss(2, true);
  s.Paint();
  // Video loss paints its tile black, which is distinct from the grey background of a tile without
  // a picture.
  EXPECT_EQ(s.At(5, 290), QColor(Qt::black));
  EXPECT_EQ(s.At(300, 100), kRed);

  s.model.ClearTileImage(1);
  s.Paint();
  EXPECT_EQ(s.At(300, 100), kBackground);

  const auto green = SolidRgb24(50, 50, Qt::green);
  s.model.SetTileFreeze(1, true, reinterpret_cast<const char *>(green.data()), 50, 50);
  // This red frame arrives while the tile is frozen; the green picture must remain.
  s.model.SetTileImage(1, 1, 0, 50, 50, 0, red.data(), 50, 50, 0, 0, false);
  s.Paint();
  EXPECT_EQ(s.At(210, 140), QColor(Qt::green));
  // "Freeze" is written in red across the middle of the tile.
  bool redText = false;
  // Where the letters fall depends on the font, so a whole row is searched. The green limit tells
  // the text from the green picture, and the loose red limit accepts softened glyph edges.
  for (int x = 200; x < 400; ++x) redText |= s.At(x, 75).red() > 200 && s.At(x, 75).green() < 60;
  EXPECT_TRUE(redText);
}

TEST(ScreenRenderer, HiddenOsdLeavesOnlyNumbersGridAndSelection) {
  // Counts pixels that differ from the blue picture, with the title, status and time settings all
  // on or all off.
  auto titleArea = [](bool on) {
    PaintedScreen s(QSize(400, 300));
    s.model.ApplyLayout(0, true, 0);
    // The four setters share one signature, so they can be called in turn through member pointers.
    for (auto set : {&ScreenModel::SetDisplayDeviceTitle, &ScreenModel::SetDisplayCameraTitle,
                     &ScreenModel::SetDisplayCameraStatus, &ScreenModel::SetDisplayTime}) {
      (s.model.*set)(on);
    }
    const auto blue = SolidRgb24(400, 300, Qt::blue);
    s.model.SetTileDeviceName(0, "Warehouse");
    s.model.SetTileCameraName(0, "Gate");
    s.model.SetTileMotion(0, true);
    s.model.SetTileAudio(0, true);
    s.model.SetTileImage(0, 0, 0, 400, 300, 0, blue.data(), 400, 300, 1767323045, 0, false);
    s.Paint();
    int other = 0;
    // The margins leave out the outer lines and the tile number at the left, which stay visible
    // even with everything switched off.
    for (int y = 2; y < 298; ++y) {
      for (int x = 30; x < 398; ++x) other += s.At(x, y) != QColor(Qt::blue);
    }
    return other;
  };
  EXPECT_EQ(titleArea(false), 0);
  // The text size varies with the font, so only a low minimum is required.
  EXPECT_GT(titleArea(true), 50);
}

TEST(ScreenRenderer, TitleShortening) {
  const QFont font(QFont().family(), 8);
  const QFontMetrics fm(font);
  EXPECT_EQ(ScreenRenderer::BuildTitle(fm, 400, "NVR", "Cam", true, true), "[NVR] Cam");
  EXPECT_EQ(ScreenRenderer::BuildTitle(fm, 400, "NVR", "Cam", false, true), "Cam");
  EXPECT_EQ(ScreenRenderer::BuildTitle(fm, 400, "NVR", "Cam", true, false), "[NVR]");
  // An empty device name must not leave an empty pair of brackets.
  EXPECT_EQ(ScreenRenderer::BuildTitle(fm, 400, "", "Cam", true, true), "Cam");
  const QString longName(60, 'W');
  // Only the device name is shortened; the camera name stays whole.
  const QString cut = ScreenRenderer::BuildTitle(fm, 200, longName, "Camera 01", true, true);
  ASSERT_TRUE(cut.endsWith("..] Camera 01")) << cut.toStdString();
  const QString device = cut.left(cut.indexOf(" Camera 01"));
  // The bracketed device part plus a reserve of 20 must fit in half the width, here 100 of 200.
  EXPECT_LE(fm.horizontalAdvance(device) + 20, 100);
  // Dropping the opening bracket and the final \"..]\" removes four characters; what remains must
  // be a true beginning of the name.
  EXPECT_TRUE(longName.startsWith(device.mid(1, device.size() - 4)));
}

TEST(ScreenRenderer, ZoomNavigatorFrames) {
  const auto [outer, inner] = ScreenRenderer::NavigatorFrames(QSize(800, 600), QSize(1920, 1080), QPoint(0, 0), 2);
  // The outer frame is a fifth of the widget, 800/5 by 600/5, and ends 20 pixels from the right
  // and bottom edges.
  EXPECT_EQ(outer, QRect(800 - 20 - 160, 600 - 20 - 120, 160, 120));
  // At zoom 2 the inner frame is half the outer one in each direction.
  EXPECT_EQ(inner.size(), QSize(80, 60));
  const auto [o2, i2] = ScreenRenderer::NavigatorFrames(QSize(800, 600), QSize(1920, 1080), QPoint(960, 540), 2);
  // The offset scales with the frame: 960 * 160/1920 = 80 and 540 * 120/1080 = 60.
  EXPECT_EQ(i2.topLeft(), o2.topLeft() + QPoint(80, 60));

  // Zoom x2 in 1x1 draws the zoomed picture, "Zoom X2" and the navigator.
  PaintedScreen s(QSize(800, 600));
  ScreenTabDescription tab;
  tab.layout = 0;
  s.model.InitializeScreen("t", tab, 1920, 1080);
  QImage picture(1920, 1080, QImage::Format_RGB888);
  picture.fill(Qt::blue);
  // The temporary painter ends with this statement, so drawing is finished before the pixels are
  // read below.
  QPainter(&picture).fillRect(0, 0, 960, 540, Qt::red);  // top-left quarter red
  s.model.SetDisplayCameraStatus(false);
  // QImage aligns its rows to 4 bytes. A row of 1920 * 3 = 5760 bytes already fits, so a row
  // padding of 0 is correct here.
  s.model.SetTileImage(0, 0, 0, 1920, 1080, 0, picture.constBits(), 1920, 1080, 0, 0, false);
  s.Paint();
  // Centring on the corner would start the window at negative coordinates, so it is clamped to (0,
  // 0) and shows just the red quarter.
  s.model.SetZoomMode(2, QPoint(0, 0));
  EXPECT_EQ(s.model.ZoomSourceRect(), QRect(0, 0, 960, 540));
  s.Paint();
  EXPECT_EQ(s.At(700, 300), kRed);  // the red quarter fills the tile
  EXPECT_EQ(s.At(outer.left(), outer.top() + 5), QColor(Qt::black));
  EXPECT_EQ(s.At(outer.left() - 1, outer.top() + 5), QColor(Qt::lightGray));
}

// An 8x8 and a 2x2 screen with pictures and OSD: each tile shows its own picture at its centre.
TEST(ScreenRenderer, EveryTileOfAFullPageShowsItsOwnPicture) {
  for (int layout : {6, 1}) {
    PaintedScreen s(QSize(1280, 720));
    ScreenTabDescription tab;
    tab.layout = layout;
    s.model.InitializeScreen("Shot", tab, 1920, 1080);
    const int n = ScreenLayout::TilesPerPage(layout);
    const QSize tileSize = s.model.FullPictureSize() / ScreenLayout::GridSize(layout);
    std::vector<std::vector<unsigned char>> frames;
    for (int t = 0; t < n; ++t) {
      QImage img(tileSize, QImage::Format_RGB888);
      // Steps of 37 degrees repeat only after 360 tiles, so up to 64 tiles each get their own hue;
      // tile 10 gets 370 % 360 = 10.
      img.fill(QColor::fromHsv((t * 37) % 360, 160, 200));
      QPainter p(&img);
      p.setPen(Qt::white);
      // No brush is set, so only an outline is drawn and the centre keeps the fill colour that is
      // sampled later.
      p.drawEllipse(img.rect().adjusted(10, 10, -10, -10));
      p.end();
      // The bytes are copied because the image ends with this round of the loop, while the frame
      // data here lives until after painting. Growth of the outer vector moves the inner ones
      // without relocating their bytes.
      frames.emplace_back(img.constBits(), img.constBits() + img.sizeInBytes());
      s.model.SetTileDeviceName(t, QString("Recorder %1").arg(t / 16 + 1));
      s.model.SetTileCameraName(t, QString("Camera%1").arg(t % 16 + 1, 2, 10, QChar('0')));
      s.model.SetTileMotion(t, t % 3 == 0);
      s.model.SetTileAudio(t, t % 2 == 0);
      s.model.SetTileAudioPlaying(t, t == 2);
      s.model.SetTilePTZ(t, t % 4 == 1);
      s.model.SetTileDualStream(t, t % 5 == 0);
      s.model.SetTileAviRecording(t, t == 1);
      // The sixth argument is the padding at the end of each row, which QImage may add for
      // alignment.
      s.model.SetTileImage(layout, t, 0, img.width(), img.height(), img.bytesPerLine() - img.width() * 3,
                           frames.back().data(), 1920, 1080, 1767323045 + t, 0, false);
    }
    s.model.SetTileVideoLoss(n - 1, true);
    s.model.SetTileColor(3, 255, 200, 0);
    s.Paint();
    for (int t = 0; t + 1 < n; ++t) {  // the last tile shows its video loss instead
      // The page starts at tile 0, so position and tile number are the same here.
      const QPoint centre = s.model.PageGeometry(t).tile.center();
      const QColor want = QColor::fromHsv((t * 37) % 360, 160, 200);
      const QColor got = s.At(centre.x(), centre.y());
      // The three channel differences are added up, and a small total is tolerated for rounding
      // during scaling.
      EXPECT_LE(std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                    std::abs(got.blue() - want.blue()),
                12)
          << "tile " << t;
    }
    SaveShot(s.target, QStringLiteral("screen-%1.png").arg(layout == 6 ? "8x8" : "2x2"));
  }
}

// A camera's mask rectangle covers its part of the picture; an empty or inverted one covers nothing, not even a line.
TEST(ScreenRenderer, MaskRectangleCoversOnlyWhatItEncloses) {
  const QColor kBlue(0, 0, 255);
  struct Case {
    const char *what;
    uchar left, top, right, bottom;
    bool painted;
  };
  const Case cases[] = {
      {"a rectangle", 10, 20, 60, 80, true},
      {"zero width", 50, 20, 50, 80, false},
      {"zero height", 10, 40, 60, 40, false},
      {"inverted", 60, 20, 10, 80, false},
      {"zero width and inverted", 50, 50, 50, 25, false},
      {"all edges 0", 0, 0, 0, 0, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    PaintedScreen s(QSize(400, 300));
    s.model.ApplyLayout(0, true, 0);
    s.model.SetDisplayCameraStatus(false);
    const auto red = SolidRgb24(400, 300, kRed);
    s.model.SetTileImage(0, 0, 0, 400, 300, 0, red.data(), 400, 300, 0, 0, false);
    const uchar record[9] = {1, c.left, c.top, c.right, c.bottom, 0xFF, 0x00, 0x00, 0x00};  // blue, little-endian
    s.model.SetTileCameraInfo(0, record);
    s.Paint();
    // The picture is pure red, so an exact blue pixel can only come from the mask.
    int blue = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) blue += s.At(x, y) == kBlue;
    if (c.painted) {
      // (140, 150) is the middle of the rectangle, and (300, 150) lies to the right of its edge at
      // 240.
      EXPECT_EQ(s.At(140, 150), kBlue);
      EXPECT_EQ(s.At(300, 150), kRed);
      // The full rectangle is 200 * 180 = 36000 pixels. The limit of 28800 leaves room for other
      // drawing on top of it.
      EXPECT_GT(blue, 200 * 160 * 9 / 10);
    } else {
      // The whole image is counted, so even a single stray line fails the case.
      EXPECT_EQ(blue, 0);
    }
  }
}
