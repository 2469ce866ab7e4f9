/*
 * Keeps the zone bits as one 32-bit word per row and converts between pixels and cells. A drag
 * goes through cellAt() and span() to flip(), which inverts the covered bits. TileLayout
 * separately divides the video window into tiles.
 */
#include "plumosetup/ZoneGrid.h"

#include <algorithm>

void ZoneGrid::setMask(const QByteArray& bytes)
{
    for (int r = 0; r < kMaskRows; ++r) {
        quint32 v = 0;
        for (int b = 0; b < 4; ++b) {
            const int at = 4 * r + b;
            // Lowest byte first: bytes 01 02 00 00 set columns 0 and 9. Missing bytes count as
            // zero, extra ones are ignored.
            v |= quint32(at < bytes.size() ? quint8(bytes[at]) : 0) << (8 * b);
        }
        m_rows[std::size_t(r)] = v;
    }
}

QByteArray ZoneGrid::mask() const
{
    QByteArray bytes(kBytes, '\0');
    for (int r = 0; r < kMaskRows; ++r)
        for (int b = 0; b < 4; ++b)
            bytes[4 * r + b] = char(m_rows[std::size_t(r)] >> (8 * b));
    return bytes;
}

void ZoneGrid::setAll(bool on)
{
    m_rows.fill(on ? 0xFFFFFFFFu : 0u);
}

bool ZoneGrid::cell(int row, int column) const
{
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        return false;
    return (m_rows[std::size_t(row)] >> column) & 1;
}

QPoint ZoneGrid::cellAt(QPoint point, QSize size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QPoint(0, 0);
    // At width 660, x = 100 gives 3.33, so column 3. Points dragged outside are clamped to the
    // border cells.
    const int column = int(float(point.x()) / float(size.width()) * kColumns);
    const int row = int(float(point.y()) / float(size.height()) * kRows);
    return QPoint(std::clamp(column, 0, kColumns - 1), std::clamp(row, 0, kRows - 1));
}

QRect ZoneGrid::cellRect(int row, int column, QSize size)
{
    const float cw = float(size.width()) / kColumns, ch = float(size.height()) / kRows;
    // The extra pixel makes neighbours overlap: at width 660, column 3 covers 90 to 120 and column
    // 4 starts at 120.
    const int left = int(column * cw), right = int((column + 1) * cw) + 1;
    const int top = int(row * ch), bottom = int((row + 1) * ch) + 1;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

std::optional<QRect> ZoneGrid::span(QPoint press, QPoint current, QSize size)
{
    const QPoint a = cellAt(press, size), b = cellAt(current, size);
    if (b.x() < a.x() || b.y() < a.y())
        return std::nullopt;
    return QRect(a, b);
}

bool ZoneGrid::flip(QPoint press, QPoint release, QSize size)
{
    const auto cells = span(press, release, size);
    if (!cells)
        return false;
    for (int r = cells->top(); r <= cells->bottom(); ++r)
        for (int c = cells->left(); c <= cells->right(); ++c)
            m_rows[std::size_t(r)] ^= 1u << c;
    return true;
}

namespace TileLayout {

QRect tile(int layout, int tileNumber, QSize client)
{
    const int n = std::clamp(layout, 0, 7) + 1;
    // Wraps in both directions: with four tiles, 5 becomes 1 and -1 becomes 3.
    const int j = ((tileNumber % (n * n)) + n * n) % (n * n);
    const int W = client.width(), H = client.height();
    int left = (W / n) * (j % n), top = (H / n) * (j / n);
    int right = (W / n) * (j % n + 1), bottom = (H / n) * (j / n + 1);
    // Integer division loses at most 7 pixels here, so the last column always reaches the edge.
    if (right > W - 10)
        right = W;
    if (bottom > H - 10)
        bottom = H;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}
