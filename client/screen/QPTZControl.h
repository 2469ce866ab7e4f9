/*
 * Declares the panel that brings two kinds of PTZ input together: joystick drags come in through
 * OnMoveSignal and leave as ptzMoveSignal, and arrow buttons leave as ptzClickSignal. Both signals
 * carry device id 0, and the arrows use the codes 2 left, 4 down, 6 right and 8 up.
 */
#pragma once

#include <QLabel>
#include <array>

class QPushButton;
class QPTZDirectionControl;

// The PTZ panel: four arrow buttons around the joystick. It only emits signals; the main window turns
// them into commands for the camera of the selected tile.
class QPTZControl : public QLabel {
  Q_OBJECT

public:
  explicit QPTZControl(QWidget *parent = nullptr);
  QPTZControl(const QString &programFolder, QWidget *parent);

  QPushButton *Button(int direction) const;  // 2, 4, 6 or 8
  QPTZDirectionControl *DirectionControl() const { return m_pDirection; }

signals:
  // A distance of 0 means that the move in iDirection has stopped; other distances are to be read
  // against iMoveDistanceMAX.
  void ptzMoveSignal(unsigned short wDeviceID, int iDirection, int iMoveDistance, int iMoveDistanceMAX);
  // One click gives two signals: Up sends (0, 8, true) when pressed and (0, 8, false) when let go.
  void ptzClickSignal(unsigned short wDeviceID, int iDirection, bool bPressed);

public slots:
  void OnMoveSignal(int iDirection, int iMoveDistance, int iMoveDistanceMAX);
  void on_pushButton_Up_pressed() { emit ptzClickSignal(0, 8, true); }
  void on_pushButton_Up_released() { emit ptzClickSignal(0, 8, false); }
  void on_pushButton_Down_pressed() { emit ptzClickSignal(0, 4, true); }
  void on_pushButton_Down_released() { emit ptzClickSignal(0, 4, false); }
  void on_pushButton_Left_pressed() { emit ptzClickSignal(0, 2, true); }
  void on_pushButton_Left_released() { emit ptzClickSignal(0, 2, false); }
  void on_pushButton_Right_pressed() { emit ptzClickSignal(0, 6, true); }
  void on_pushButton_Right_released() { emit ptzClickSignal(0, 6, false); }

protected:
  void changeEvent(QEvent *event) override;

private:
  void Retranslate();

  QPTZDirectionControl *m_pDirection = nullptr;
  QPushButton *m_pPushButtonUp = nullptr;
  QPushButton *m_pPushButtonDown = nullptr;
  QPushButton *m_pPushButtonLeft = nullptr;
  QPushButton *m_pPushButtonRight = nullptr;
};
