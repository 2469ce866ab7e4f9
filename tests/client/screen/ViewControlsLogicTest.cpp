#include "client/screen/PtzJoystick.h"
#include "client/screen/ThroughputHistory.h"

#include <gtest/gtest.h>

TEST(ThroughputHistory, ScaleStepsAtTheirBoundaries) {
  const struct {
    qint64 peak;
    int scale;
  } cases[] = {{0, 1},           {131071, 1},      {131072, 5},        {655359, 5},       {655360, 25},
               {1000000, 25},    {3276800, 50},    {6553600, 100},     {13107200, 500},   {65536000, 1000},
               {131071999, 1000}, {131072000, 0},   {2000000000, 0}};
  for (const auto &c : cases) {
    EXPECT_EQ(ThroughputHistory::ScaleFor(c.peak), c.scale) << c.peak;
  }
}

TEST(ThroughputHistory, DigitsAndCurve) {
  using D = std::array<int, 6>;
  EXPECT_EQ(ThroughputHistory::Digits(0), (D{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ThroughputHistory::Digits(1000000), (D{0, 0, 0, 8, 0, 0}));
  EXPECT_EQ(ThroughputHistory::Digits(12345), (D{0, 0, 0, 0, 0, 9}));  // 0.098 Mbit/s rounds down
  // 10,000 Mbit/s and more keep only the last four integer digits.
  EXPECT_EQ(ThroughputHistory::Digits(qint64(1250000000) + 12345678), (D{0, 0, 9, 8, 7, 6}));
  EXPECT_EQ(ThroughputHistory::CurveY(0, 1), 80);
  EXPECT_EQ(ThroughputHistory::CurveY(1000000, 25), 61);
  EXPECT_EQ(ThroughputHistory::CurveY(131072 * 5, 5), 20);
}

TEST(ThroughputHistory, FirstSampleSetsScaleAndABurstFallsOnlyAfterItScrollsOut) {
  ThroughputHistory h;
  EXPECT_EQ(h.FullScale(), 10);
  h.AddBytesPerSecond(0);
  EXPECT_EQ(h.WritePosition(), 1);
  EXPECT_EQ(h.FullScale(), 1);

  h.AddBytesPerSecond(1000000);  // slot 2
  EXPECT_EQ(h.FullScale(), 25);
  int added = 0;
  while (h.FullScale() == 25) {
    h.AddBytesPerSecond(0);
    ++added;
    ASSERT_LT(added, 300);
  }
  // The burst is overwritten at slot 2 again (238 samples later) and forgotten at the next tenth slot.
  EXPECT_EQ(added, 248);
  EXPECT_EQ(h.WritePosition(), 10);
  EXPECT_EQ(h.FullScale(), 1);

  // Beyond the largest step the scale stays where it was.
  h.AddBytesPerSecond(200000000);
  EXPECT_EQ(h.FullScale(), 1);
}

TEST(PtzJoystick, AngleAndDirection) {
  const struct {
    int dx, dy, angle, direction;
  } cases[] = {
      {0, -10, 359, PtzJoystick::Up},    {10, 0, 90, PtzJoystick::Right}, {-10, 0, 270, PtzJoystick::Left},
      {0, 10, 180, PtzJoystick::Down},   {0, 0, 0, PtzJoystick::Up},      {10, 10, 135, PtzJoystick::Down},
      {10, -10, 45, PtzJoystick::Right}, {-10, 10, 225, PtzJoystick::Left}, {-10, -10, 315, PtzJoystick::Up},
      {-10, -11, 317, PtzJoystick::Up},  {10, -9, 48, PtzJoystick::Right}, {-10, -9, 312, PtzJoystick::Left},
  };
  for (const auto &c : cases) {
    const int angle = PtzJoystick::AngleOf(c.dx, c.dy);
    EXPECT_EQ(angle, c.angle) << c.dx << "," << c.dy;
    EXPECT_EQ(PtzJoystick::DirectionOf(angle), c.direction) << c.dx << "," << c.dy;
  }
}

class JoystickFixture : public ::testing::Test {
protected:
  void SetUp() override {
    js.Resize(QSize(191, 191), QSize(41, 41));
    ASSERT_EQ(js.Centre(), QPoint(95, 95));
    ASSERT_TRUE(js.Press(QPoint(95, 95)));
  }
  PtzJoystick js;
};

TEST_F(JoystickFixture, PressOutsideTheBallIsIgnored) {
  PtzJoystick other;
  other.Resize(QSize(191, 191), QSize(41, 41));
  EXPECT_FALSE(other.Press(QPoint(10, 10)));
  EXPECT_FALSE(other.Held());
}

TEST_F(JoystickFixture, DeadZoneFullDeflectionAndDirectionChange) {
  auto r = js.MoveTo(QPoint(95 + 16, 95));
  EXPECT_FALSE(r.move);
  EXPECT_FALSE(r.stop);
  EXPECT_EQ(js.CurrentDirection(), PtzJoystick::None);

  r = js.MoveTo(QPoint(95 + 17, 95));
  ASSERT_TRUE(r.move);
  EXPECT_EQ(r.newMove.direction, PtzJoystick::Right);
  EXPECT_EQ(r.newMove.distance, 17);

  r = js.MoveTo(QPoint(95 + 100, 95));
  EXPECT_EQ(r.newMove.distance, 70);
  EXPECT_TRUE(r.ballChanged);
  // The circle point is truncated, and pi taken as 3.1416 leaves it a hair inside the circle.
  EXPECT_EQ(js.Ball(), QPoint(95 + 69, 95));
  EXPECT_EQ(js.SpeedDigit(), 5);

  // Back into the dead zone on the same side: nothing is sent, the camera keeps moving.
  r = js.MoveTo(QPoint(95 + 5, 95));
  EXPECT_FALSE(r.move);
  EXPECT_FALSE(r.stop);
  EXPECT_EQ(js.CurrentDirection(), PtzJoystick::Right);

  // From right to down: the old direction is stopped before the new one starts.
  r = js.MoveTo(QPoint(95, 95 + 30));
  ASSERT_TRUE(r.stop);
  EXPECT_EQ(r.stopMove.direction, PtzJoystick::Right);
  ASSERT_TRUE(r.move);
  EXPECT_EQ(r.newMove.direction, PtzJoystick::Down);
  EXPECT_EQ(r.newMove.distance, 30);

  EXPECT_EQ(js.Release(), PtzJoystick::Down);
  EXPECT_EQ(js.Ball(), js.Centre());
  EXPECT_EQ(js.Release(), PtzJoystick::None);  // a release without a move stops nothing
}
