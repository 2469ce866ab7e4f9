/*
 * Chooses the zone grid for a camera and turns picture pixels into cells and cell rectangles into
 * row words. Right and bottom are exclusive throughout, so a rectangle with left equal to right is
 * empty.
 */
#include "corvo_hd/camera/AreaGrid.h"

#include <algorithm>

namespace corvo {

AreaGrid AreaGrid::For(int modelCode, int cameraType, int videoFormat)
{
    if (modelCode == 7)
        return {16, 12, {594, 465}, 15};
    switch (cameraType) {
    case 0:
        return videoFormat == 0 ? AreaGrid{22, 15, {594, 465}, 21} : AreaGrid{22, 18, {594, 468}, 21};
    case 1:
        return {20, 11, {600, 473}, 31};
    case 2:
    case 3:
        return {30, 17, {600, 476}, 31};
    default:
        // A camera type the recorder does not describe: drawn on the finest grid, stored without row bits.
        return {30, 17, {600, 476}, -1};
    }
}

QPoint AreaGrid::cellAt(QPoint pixel) const
{
    const int x = pixel.x() <= 0 ? 1 : pixel.x();
    const int y = pixel.y() <= 0 ? 1 : pixel.y();
    // The division drops remainders: 594 / 16 gives cells 37 pixels wide, so x = 593 yields 16 and
    // the clamp brings it back to column 15.
    return {std::clamp(x / cell().width(), 0, columns - 1), std::clamp(y / cell().height(), 0, rows - 1)};
}

void AreaGrid::clamp(int &left, int &top, int &right, int &bottom) const
{
    left = std::min(left, columns - 1);
    top = std::min(top, rows - 1);
    right = std::min(right, columns);
    bottom = std::min(bottom, rows);
}

std::array<int, 24> AreaGrid::rowWords(int left, int top, int right, int bottom) const
{
    std::array<int, 24> words{};
    if (firstBit < 0 || left >= right)
        return words;
    quint32 bits = 0;
    // Bits fall as columns rise: with firstBit 21, left 2 and right 5 set bits 19, 18 and 17. Each
    // covered row then gets this same word.
    for (int x = std::max(left, 0); x < std::min(right, columns); ++x)
        bits |= quint32(1) << (firstBit - x);
    for (int r = std::max(top, 0); r < std::min(bottom, 24); ++r)
        words[size_t(r)] = int(bits);
    return words;
}

} // namespace corvo
