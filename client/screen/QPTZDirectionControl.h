#pragma once

#include "client/screen/PtzJoystick.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <array>

// The joystick in the middle of the PTZ panel: dragging its ball steers the camera, the distance from
// the centre setting the speed.
class QPTZDirectionControl : public QLabel {
  Q_OBJECT

public:
  explicit QPTZDirectionControl(QWidget *parent = nullptr);
  QPTZDirectionControl(const QString &programFolder, QWidget *parent);

  const PtzJoystick &Joystick() const { return m_joystick; }
  // The ball picture in use, for checks of which state it shows.
  const QPixmap &BallPicture() const { return m_ball; }
  enum Ball { BallNormal, BallPress, BallFull, BallDisable };
  Ball BallState() const { return m_ballState; }

signals:
  void ptzMoveSignal(int iDirection, int iMoveDistance, int iMoveDistanceMAX);

protected:
  void resizeEvent(QResizeEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void changeEvent(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  void LoadBall(Ball which);

  QString m_folder;
  QPixmap m_ball;
  Ball m_ballState = BallNormal;
  std::array<QImage, 4> m_arrows;  // up, down, left, right
  PtzJoystick m_joystick;
};
