#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// The weekly schedule grid of one channel: 7 days x 24 hours of cells on the left six eighths of
// the page, under a header row and beside a header column. A drag selects a range of days and
// hours (clamped to the grid); releasing it sets each cell to the mode, or to 0 where it already
// held the mode.
class ScheduleDragModel
{
public:
    static constexpr int kDays = 7;
    static constexpr int kHours = 24;
    static constexpr int kTop = 48;

    void setSize(QSize client) { m_client = client; }
    // Grid cell (column 0..7, row 0..24) with the header column 0 and header row 0.
    QRect cellRect(int column, int row) const;
    // The union of the day and hour cells.
    QRect area() const;
    // Days as x (0..6), hours as y (0..23), from two points in any order.
    QRect range(QPoint a, QPoint b) const;

    void setCells(const QByteArray& days); // 7 x 24 bytes, day-major
    QByteArray cells() const { return m_cells; }
    quint8 cell(int day, int hour) const;
    void apply(const QRect& range, quint8 mode);

private:
    QSize m_client;
    QByteArray m_cells = QByteArray(kDays * kHours, '\0');
};
