/*
 * Shows a ball that can be dragged and reports the drag as move signals. Mouse events go to the
 * PtzJoystick object, which works out direction, distance and ball position; this widget picks the
 * ball picture for the state, repaints and emits the signals. A move with distance 0 tells the
 * receiver to stop the given direction. Pictures come from the program folder, and a missing ball
 * picture is replaced by a drawn one.
 */
#include "client/screen/QPTZDirectionControl.h"

#include "client/screen/ScreenIcons.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

// Indexed by the Ball enum, as is kColours below, so the order of all three has to stay the same.
const char *const kBallFiles[] = {"PTZ_JoyBall_Normal.png", "PTZ_JoyBall_Press.png", "PTZ_JoyBall_Press_F.png",
                                  "PTZ_JoyBall_Disable.png"};

// A bare install without the panel pictures still gets a ball that can be grabbed.
QPixmap DrawBall(QPTZDirectionControl::Ball which) {
  static const QColor kColours[] = {QColor(150, 150, 150), QColor(190, 190, 190), QColor(230, 120, 60),
                                    QColor(90, 90, 90)};
  QPixmap ball(41, 41);
  ball.fill(Qt::transparent);
  QPainter p(&ball);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(40, 40, 40));
  p.setBrush(kColours[which]);
  // One pixel is left free on each side of the 41 pixel picture so that the outline is not cut
  // off.
  p.drawEllipse(QRectF(1, 1, 39, 39));
  return ball;
}

}  // namespace

QPTZDirectionControl::QPTZDirectionControl(QWidget *parent)
    : QPTZDirectionControl(ScreenIcons::ApplicationFolder(), parent) {}

QPTZDirectionControl::QPTZDirectionControl(const QString &programFolder, QWidget *parent)
    : QLabel(parent), m_folder(ScreenIcons::NormalizeFolder(programFolder)) {
  setObjectName(QStringLiteral("PTZ_Direction_Control"));
  // Has to be loaded before the first resize event, which passes the ball's size to the joystick.
  LoadBall(BallNormal);
  static const char *const kArrows[] = {"PTZ_Up_Press.png", "PTZ_Down_Press.png", "PTZ_Left_Press.png",
                                        "PTZ_Right_Press.png"};
  for (int i = 0; i < 4; ++i) {
    // The order matches m_arrows: up, down, left, right. A missing file leaves a null image, and
    // drawing that paints nothing.
    m_arrows[i].load(QStringLiteral("%1rc/images/Control/PTZ/%2").arg(m_folder, QLatin1String(kArrows[i])));
  }
  setAutoFillBackground(false);
  setMouseTracking(true);
}

void QPTZDirectionControl::LoadBall(Ball which) {
  m_ballState = which;
  // The folder ends in a slash after NormalizeFolder, so "C:\app" leads to
  // "C:/app/rc/images/Control/PTZ/PTZ_JoyBall_Normal.png".
  if (!m_ball.load(QStringLiteral("%1rc/images/Control/PTZ/%2").arg(m_folder, QLatin1String(kBallFiles[which])))) {
    m_ball = DrawBall(which);
  }
}

void QPTZDirectionControl::resizeEvent(QResizeEvent *event) {
  m_joystick.Resize(contentsRect().size(), m_ball.size());
  QLabel::resizeEvent(event);
}

void QPTZDirectionControl::mousePressEvent(QMouseEvent *event) {
  if (m_joystick.Press(event->position().toPoint())) {
    LoadBall(BallPress);
    update();
  }
}

void QPTZDirectionControl::mouseMoveEvent(QMouseEvent *event) {
  // Mouse tracking also delivers moves with no button held; those must not drag the ball.
  if (!(event->buttons() & Qt::LeftButton) || !m_joystick.Held()) {
    return;
  }
  const PtzJoystick::MoveResult r = m_joystick.MoveTo(event->position().toPoint());
  update();
  // The stop goes out before any new move, so that on a change of direction the receiver ends the
  // old one first. In the reverse order the stop would undo the new move, and the panel would show
  // its buttons again during the drag.
  if (r.stop) {
    emit ptzMoveSignal(r.stopMove.direction, 0, PtzJoystick::kMaxDistance);
  }
  if (r.ballChanged) {
    LoadBall(m_joystick.CurrentDistance() == PtzJoystick::kMaxDistance ? BallFull : BallPress);
  }
  if (r.move) {
    emit ptzMoveSignal(r.newMove.direction, r.newMove.distance, PtzJoystick::kMaxDistance);
  }
}

void QPTZDirectionControl::mouseReleaseEvent(QMouseEvent *) {
  const int stop = m_joystick.Release();
  // None means that no direction was active, so there is nothing to stop and no signal is sent.
  if (stop != PtzJoystick::None) {
    emit ptzMoveSignal(stop, 0, PtzJoystick::kMaxDistance);
  }
  LoadBall(BallNormal);
  update();
}

void QPTZDirectionControl::changeEvent(QEvent *event) {
  if (event->type() == QEvent::EnabledChange) {
    LoadBall(isEnabled() ? BallNormal : BallDisable);
    update();
  }
  QLabel::changeEvent(event);
}

void QPTZDirectionControl::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  // The arrow for the active direction is drawn at the position of the panel's button, which is
  // hidden during a drag.
  switch (m_joystick.CurrentDirection()) {
  case PtzJoystick::Left:
    painter.drawImage(QPoint(0, 64), m_arrows[2]);
    break;
  case PtzJoystick::Down:
    painter.drawImage(QPoint(64, 128), m_arrows[1]);
    break;
  case PtzJoystick::Right:
    painter.drawImage(QPoint(128, 64), m_arrows[3]);
    break;
  case PtzJoystick::Up:
    painter.drawImage(QPoint(64, 0), m_arrows[0]);
    break;
  default:
    break;
  }
  const QRect target = m_joystick.BallDrawRect(contentsRect().size(), m_ball.size());
  style()->drawItemPixmap(&painter, target, QStyle::visualAlignment(layoutDirection(), alignment()), m_ball);
  // Drawn last so that the digit lies on top of the ball.
  painter.drawText(target, Qt::AlignCenter, QString::number(m_joystick.SpeedDigit()));
}
