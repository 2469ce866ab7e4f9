/*
 * Draws a frame onto a new canvas, burns two outlined captions into it and hands back an image.
 * Compose does not call CaptionPointSize, so a font passed in must already have its size.
 */
#include "client/app/SnapshotPicture.h"

#include <QFontMetrics>
#include <QPainter>

namespace app::SnapshotPicture {

namespace {

// The black copies, one pixel off to each side, go first; the yellow one must come last to stay on
// top.
void outlined(QPainter &painter, int x, int y, const QString &text)
{
    painter.setPen(Qt::black);
    painter.drawText(x + 1, y, text);
    painter.drawText(x - 1, y, text);
    painter.drawText(x, y + 1, text);
    painter.drawText(x, y - 1, text);
    painter.setPen(Qt::yellow);
    painter.drawText(x, y, text);
}

} // namespace

int CaptionPointSize(int width)
{
    if (width > 1919)
        return 32;
    if (width > 1023)
        return 24;
    if (width < 720)
        return 12;
    return 16;
}

QImage Compose(const QPixmap &picture, const QString &title, const QString &time, const QFont *font,
               bool stretchHalfHeight)
{
    const int w = picture.width();
    int h = picture.height();
    if (w <= 0 || h <= 0)
        return {};
    // A 704x240 field becomes 704x480, while 704x288 keeps its height.
    if (stretchHalfHeight && w == 704 && h <= 240)
        h *= 2;
    QPixmap canvas(w, h);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawPixmap(0, 0, w, h, picture);
    if (font)
        painter.setFont(*font);
    const QFontMetrics metrics = painter.fontMetrics();
    // The y of drawText is the baseline, so one line height down keeps the title inside the
    // picture.
    outlined(painter, (w - metrics.horizontalAdvance(title)) / 2, metrics.height(), title);
    outlined(painter, (w - metrics.horizontalAdvance(time)) / 2, h - metrics.height(), time);
    painter.end();
    return canvas.toImage();
}

} // namespace app::SnapshotPicture
