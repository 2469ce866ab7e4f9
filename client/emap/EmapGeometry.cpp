/*
 * Turns stored positions in thousandths into pixel rectangles on a canvas. The order matters:
 * DeviceNameRect comes first, ItemNameRect stacks below it using its height, and ItemRect encloses
 * both and the icon. Boxes are worked out with inclusive edges, pushed back inside the canvas, and
 * only then converted to QRect with a small adjustment of the far edges.
 */
#include "client/emap/EmapGeometry.h"

#include <algorithm>
#include <cstring>

using settings::VMEMapItemInfo;

namespace {

// Truncates towards zero: 333 pixels at 500 thousandths give 166.
int scaled(int extent, quint16 thousandths)
{
    return int(double(extent) * double(thousandths) / 1000.0);
}

struct Box
{
    int left, top, right, bottom;

    // Pushes a box that runs over the right or bottom edge back inside; it may then start before 0.
    void keepInside(QSize canvas)
    {
        // An edge equal to the width is still accepted: on 640 pixels, a right edge of 700 moves
        // the box left by 60 and ends at 640.
        if (right > canvas.width()) {
            const int d = right - canvas.width();
            left -= d;
            right -= d;
        }
        if (bottom > canvas.height()) {
            const int d = bottom - canvas.height();
            top -= d;
            bottom -= d;
        }
    }
    QRect stored(int extra) const { return QRect(QPoint(left, top), QPoint(right + extra, bottom + extra)); }
};

QRect textBox(int ax, int top, int textWidth, int iconSize, int lineHeight, QSize canvas)
{
    const int w = std::max(textWidth, iconSize);
    Box b{ax + 1, top, ax + w, top + lineHeight - 1};
    b.keepInside(canvas);
    return b.stored(1);
}

} // namespace

int EmapGeometry::ClampWindowSize(int windowSize)
{
    return windowSize >= 0 && windowSize <= 2 ? windowSize : 1;
}

QSize EmapGeometry::PopupSize(int windowSize)
{
    static constexpr int widths[3] = {80, 160, 320};
    static constexpr int heights[3] = {60, 120, 240};
    const int i = ClampWindowSize(windowSize);
    return {widths[i], heights[i]};
}

QString EmapGeometry::Utf8(const char *text, int capacity)
{
    // The text may fill its whole capacity without a terminator, so the length is bounded.
    return QString::fromUtf8(text, qsizetype(strnlen(text, size_t(capacity))));
}

QString EmapGeometry::DeviceText(const VMEMapItemInfo &item)
{
    return QLatin1Char('[') + Utf8(item.DeviceName.data(), int(item.DeviceName.size())) + QLatin1Char(']');
}

QString EmapGeometry::ItemText(const VMEMapItemInfo &item)
{
    return Utf8(item.ItemName.data(), int(item.ItemName.size()));
}

QRect EmapGeometry::DeviceNameRect(const VMEMapItemInfo &item, QSize canvas, const TextMeasure &measure)
{
    const int ax = scaled(canvas.width(), item.PosX);
    const int ay = scaled(canvas.height(), item.PosY);
    return textBox(ax, ay + item.IconSize + 1, measure.width(DeviceText(item)), item.IconSize, measure.lineHeight,
                   canvas);
}

QRect EmapGeometry::ItemNameRect(const VMEMapItemInfo &item, QSize canvas, const TextMeasure &measure,
                                 const QRect &deviceBox)
{
    const int ax = scaled(canvas.width(), item.PosX);
    const int ay = scaled(canvas.height(), item.PosY);
    // stored(1) makes bottom minus top equal the line height, so the name starts right under the
    // device text: y 240, icon 32 and line height 14 give 287.
    const int top = ay + item.IconSize + 1 + (deviceBox.bottom() - deviceBox.top());
    return textBox(ax, top, measure.width(ItemText(item)), item.IconSize, measure.lineHeight, canvas);
}

QRect EmapGeometry::ItemRect(const VMEMapItemInfo &item, QSize canvas, const QRect &deviceBox, const QRect &nameBox)
{
    const int ax = scaled(canvas.width(), item.PosX);
    const int ay = scaled(canvas.height(), item.PosY);
    Box b{ax, ay, ax + item.IconSize - 1, ay + item.IconSize - 1};
    for (const QRect &r : {deviceBox, nameBox}) {
        b.left = std::min(b.left, r.left());
        b.top = std::min(b.top, r.top());
        b.right = std::max(b.right, r.right());
        b.bottom = std::max(b.bottom, r.bottom());
    }
    b.keepInside(canvas);
    return b.stored(1);
}

QRect EmapGeometry::PopupRect(const VMEMapItemInfo &item, QSize canvas)
{
    const QSize size = PopupSize(item.PopupWindowSize);
    const int px = scaled(canvas.width(), item.PopupPosX);
    const int py = scaled(canvas.height(), item.PopupPosY);
    Box b{px, py, px + size.width() - 1, py + size.height() - 1};
    b.keepInside(canvas);
    // A popup wider than the canvas has a negative left after the push, so the near edge is pinned
    // and the far one hangs over: 160 pixels on a canvas of 100 move from -59 to 0.
    if (b.left < 0) {
        b.left = 0;
        b.right = size.width() - 1;
    }
    if (b.top < 0) {
        b.top = 0;
        b.bottom = size.height() - 1;
    }
    return b.stored(-1);
}

QPoint EmapGeometry::IconPoint(const QRect &itemBox, int iconSize)
{
    // For a box from 320 to 382 and a 32-pixel icon, x is 320 + 30 / 2 = 335.
    return {itemBox.left() + (itemBox.right() - itemBox.left() - iconSize) / 2, itemBox.top() + 1};
}

QPoint EmapGeometry::WidgetCentre(const QRect &g)
{
    return {g.x() + (g.width() - 1) / 2, g.y() + (g.height() - 1) / 2};
}

QPoint EmapGeometry::BoxCentre(const QRect &box)
{
    // Differs from WidgetCentre only in rounding below zero: for edges -5 and -2 this gives -3,
    // the other -4.
    return {(box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2};
}
