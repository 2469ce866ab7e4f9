/*
 * Lays out four arrow buttons over a joystick and turns both into PTZ signals. Button presses and
 * releases go out as click signals through small slots, while joystick moves pass through
 * OnMoveSignal, which also switches the buttons between shown and hidden. Hiding them matters
 * because they lie above the joystick, which paints its own arrow picture in the same place.
 */
#include "client/screen/QPTZControl.h"

#include "client/screen/QPTZDirectionControl.h"
#include "client/screen/ScreenIcons.h"
#include "client/screen/ViewControlsLog.h"

#include <QEvent>
#include <QPushButton>

namespace {

// Caps the size without setting it; the actual size comes from setGeometry. The height-for-width
// flag is carried over because a new policy would clear it.
void FixSize(QWidget *w, int maxSide) {
  QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  policy.setHeightForWidth(w->sizePolicy().hasHeightForWidth());
  w->setSizePolicy(policy);
  w->setMaximumSize(maxSide, maxSide);
}

QPushButton *MakeArrow(QWidget *parent, const char *name, QRect geometry) {
  auto *button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(geometry);
  FixSize(button, 63);
  return button;
}

}  // namespace

QPTZControl::QPTZControl(QWidget *parent) : QPTZControl(ScreenIcons::ApplicationFolder(), parent) {}

QPTZControl::QPTZControl(const QString &programFolder, QWidget *parent) : QLabel(parent) {
  setObjectName(QStringLiteral("PTZ_Control"));
  setAutoFillBackground(false);
  setMouseTracking(true);
  // The joystick comes first so the buttons lie above it.
  m_pDirection = new QPTZDirectionControl(programFolder, this);
  m_pDirection->setGeometry(0, 0, 191, 191);
  FixSize(m_pDirection, 191);
  m_pDirection->setToolTip(tr("Direction Joy stick"));
  // The arrows take the edge cells of a 3 by 3 grid inside the 191 pixel square: cells of 63
  // pixels start at 0, 64 and 128, which leaves one pixel between them (64 + 63 = 127) and ends at
  // 191.
  m_pPushButtonUp = MakeArrow(this, "m_pPushButtonUp", QRect(64, 0, 63, 63));
  m_pPushButtonDown = MakeArrow(this, "m_pPushButtonDown", QRect(64, 128, 63, 63));
  m_pPushButtonLeft = MakeArrow(this, "m_pPushButtonLeft", QRect(0, 64, 63, 63));
  m_pPushButtonRight = MakeArrow(this, "m_pPushButtonRight", QRect(128, 64, 63, 63));
  Retranslate();

  connect(m_pDirection, &QPTZDirectionControl::ptzMoveSignal, this, &QPTZControl::OnMoveSignal);
  connect(m_pPushButtonUp, &QPushButton::pressed, this, &QPTZControl::on_pushButton_Up_pressed);
  connect(m_pPushButtonUp, &QPushButton::released, this, &QPTZControl::on_pushButton_Up_released);
  connect(m_pPushButtonDown, &QPushButton::pressed, this, &QPTZControl::on_pushButton_Down_pressed);
  connect(m_pPushButtonDown, &QPushButton::released, this, &QPTZControl::on_pushButton_Down_released);
  connect(m_pPushButtonLeft, &QPushButton::pressed, this, &QPTZControl::on_pushButton_Left_pressed);
  connect(m_pPushButtonLeft, &QPushButton::released, this, &QPTZControl::on_pushButton_Left_released);
  connect(m_pPushButtonRight, &QPushButton::pressed, this, &QPTZControl::on_pushButton_Right_pressed);
  connect(m_pPushButtonRight, &QPushButton::released, this, &QPTZControl::on_pushButton_Right_released);
}

// The codes are not those of a numeric keypad, where 2 is down and 4 is left. Any other code gives
// null, so callers have to check.
QPushButton *QPTZControl::Button(int direction) const {
  switch (direction) {
  case 2:
    return m_pPushButtonLeft;
  case 4:
    return m_pPushButtonDown;
  case 6:
    return m_pPushButtonRight;
  case 8:
    return m_pPushButtonUp;
  default:
    return nullptr;
  }
}

// A non-zero distance means the joystick is being dragged, and zero means it stopped. The stop
// resets all four buttons, so it does not depend on which direction was marked before.
void QPTZControl::OnMoveSignal(int iDirection, int iMoveDistance, int iMoveDistanceMAX) {
  const std::array<QPushButton *, 4> all{m_pPushButtonUp, m_pPushButtonDown, m_pPushButtonLeft, m_pPushButtonRight};
  if (iMoveDistance != 0) {
    for (QPushButton *b : all) {
      b->setVisible(false);
    }
    if (QPushButton *b = Button(iDirection)) {
      // setDown changes the look without emitting pressed(), so no click signal is added to the
      // move signal.
      b->setDown(true);
    }
  } else {
    for (QPushButton *b : all) {
      b->setVisible(true);
      b->setDown(false);
    }
  }
  qCDebug(lcViewControls) << "ptzMoveSignal" << iDirection << iMoveDistance << iMoveDistanceMAX;
  // The device id is sent as 0; the panel does not know which device is being steered.
  emit ptzMoveSignal(0, iDirection, iMoveDistance, iMoveDistanceMAX);
}

void QPTZControl::Retranslate() {
  m_pPushButtonUp->setToolTip(tr("Up"));
  m_pPushButtonDown->setToolTip(tr("Down"));
  m_pPushButtonLeft->setToolTip(tr("Left"));
  m_pPushButtonRight->setToolTip(tr("Right"));
}

void QPTZControl::changeEvent(QEvent *event) {
  // Qt sends this event when a translator is installed or removed; tooltips set earlier keep their
  // old text until they are set again.
  if (event->type() == QEvent::LanguageChange) {
    Retranslate();
  }
  QLabel::changeEvent(event);
}
