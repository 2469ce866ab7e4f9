#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

namespace corvo {

// The grid a camera's snapshot is divided into for its private zone, by recorder model and camera type, and
// how a zone rectangle of cells becomes the recorder's 24 row words.
struct AreaGrid
{
    int columns = 30, rows = 17;
    QSize picture{600, 476};
    int firstBit = 31; // bit of column 0; -1: the zone is stored without row bits

    static AreaGrid For(int modelCode, int cameraType, int videoFormat);

    QSize cell() const { return {picture.width() / columns, picture.height() / rows}; }
    // The cell under a point of the picture; points at or left of / above the edge count as pixel 1.
    QPoint cellAt(QPoint pixel) const;
    // A stored rectangle (left, top, right, bottom in cells) limited to the grid.
    void clamp(int &left, int &top, int &right, int &bottom) const;
    // The row words of a zone; empty (all 0) when the grid has no bits.
    std::array<int, 24> rowWords(int left, int top, int right, int bottom) const;
};

} // namespace corvo
