#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The joystick's state machine without the widget: where the ball sits, which direction and speed a
// drag means, and what the joystick must announce. The widget feeds it mouse positions and paints it.
class PtzJoystick {
public:
  enum Direction { None = 0, Left = 2, Down = 4, Right = 6, Up = 8 };
  static constexpr int kMaxDistance = 70;
  static constexpr int kDeadZone = 16;

  struct Move {
    int direction;
    int distance;
  };
  // What one mouse move produced: an optional stop of the old direction, then an optional new move.
  struct MoveResult {
    bool stop = false;
    Move stopMove{};
    bool move = false;
    Move newMove{};
    bool ballChanged = false;  // the ball picture must change (full deflection or back from it)
  };

  static int AngleOf(int dx, int dy);  // degrees clockwise from straight up
  static int DirectionOf(int angle);
  static QPoint BallOnCircle(QPoint centre, int angle);

  void Resize(QSize contents, QSize ballPicture);
  bool Press(QPoint at);  // false when the press misses the ball
  MoveResult MoveTo(QPoint at);
  // Returns the direction to stop, or None.
  int Release();

  bool Held() const { return m_held; }
  int CurrentDirection() const { return m_direction; }
  int CurrentDistance() const { return m_distance; }
  int SpeedDigit() const { return m_distance / 14; }
  QPoint Ball() const { return m_ball; }
  QPoint Centre() const { return m_centre; }
  QRect BallRect() const { return m_ballRect; }
  // The ball rectangle shifted by the ball's offset from the centre.
  QRect BallDrawRect(QSize contents, QSize ballPicture) const;

private:
  QPoint m_ball;
  QPoint m_press;
  QPoint m_centre;
  QRect m_ballRect{QPoint(0, 0), QPoint(-1, -1)};
  bool m_held = false;
  int m_direction = None;
  int m_distance = 0;
};
