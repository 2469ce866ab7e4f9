/*
 * Recolours copies of pictures pixel by pixel and draws edged text, leaving the source image
 * untouched.
 */
#include "client/emap/EmapPixels.h"

#include <QPainter>

namespace {

bool black(QRgb p)
{
    return qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0;
}

template <typename Rule>
QImage apply(const QImage &source, Rule rule)
{
    if (source.isNull())
        return {};
    // A fixed 32-bit format lets each scan line be read as QRgb values, whatever the source's own
    // format.
    QImage out = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] = rule(row[x]);
    }
    return out;
}

} // namespace

QRgb EmapPixels::HighlightPixel(QRgb p)
{
    if (black(p))
        return p;
    // For example 200, 150, 50 becomes 125, 50, 50.
    return qRgba((qRed(p) + qBlue(p)) / 2, qGreen(p) % 100, qBlue(p) % 100, 255);
}

QRgb EmapPixels::DimPixel(QRgb p)
{
    if (black(p))
        return p;
    return qRgba(qRed(p) / 2, qGreen(p) / 2, qBlue(p) / 2, qAlpha(p));
}

QImage EmapPixels::Highlight(const QImage &icon)
{
    return apply(icon, HighlightPixel);
}

QImage EmapPixels::Dim(const QImage &picture)
{
    return apply(picture, DimPixel);
}

void EmapPixels::DrawOutlined(QPainter &p, const QRect &box, int flags, const QString &text)
{
    // Black goes first so that the white text covers all but its edge; the painter is left with a
    // white pen.
    p.setPen(Qt::black);
    p.drawText(box.translated(-1, 0), flags, text);
    p.drawText(box.translated(0, -1), flags, text);
    p.setPen(Qt::white);
    p.drawText(box, flags, text);
}
