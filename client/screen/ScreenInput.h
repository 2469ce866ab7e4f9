#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <Qt>

class QMimeData;
class ScreenModel;

// Mouse, wheel and drop handling of a screen: selection, screen events, PTZ steering from the 1x1
// layout, digital zoom and drops of device-tree items. Works on the model, so tests need no widget.
class ScreenInput : public QObject {
  Q_OBJECT

public:
  static constexpr const char *kTreeMimeType = "application/DeviceListTree";
  static constexpr int kWheelStopMs = 500;

  explicit ScreenInput(ScreenModel &model, QObject *parent = nullptr);

  struct Direction {
    int code = 0;
    int speed = 0;
    bool operator==(const Direction &) const = default;
  };
  Direction CalculatePTZDirection(int x, int y) const;

  void Press(Qt::MouseButton button, QPoint p);
  void Release(Qt::MouseButton button, QPoint p);
  void DoubleClick(Qt::MouseButton button, QPoint p);
  void Move(Qt::MouseButtons buttons, QPoint p);
  void Leave();
  void Wheel(int delta, QPoint p);
  static bool AcceptsDrag(const QMimeData *data);
  // Returns true when the drop became a mapping request.
  bool Drop(const QMimeData *data, QPoint p);

private slots:
  void OnPTZWheelTimeout();

private:
  bool OnIconArea(QPoint p) const;
  void EmitPtz(int code, int speed);

  ScreenModel &m_model;
  QTimer *m_pTimerPTZWheel;
  qint64 m_lastWheelMs = 0;
};
