/*
 * Turns mouse positions into pan and tilt commands. Resize sets the geometry, Press starts a drag
 * on the ball, MoveTo derives angle, direction and distance and reports what to stop or start, and
 * Release ends the drag. MoveTo does not test m_held, so a caller that wants drags only must ask
 * Held() first.
 */
#include "client/screen/PtzJoystick.h"

#include <cmath>
#include <cstdlib>

namespace {
// The joystick's angles have always been computed with pi taken as 3.14 one way and 3.1416 the other;
// the camera speeds users are used to depend on it, so the constants stay.
constexpr double kDegreesPerRadian = 57.324840764331206;
constexpr double kPi = 3.1416;
}  // namespace

// Screen y grows downwards, so a negative dy points up. The quadrants are handled apart because
// atan covers only half a circle: (10, 10) gives 135, (-10, 10) gives 225.
int PtzJoystick::AngleOf(int dx, int dy) {
  if (dx == 0) {
    return dy > 0 ? 180 : (dy < 0 ? 359 : 0);
  }
  const double a = std::atan(double(dy) / double(dx)) * kDegreesPerRadian;
  if (dx > 0 && dy > 0) {
    return int(90 + a);
  }
  if (dx > 0) {
    return 90 - std::abs(int(a));
  }
  if (dy >= 0) {
    return 270 - std::abs(int(a));
  }
  return int(270 + a);
}

// Each quarter includes its lower bound, so 45 is Right and 135 is Down. Up takes both ends, 315
// to 359 and 0 to 44.
int PtzJoystick::DirectionOf(int angle) {
  if (angle >= 45 && angle < 135) {
    return Right;
  }
  if (angle >= 135 && angle < 225) {
    return Down;
  }
  if (angle >= 225 && angle < 315) {
    return Left;
  }
  return Up;
}

QPoint PtzJoystick::BallOnCircle(QPoint centre, int angle) {
  const double rad = angle * kPi / 180.0;
  return QPoint(int(centre.x() + kMaxDistance * std::sin(rad)), int(centre.y() - kMaxDistance * std::cos(rad)));
}

void PtzJoystick::Resize(QSize contents, QSize ballPicture) {
  m_centre = QPoint(contents.width() / 2, contents.height() / 2);
  m_ball = m_centre;
  m_ballRect = QRect(QPoint((contents.width() - ballPicture.width()) / 2,
                            (contents.height() - ballPicture.height()) / 2),
                     ballPicture);
}

bool PtzJoystick::Press(QPoint at) {
  // Until Resize has run the rectangle is empty and every press misses.
  if (!m_ballRect.contains(at)) {
    return false;
  }
  m_press = at;
  m_held = true;
  return true;
}

PtzJoystick::MoveResult PtzJoystick::MoveTo(QPoint at) {
  MoveResult result;
  const int dx = at.x() - m_centre.x();
  const int dy = at.y() - m_centre.y();
  int d = int(std::sqrt(double(dx) * dx + double(dy) * dy));
  const int angle = AngleOf(dx, dy);
  m_ball = d < kMaxDistance ? at : BallOnCircle(m_centre, angle);
  const int direction = DirectionOf(angle);
  // m_direction still holds the previous direction here. A drag from (20, 0) to (0, 30) reports a
  // stop of Right, then a move Down with distance 30.
  if (m_direction != None && m_direction != direction) {
    result.stop = true;
    result.stopMove = {m_direction, 0};
  }
  // The cap bounds SpeedDigit too: 70 / 14 is 5.
  if (d > kMaxDistance) {
    d = kMaxDistance;
  }
  if (d != m_distance) {
    // 30 to 40 leaves the picture alone; 69 to 70, 70 to 69 and 0 to 20 change it.
    result.ballChanged = d == kMaxDistance || m_distance == kMaxDistance || m_distance == 0;
    m_distance = d;
  }
  if (d > kDeadZone) {
    result.move = true;
    result.newMove = {direction, d};
    m_direction = direction;
  }
  return result;
}

int PtzJoystick::Release() {
  // Saved before the reset, since the caller needs it to stop the camera.
  const int stop = m_direction;
  m_direction = None;
  m_distance = 0;
  m_press = QPoint(0, 0);
  m_held = false;
  m_ball = m_centre;
  return stop;
}

QRect PtzJoystick::BallDrawRect(QSize contents, QSize ballPicture) const {
  return QRect(m_ball.x() - m_centre.x() + (contents.width() - ballPicture.width()) / 2,
               m_ball.y() - m_centre.y() + (contents.height() - ballPicture.height()) / 2, ballPicture.width(),
               ballPicture.height());
}
