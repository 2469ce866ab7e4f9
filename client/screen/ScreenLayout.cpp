/*
 * Computes where tiles and their icons lie for each layout, and which page follows another.
 * Compute walks the positions of a page and asks CellMask for each: a non-zero mask makes the tile
 * a union of 8x8 cells, zero makes it a cell of the layout's own grid. An invalid layout has a
 * grid size of 0, which yields empty results further on.
 */
#include "client/screen/ScreenLayout.h"

namespace {

// Tiles per side, indexed by layout. A new layout needs its entry here, since a missing one would
// read as 0 and make NextPage divide by zero.
constexpr int kGrid[ScreenLayout::kLayoutCount] = {1, 2, 3, 4, 5, 6, 8};

// Layouts whose tiles are unions of 8x8 cells: a tile of g x g cells at block (row, col).
quint64 blockMask(int cellsPerSide, int position) {
  const int blocksPerRow = 8 / cellsPerSide;
  const int row = position / blocksPerRow;
  const int col = position % blocksPerRow;
  quint64 mask = 0;
  for (int r = 0; r < cellsPerSide; ++r) {
    for (int c = 0; c < cellsPerSide; ++c) {
      // The 64-bit one matters, as bits above 31 are set. For 4 cells per side, position 3 is row
      // 1, column 1, and its first bit is (4 + 0) * 8 + 4 = 36.
      mask |= quint64(1) << ((row * cellsPerSide + r) * 8 + col * cellsPerSide + c);
    }
  }
  return mask;
}

}  // namespace

int ScreenLayout::GridSize(int layout) { return IsValid(layout) ? kGrid[layout] : 0; }

int ScreenLayout::TilesPerPage(int layout) { return GridSize(layout) * GridSize(layout); }

quint64 ScreenLayout::CellMask(int layout, int position) {
  if (position < 0 || position >= TilesPerPage(layout)) {
    return 0;
  }
  switch (layout) {
    case kLayout1x1: return ~quint64(0);
    case kLayout2x2: return blockMask(4, position);
    case kLayout4x4: return blockMask(2, position);
    case kLayout8x8: return quint64(1) << position;
    default: return 0;
  }
}

int ScreenLayout::NextPage(int layout, int page, int tileCount) {
  if (!IsValid(layout) || layout == kLayout8x8) {
    return 0;
  }
  // A screen with fewer tiles pages only the small layouts; the large ones hold all of them.
  if (tileCount != kMaxTiles && layout >= kLayout5x5) {
    return 0;
  }
  const int perPage = TilesPerPage(layout);
  // Rounds up so that a partly filled page counts: 64 tiles in 3x3 give (64 + 8) / 9 = 8 pages,
  // and page 7 wraps to 0. No tiles give 0 pages, which must not reach the modulo.
  const int pages = (tileCount + perPage - 1) / perPage;
  return pages > 0 ? (page + 1) % pages : 0;
}

QRect ScreenLayout::Cell(int width, int height, int n, int index) {
  const int c = index % n;
  const int r = index / n;
  const double cw = double(width) / n;
  const double ch = double(height) / n;
  const int left = int(cw * c);
  const int top = int(ch * r);
  // Corners are inclusive, hence the - 1. Width 100 with n = 3 gives 0..32, 33..65 and 66..99.
  const int right = c == n - 1 ? width - 1 : int(cw * (c + 1) - 1);
  const int bottom = r == n - 1 ? height - 1 : int(ch * (r + 1) - 1);
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

ScreenLayout::Geometry ScreenLayout::Compute(int width, int height, int layout, int fontSize, int iconSize) {
  Geometry g{};
  const int perPage = TilesPerPage(layout);
  for (int p = 0; p < perPage; ++p) {
    QRect r;
    const quint64 mask = CellMask(layout, p);
    if (mask != 0) {
      for (int cell = 0; cell < 64; ++cell) {
        if (mask & (quint64(1) << cell)) {
          // Uniting with the initial null rectangle returns the cell itself, so the first cell
          // needs no special case.
          r = r.united(Cell(width, height, 8, cell));
        }
      }
    } else {
      r = Cell(width, height, GridSize(layout), p);
    }
    TileGeometry &t = g[p];
    t.tile = r;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    const int F = fontSize, I = iconSize;
    t.title = QRect(QPoint(x1 + 25, y1), QPoint(x2, y1 + F));
    t.time = QRect(QPoint(x1 + 5, y2 - 4 - F), QPoint(x2 - 5, y2));
    t.motion = QRect(QPoint(x1, y1 + F), QPoint(x1 + I, y1 + F + I));
    // The icons line up leftwards from the right edge. With x2 = 499 and I = 20, audio spans
    // 474..494, ptz 454..474 and dualStream 434..454.
    t.audio = QRect(QPoint(x2 - 5 - I, y1 + F), QPoint(x2 - 5, y1 + F + I));
    t.ptz = QRect(QPoint(x2 - 5 - 2 * I, y1 + F), QPoint(x2 - 5 - I, y1 + F + I));
    t.dualStream = QRect(QPoint(x2 - 5 - 3 * I, y1 + F), QPoint(x2 - 5 - 2 * I, y1 + F + I));
  }
  return g;
}
