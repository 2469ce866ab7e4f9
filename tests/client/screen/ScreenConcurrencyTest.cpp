#include "ScreenFixture.h"

#include <QElapsedTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

// Decoder threads hand in frames while the GUI thread paints. Every frame is one solid colour, so a
// painted tile with two colours would be a torn picture.
TEST(ScreenConcurrency, FramesWhilePainting) {
  PaintedScreen s(QSize(320, 240));
  ScreenTabDescription tab;
  tab.layout = 1;
  s.model.InitializeScreen("t", tab, 320, 240);
  for (auto set : {&ScreenModel::SetDisplayDeviceTitle, &ScreenModel::SetDisplayCameraTitle,
                   &ScreenModel::SetDisplayCameraStatus, &ScreenModel::SetDisplayTime}) {
    (s.model.*set)(false);
  }
  std::atomic<bool> stop{false};
  std::atomic<int> stored{0};
  auto decoder = [&](int tile) {
    const QColor colours[2] = {QColor(200, 0, 0), QColor(0, 0, 200)};
    const auto a = SolidRgb24(160, 120, colours[0]);
    const auto b = SolidRgb24(160, 120, colours[1]);
    const auto small = SolidRgb24(80, 60, colours[0]);
    for (int i = 0; !stop.load(); ++i) {
      // Sizes change now and then, as when a camera switches stream.
      const auto &frame = i % 50 == 49 ? small : (i % 2 ? b : a);
      const int w = &frame == &small ? 80 : 160;
      const int h = &frame == &small ? 60 : 120;
      s.model.SetTileImage(1, tile, 0, w, h, 0, frame.data(), w, h, 1767323045 + i / 30, 0, false);
      stored.fetch_add(1);
    }
  };
  std::thread t0(decoder, 0), t1(decoder, 3), t2(decoder, 3);

  QElapsedTimer clock;
  clock.start();
  int paints = 0, torn = 0;
  // Paints go on until the decoders have stored enough beside them, however slowly a loaded machine lets them run.
  const auto enough = [&] { return clock.elapsed() >= 400 && paints >= 20 && stored.load() > 100; };
  while (!enough() && clock.elapsed() < 120000) {
    s.Paint();
    ++paints;
    for (const QRect r : {QRect(20, 20, 120, 80), QRect(180, 140, 120, 80)}) {
      const QRgb first = s.target.pixel(r.topLeft());
      for (int y = r.top(); y <= r.bottom(); y += 7) {
        for (int x = r.left(); x <= r.right(); x += 5) torn += s.target.pixel(x, y) != first;
      }
    }
    s.model.GetTileTimeText(3);
    s.model.GetTileImage(0);
  }
  stop = true;
  t0.join();
  t1.join();
  t2.join();
  EXPECT_EQ(torn, 0);
  EXPECT_GT(stored.load(), 100);
  EXPECT_TRUE(s.model.HasTileImage(3));
}
