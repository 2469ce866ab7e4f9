#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <optional>

// The motion zones of one channel over its live picture: a 22 x 15 grid of cells on twenty 32-bit row
// masks (80 bytes, as the setup image keeps them). A drag from a press cell down and right flips every
// cell of the rectangle; bits outside the grid pass through unchanged.
class ZoneGrid
{
public:
    static constexpr int kColumns = 22;
    static constexpr int kRows = 15;
    static constexpr int kMaskRows = 20;
    static constexpr int kBytes = 80;

    void setMask(const QByteArray& bytes);
    QByteArray mask() const;
    void setAll(bool on);
    bool cell(int row, int column) const;

    // The cell under a point of a client area of `size`; clamped into the grid.
    static QPoint cellAt(QPoint point, QSize size);
    static QRect cellRect(int row, int column, QSize size);
    // The cells from the press cell to the current cell (x: columns, y: rows); empty when the current
    // cell lies left of or above the press cell.
    static std::optional<QRect> span(QPoint press, QPoint current, QSize size);

    // Flips the span of a drag; false when the release lay left of or above the press.
    bool flip(QPoint press, QPoint release, QSize size);

private:
    std::array<quint32, kMaskRows> m_rows {};
};

// Tile rectangles of the video window: layout L shows (L + 1) x (L + 1) tiles; edges that end within
// 10 pixels of the client edge are stretched to it.
namespace TileLayout {
QRect tile(int layout, int tileNumber, QSize client);
}
