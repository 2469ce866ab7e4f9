#pragma once

#include "client/screen/ThroughputHistory.h"

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <array>

// The status panel's scrolling graph of the live data received from all recorders, with the newest
// figure drawn in digit images. The main window feeds it one sample a second.
class QDisplayStatus : public QWidget {
  Q_OBJECT

public:
  explicit QDisplayStatus(QWidget *parent = nullptr);
  // Tests and other programs may read the digit images from a folder of their own.
  QDisplayStatus(const QString &programFolder, QWidget *parent);

  void AddBytesPerSecond(int bytesPerSecond);
  const ThroughputHistory &History() const { return m_history; }
  // The face of the unit and scale labels: a list of faces that draw Latin digits, ending in a plain sans.
  // A single family missing on the system would be left to fontconfig, which may answer with a symbol font.
  static QFont LabelFont(int pointSize, int weight);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  std::array<QImage, 11> m_images;  // digits 0-9, then the point
  std::array<QPoint, 7> m_digitPos;
  ThroughputHistory m_history;
};
