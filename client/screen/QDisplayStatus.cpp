/*
 * Paints the network throughput as a number and a curve on a moving grid. AddBytesPerSecond stores
 * a value in m_history and requests a repaint; paintEvent then takes everything it draws from that
 * history. Digit pictures are loaded once in the constructor, and the layout uses fixed pixel
 * positions, so it does not scale with the widget.
 */
#include "client/screen/QDisplayStatus.h"

#include "client/screen/ScreenIcons.h"

#include <QPainter>

QDisplayStatus::QDisplayStatus(QWidget *parent) : QDisplayStatus(ScreenIcons::ApplicationFolder(), parent) {}

QDisplayStatus::QDisplayStatus(const QString &programFolder, QWidget *parent)
    : QWidget(parent),
      m_digitPos{QPoint(30, 4), QPoint(40, 4), QPoint(50, 4), QPoint(60, 4), QPoint(70, 4), QPoint(80, 4),
                 QPoint(90, 4)} {
  const QString folder = ScreenIcons::NormalizeFolder(programFolder) + QStringLiteral("rc/images/MainFrame/");
  for (int i = 0; i < 10; ++i) {
    // A failed load leaves the image null, which paintEvent tests before drawing it.
    m_images[i].load(folder + QString::number(i) + QStringLiteral(".png"));
  }
  // Index 10, behind the digits 0 to 9, is the decimal point.
  m_images[10].load(folder + QStringLiteral("point.png"));
  setAutoFillBackground(false);
}

// Qt takes the first family it can find in the list; the style hint guides the choice when none is
// installed.
QFont QDisplayStatus::LabelFont(int pointSize, int weight) {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans Narrow"),
                    QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(pointSize);
  font.setWeight(QFont::Weight(weight));
  return font;
}

void QDisplayStatus::AddBytesPerSecond(int bytesPerSecond) {
  m_history.AddBytesPerSecond(bytesPerSecond);
  update();
}

void QDisplayStatus::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const int pos = m_history.WritePosition();

  painter.setPen(QColor(51, 98, 106));
  for (int k = 0; k < 12; ++k) {
    // The grid moves one pixel left for each step of pos. At 0 the lines stand at 31, 51 up to
    // 251, at 19 at 12, 32 up to 232; at 20 they are back at 31, so the wrap shows no jump.
    const int x = 31 - pos % 20 + 20 * k;
    painter.drawLine(x, 20, x, 80);
  }
  // Six lines, 12 pixels apart, from 20 to 80.
  for (int y = 20; y <= 80; y += 12) {
    painter.drawLine(11, y, 251, y);
  }

  // A digit whose picture is not installed is drawn as text in its place, so the number always shows.
  const auto digits = ThroughputHistory::Digits(m_history.Newest());
  // The point goes after the fourth digit: 0, 0, 1, 2, 5, 0 reads 0012.50. The seven entries match
  // the seven places in m_digitPos.
  const int imageAt[7] = {digits[0], digits[1], digits[2], digits[3], 10, digits[4], digits[5]};
  QFont digitFont(font());
  digitFont.setPixelSize(13);
  digitFont.setBold(true);
  painter.setFont(digitFont);
  painter.setPen(QColor(51, 254, 255));
  for (int i = 0; i < 7; ++i) {
    if (!m_images[imageAt[i]].isNull()) {
      painter.drawImage(m_digitPos[i], m_images[imageAt[i]]);
    } else {
      const QString glyph = imageAt[i] == 10 ? QStringLiteral(".") : QString::number(imageAt[i]);
      painter.drawText(QRect(m_digitPos[i], QSize(10, 14)), Qt::AlignCenter, glyph);
    }
  }

  painter.setPen(QColor(192, 192, 192));
  painter.setFont(LabelFont(11, QFont::Normal));
  painter.drawText(QRect(QPoint(90, 0), QPoint(159, 17)), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Mbps"));

  painter.setPen(QColor(51, 254, 255));
  // The curve and the upper label share this one value, so the label holds for the curve drawn
  // beneath it.
  const int scale = m_history.FullScale();
  QPoint previous(12, ThroughputHistory::CurveY(m_history.Ordered(1), scale));
  // Slots count from 1 and each takes one pixel column, slot 1 at x = 12. The first point is set
  // before the loop, so every pass has a previous point to join.
  for (int j = 2; j <= ThroughputHistory::kSlots; ++j) {
    const QPoint point(11 + j, ThroughputHistory::CurveY(m_history.Ordered(j), scale));
    painter.drawLine(previous, point);
    previous = point;
  }

  painter.setPen(QColor(192, 192, 192));
  painter.setFont(LabelFont(7, QFont::Medium));
  painter.drawText(QRect(QPoint(210, 6), QPoint(249, 15)), Qt::AlignCenter, QStringLiteral("%1 Mbps").arg(scale));
  painter.drawText(QRect(QPoint(210, 85), QPoint(249, 94)), Qt::AlignCenter, QStringLiteral("0 Mbps"));
}
