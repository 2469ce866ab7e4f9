#pragma once

#include <QRect>
#include <QtGlobal>
#include <array>

// Rectangles of one page position, inclusive corners as QRect keeps them.
struct TileGeometry {
  QRect tile;
  QRect title;
  QRect time;
  QRect motion;
  QRect audio;
  QRect ptz;
  QRect dualStream;
};

// Layout tables and the geometry pass: pure arithmetic, shared by the screen, its input and tests.
// Layout index 0..6 stands for 1x1, 2x2, 3x3, 4x4, 5x5, 6x6 and 8x8.
class ScreenLayout {
public:
  static constexpr int kMaxTiles = 64;
  static constexpr int kLayoutCount = 7;
  static constexpr int kLayout1x1 = 0;
  static constexpr int kLayout2x2 = 1;
  static constexpr int kLayout3x3 = 2;
  static constexpr int kLayout4x4 = 3;
  static constexpr int kLayout5x5 = 4;
  static constexpr int kLayout6x6 = 5;
  static constexpr int kLayout8x8 = 6;

  static bool IsValid(int layout) { return layout >= 0 && layout < kLayoutCount; }
  static int GridSize(int layout);      // 1..8, 0 outside the table
  static int TilesPerPage(int layout);  // 1..64, 0 outside the table
  // Bits (row * 8 + column) of the 8x8 cells a page position covers; 0 for layouts with their own grid.
  static quint64 CellMask(int layout, int position);
  // Page after `page`, wrapping, for a screen using `tileCount` tiles.
  static int NextPage(int layout, int page, int tileCount);

  using Geometry = std::array<TileGeometry, kMaxTiles>;
  // The geometry pass for a contents rectangle of width x height.
  static Geometry Compute(int width, int height, int layout, int fontSize, int iconSize);
  // Cell `index` of an n x n grid over width x height; the remainder goes to the last row and column.
  static QRect Cell(int width, int height, int n, int index);
};
