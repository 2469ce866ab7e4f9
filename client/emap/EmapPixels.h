#pragma once

#include <QImage>

class QPainter;

// The two pixel rules of the E-map: the event highlight of an icon and the dimmed plan under a popup that
// shows no live picture. Pixels whose red, green and blue are all 0 are left as they are in both.
class EmapPixels
{
public:
    // Red becomes (red + blue) / 2, green and blue their value modulo 100, alpha opaque.
    static QImage Highlight(const QImage &icon);
    // Red, green and blue halved; alpha kept.
    static QImage Dim(const QImage &picture);
    static QRgb HighlightPixel(QRgb p);
    static QRgb DimPixel(QRgb p);
    // White text with a black edge to the left and above, readable on any plan or picture.
    static void DrawOutlined(QPainter &painter, const QRect &box, int flags, const QString &text);
};
