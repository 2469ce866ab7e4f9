/*
 * Shows a level as a bar and lets it drop when levels stop coming. SetLevel computes the bar
 * height, repaints only if it changed, and stamps the time; a one-second timer compares that stamp
 * with the clock and sets zero when it is too old.
 */
#include "client/screen/QAudioDisplay.h"

#include <QDateTime>
#include <QPainter>

QAudioDisplay::QAudioDisplay(QWidget *parent)
    : QWidget(parent), m_clock([] { return QDateTime::currentMSecsSinceEpoch(); }) {
  m_lastLevelTime = m_clock();
  SetLevel(0);
  connect(&m_timer, &QTimer::timeout, this, &QAudioDisplay::on_TimerPosCheck);
  m_timer.start(1000);
}

void QAudioDisplay::SetClock(Clock clock) {
  m_clock = std::move(clock);
  // Stamped anew so that times of two different clocks are never subtracted.
  m_lastLevelTime = m_clock();
}

void QAudioDisplay::SetLevel(int level) {
  if (level > m_maxLevel) {
    level = m_maxLevel;
  }
  m_level = level;
  // A full scale below zero would divide by zero; such a meter simply shows nothing.
  const int barHeight = m_maxLevel + 1 > 0 ? level * height() / (m_maxLevel + 1) : 0;
  if (barHeight != m_barHeight) {
    m_barHeight = barHeight;
    update();
  }
  // Also stamped when the height is unchanged, otherwise a steady sound would fall to zero.
  m_lastLevelTime = m_clock();
}

void QAudioDisplay::on_TimerPosCheck() {
  // Checked once a second, so the drop can come up to about two seconds after the last level.
  if (m_clock() - m_lastLevelTime > 1000) {
    SetLevel(0);
  }
}

void QAudioDisplay::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const int w = width();
  const int h = height();
  painter.fillRect(rect(), m_backgroundColor);
  painter.setPen(QColor(30, 30, 30));
  for (int i = 1; i <= 4; ++i) {
    const int y = i * (h / 5);
    painter.drawLine(0, y, w, y);
  }
  painter.setBrush(QBrush(m_barColor, Qt::SolidPattern));
  // The pen adds a pixel to the right and below, hence w - 2 and h - 2.
  painter.drawRect(QRect(QPoint(0, h - 1 - m_barHeight), QPoint(w - 2, h - 2)));
}
