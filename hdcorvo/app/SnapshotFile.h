#pragma once

#include <QString>

#include <span>

// A camera snapshot as a 32-bit BMP file (bottom-up rows, as every viewer expects), readable by its
// owner only, written whole or not at all.
class SnapshotFile
{
public:
    // pixels: width x height 32-bit pixels (B, G, R, unused), rows top-down; only the first
    // savedHeight rows are written.
    static bool Save(const QString &path, std::span<const uchar> pixels, int width, int height, int savedHeight);
};
