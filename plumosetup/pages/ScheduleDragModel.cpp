/*
 * Converts between page pixels and schedule cells and keeps one mode byte for each cell. setSize
 * has to come first, since cellRect, and through it area and range, work from the stored size. The
 * rectangle from range has the form that apply takes, with days as x and hours as y.
 */
#include "plumosetup/pages/ScheduleDragModel.h"

#include <algorithm>

QRect ScheduleDragModel::cellRect(int column, int row) const
{
    // The integer division comes first: width 805 gives 100 * 6 = 600, so a column is 75 pixels
    // wide.
    const double grid = (m_client.width() / 8) * 6;
    const double cw = grid * 0.125;
    const double rh = double(m_client.height() - kTop) / 25.0;
    // Each far edge is the start of the next cell less one pixel, so rounding leaves no gaps.
    const int left = int(column * cw), right = int((column + 1) * cw);
    const int top = kTop + int(row * rh), bottom = kTop + int((row + 1) * rh);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect ScheduleDragModel::area() const
{
    return cellRect(1, 1).united(cellRect(kDays, kHours));
}

QRect ScheduleDragModel::range(QPoint a, QPoint b) const
{
    const QRect grid = area();
    const double w = std::max(grid.width(), 1), h = std::max(grid.height(), 1);
    const auto day = [&](int x) { return std::clamp(int((x - grid.left()) / w * kDays), 0, kDays - 1); };
    const auto hour = [&](int y) { return std::clamp(int((y - grid.top()) / h * kHours), 0, kHours - 1); };
    // Left of or above the grid the truncation would give 0 or less: clamped to the first day or hour.
    const int d0 = day(std::min(a.x(), b.x())), d1 = day(std::max(a.x(), b.x()));
    const int h0 = hour(std::min(a.y(), b.y())), h1 = hour(std::max(a.y(), b.y()));
    return QRect(QPoint(d0, h0), QPoint(d1, h1));
}

void ScheduleDragModel::setCells(const QByteArray& days)
{
    // Cut or padded to 168 bytes, which the indexing in cell and apply relies on.
    m_cells = days.left(kDays * kHours);
    m_cells.append(QByteArray(kDays * kHours - m_cells.size(), '\0'));
}

quint8 ScheduleDragModel::cell(int day, int hour) const
{
    if (day < 0 || day >= kDays || hour < 0 || hour >= kHours)
        return 0;
    return quint8(m_cells[day * kHours + hour]);
}

void ScheduleDragModel::apply(const QRect& range, quint8 mode)
{
    for (int d = std::max(range.left(), 0); d <= std::min(range.right(), kDays - 1); ++d)
        for (int h = std::max(range.top(), 0); h <= std::min(range.bottom(), kHours - 1); ++h) {
            char& c = m_cells[d * kHours + h];
            // Each cell toggles by itself: mode 2 over cells 2, 0, 1 gives 0, 2, 2.
            c = char(quint8(c) == mode ? 0 : mode);
        }
}
