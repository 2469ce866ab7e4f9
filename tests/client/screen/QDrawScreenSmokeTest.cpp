#include "client/screen/QDrawScreen.h"
#include "client/screen/ScreenEvent.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

// The real OpenGL widget on a display: a picture handed in shows up, a click reaches the page.
TEST(QDrawScreen, ShowsAPictureAndReportsClicks) {
  QDrawScreen screen;
  screen.resize(320, 240);
  ScreenTabDescription tab;
  tab.layout = 1;
  screen.InitializeScreen("Live", tab, 640, 480);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));

  QImage frame(160, 120, QImage::Format_RGB888);
  frame.fill(QColor(0, 200, 0));
  screen.SetTileImage(1, 3, 0, 160, 120, 0, frame.constBits(), 704, 576, 1767323045, 0, false);
  QTest::qWait(200);
  const QImage shot = screen.grabFramebuffer();
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.pixelColor(240, 180), QColor(0, 200, 0));
  EXPECT_EQ(shot.pixelColor(80, 60), QColor(60, 60, 60));
  EXPECT_EQ(screen.Model().GetTileResolutionText(3), "720x576");

  QSignalSpy events(&screen, &QDrawScreen::sig_ScreenEvent);
  QTest::mouseClick(&screen, Qt::LeftButton, {}, QPoint(240, 180));
  ASSERT_EQ(events.count(), 2);
  EXPECT_EQ(events.at(0), (QList<QVariant>{SME_PRESS, 3, 0, 0}));
  EXPECT_EQ(events.at(1), (QList<QVariant>{SME_RELEASE, 3, 0, 0}));
}

namespace {

// The name the widget's context would give the next new texture. Names are not reused at once, so the names
// handed out between two probes count the textures made in between.
GLuint NextTextureName(QDrawScreen &screen) {
  screen.makeCurrent();
  QOpenGLFunctions *gl = screen.context()->functions();
  GLuint name = 0;
  gl->glGenTextures(1, &name);
  gl->glDeleteTextures(1, &name);
  screen.doneCurrent();
  return name;
}

// Paints the widget once and checks that what reached its framebuffer is exactly the picture the renderer
// drew, outside `skip`.
void ExpectShown(QDrawScreen &screen, const QString &step, QRect skip = {}) {
  const QImage shown = screen.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  const QImage &picture = screen.Picture();
  ASSERT_EQ(shown.size(), screen.size()) << step.toStdString();
  ASSERT_GE(picture.width(), shown.width()) << step.toStdString();
  ASSERT_GE(picture.height(), shown.height()) << step.toStdString();
  int wrong = 0;
  QPoint first;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (skip.contains(x, y) || shown.pixel(x, y) == picture.pixel(x, y)) continue;
      if (wrong++ == 0) first = QPoint(x, y);
    }
  }
  EXPECT_EQ(wrong, 0) << step.toStdString() << ": first difference at " << first.x() << "," << first.y();
}

}  // namespace

// The widget draws through one texture of its own, updated in place where tiles changed: however many frames
// arrive, no texture is added, and what is shown stays the renderer's picture through selection, freeze,
// video loss, zoom and a resize.
TEST(QDrawScreen, KeepsOneTextureAndShowsEveryChange) {
  QDrawScreen screen;
  screen.resize(400, 300);
  ScreenTabDescription tab;
  tab.layout = 1;
  screen.InitializeScreen("Live", tab, 1920, 1080);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  ScreenModel &m = screen.Model();
  QImage still(160, 120, QImage::Format_RGB888);
  still.fill(QColor(0, 200, 0));
  m.SetTileImage(1, 3, 0, 160, 120, 0, still.constBits(), 160, 120, 1767323045, 0, false);

  // Frames on tile 0 only, each another colour and time: the other tiles keep their pixels.
  std::vector<QImage> frames;
  for (int i = 0; i < 40; ++i) {
    frames.emplace_back(160, 120, QImage::Format_RGB888).fill(QColor(5 * i, 40, 255 - 5 * i));
  }
  GLuint nameAfterWarmUp = 0;
  for (int i = 0; i < 40; ++i) {
    m.SetTileImage(1, 0, 0, 160, 120, 0, frames[size_t(i)].constBits(), 160, 120, 1767323045 + i, 0, false);
    ExpectShown(screen, QStringLiteral("frame %1").arg(i));
    EXPECT_EQ(screen.grabFramebuffer().pixelColor(100, 75), QColor(5 * i, 40, 255 - 5 * i));
    if (i == 9) nameAfterWarmUp = NextTextureName(screen);
  }
  EXPECT_LE(NextTextureName(screen), nameAfterWarmUp + 2) << "a new texture per repaint";
  EXPECT_EQ(screen.grabFramebuffer().pixelColor(300, 225), QColor(0, 200, 0));

  const std::vector<std::pair<QString, std::function<void()>>> steps = {
      {"selection moves", [&] { m.SetSelectedTile(2); }},
      {"freeze", [&] {
         m.SetDisplayCameraStatus(true);
         m.SetTileFreeze(3, true, reinterpret_cast<const char *>(still.constBits()), 160, 120);
       }},
      {"video loss", [&] { m.SetTileVideoLoss(1, true); }},
      {"a larger widget", [&] { screen.resize(480, 360); }},
      {"a smaller widget", [&] { screen.resize(320, 240); }},
  };
  for (const auto &[name, step] : steps) {
    step();
    ExpectShown(screen, name);
  }
  EXPECT_EQ(screen.Picture().size(), QSize(320, 240)) << "the picture follows the widget";

  // Zoom in 1x1: the zoomed picture through the texture, the navigator painted over it.
  screen.ChangeLayout(0, true, 0);
  ExpectShown(screen, "1x1");
  m.SetZoomMode(2, QPoint(0, 0));
  const auto [outer, inner] = ScreenRenderer::NavigatorFrames(QSize(320, 240), QSize(1920, 1080), QPoint(0, 0), 2);
  ExpectShown(screen, "zoom", outer.adjusted(-2, -2, 2, 2));
  // The GL paint engine may place a one-pixel line half a pixel over: black with light grey outside it.
  const QImage zoomed = screen.grabFramebuffer();
  bool frame = false;
  for (int x = outer.left() - 1; x <= outer.left(); ++x) {
    frame |= zoomed.pixelColor(x, outer.center().y()) == QColor(Qt::black) &&
             zoomed.pixelColor(x - 1, outer.center().y()) == QColor(Qt::lightGray);
  }
  EXPECT_TRUE(frame) << "the navigator's outer frame";
}
