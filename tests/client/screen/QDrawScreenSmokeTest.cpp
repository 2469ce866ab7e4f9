#include "client/screen/QDrawScreen.h"
#include "client/screen/ScreenEvent.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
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
