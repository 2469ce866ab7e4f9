#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>
#include <functional>

// A small vertical bar meter for a sound level. It falls back to zero by itself when no level has
// arrived for a second, so a stream that stops does not leave a frozen bar behind.
class QAudioDisplay : public QWidget {
  Q_OBJECT

public:
  using Clock = std::function<qint64()>;  // milliseconds since 1970

  explicit QAudioDisplay(QWidget *parent = nullptr);

  void SetMaxLevel(int maxLevel) { m_maxLevel = maxLevel; }
  void SetLevel(int level);
  void SetBarColor(int r, int g, int b) { m_barColor = QColor(r, g, b, 255); }
  void SetBackgroundColor(int r, int g, int b) { m_backgroundColor = QColor(r, g, b, 255); }

  int Level() const { return m_level; }
  int BarHeight() const { return m_barHeight; }
  int MaxLevel() const { return m_maxLevel; }
  // Tests replace the wall clock so the one-second fall-off can be checked without waiting.
  void SetClock(Clock clock);

public slots:
  void on_TimerPosCheck();

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  int m_barHeight = 0;
  int m_maxLevel = 100;
  int m_level = 0;
  QTimer m_timer;
  qint64 m_lastLevelTime = 0;
  QColor m_barColor{255, 0, 0};
  QColor m_backgroundColor{0, 0, 0};
  Clock m_clock;
};
