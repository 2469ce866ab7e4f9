/*
 * Checks the pure layout arithmetic against fixed tables: which cells of an 8x8 grid a tile
 * covers, where tiles and their icons lie in pixels, and which page follows the current one. The
 * functions are called without a model or any shared state, so each row stands alone. Unknown
 * layouts and positions are part of the tables and must give empty results.
 */
#include "client/screen/ScreenLayout.h"

#include <gtest/gtest.h>

TEST(ScreenLayout, CellMasks) {
  EXPECT_EQ(ScreenLayout::CellMask(0, 0), ~quint64(0));
  // Bit row * 8 + column stands for one cell. The first quarter covers columns 0 to 3 of rows 0 to
  // 3, hence 0x0F repeated four times.
  const quint64 quarters[4] = {0x0F0F0F0FULL, 0xF0F0F0F0ULL, 0x0F0F0F0FULL << 32, 0xF0F0F0F0ULL << 32};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(ScreenLayout::CellMask(1, p), quarters[p]) << p;
  // A 4x4 tile covers two cells in each direction, so block 0 has bits 0, 1, 8 and 9. Moving down
  // one tile skips two cell rows, which is a shift by 16.
  const quint64 blocks[4] = {0x303, 0xC0C, 0x3030, 0xC0C0};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      EXPECT_EQ(ScreenLayout::CellMask(3, row * 4 + col), blocks[col] << (16 * row)) << row << col;
  for (int i = 0; i < 64; ++i) EXPECT_EQ(ScreenLayout::CellMask(6, i), quint64(1) << i);
  // Grids of 3, 5 and 6 do not divide 8 evenly, so they have no mask.
  for (int layout : {2, 4, 5}) EXPECT_EQ(ScreenLayout::CellMask(layout, 0), 0u);
  EXPECT_EQ(ScreenLayout::CellMask(1, 4), 0u);
  EXPECT_EQ(ScreenLayout::CellMask(7, 0), 0u);
}

TEST(ScreenLayout, GeometryTable) {
  struct Case {
    int width, height, layout, position;
    QRect tile;
  };
  // Edges are index * size / grid, rounded down, so remainders spread without gaps. Width 800 in
  // three columns starts them at 0, 266 and 533; corners are inclusive.
  const Case cases[] = {
      {801, 600, 1, 0, QRect(QPoint(0, 0), QPoint(399, 299))},
      {801, 600, 1, 1, QRect(QPoint(400, 0), QPoint(800, 299))},
      {800, 600, 2, 0, QRect(QPoint(0, 0), QPoint(265, 199))},
      {800, 600, 2, 1, QRect(QPoint(266, 0), QPoint(532, 199))},
      {800, 600, 2, 8, QRect(QPoint(533, 400), QPoint(799, 599))},
      {1001, 700, 6, 7, QRect(QPoint(875, 0), QPoint(1000, 86))},
      {1001, 700, 6, 63, QRect(QPoint(875, 612), QPoint(1000, 699))},
      {1001, 700, 4, 24, QRect(QPoint(800, 560), QPoint(1000, 699))},
      {1001, 700, 5, 1, QRect(QPoint(166, 0), QPoint(332, 115))},
      {1001, 700, 3, 5, QRect(QPoint(250, 175), QPoint(499, 349))},
      {640, 480, 0, 0, QRect(QPoint(0, 0), QPoint(639, 479))},
  };
  for (const Case &c : cases) {
    const auto g = ScreenLayout::Compute(c.width, c.height, c.layout, 12, 20);
    EXPECT_EQ(g[c.position].tile, c.tile) << c.width << " layout " << c.layout << " pos " << c.position;
  }
  const auto none = ScreenLayout::Compute(800, 600, 9, 12, 20);
  EXPECT_TRUE(none[0].tile.isNull());
}

TEST(ScreenLayout, StripAndIconRectangles) {
  const auto g = ScreenLayout::Compute(800, 600, 1, 12, 20);
  const TileGeometry &t = g[3];  // (400,300)-(799,599)
  EXPECT_EQ(t.title, QRect(QPoint(425, 300), QPoint(799, 312)));
  EXPECT_EQ(t.time, QRect(QPoint(405, 583), QPoint(794, 599)));
  // The motion icon sits at the left, while audio, PTZ and dual stream run leftwards from the
  // right in steps of the icon size, 20.
  EXPECT_EQ(t.motion, QRect(QPoint(400, 312), QPoint(420, 332)));
  EXPECT_EQ(t.audio, QRect(QPoint(774, 312), QPoint(794, 332)));
  EXPECT_EQ(t.ptz, QRect(QPoint(754, 312), QPoint(774, 332)));
  EXPECT_EQ(t.dualStream, QRect(QPoint(734, 312), QPoint(754, 332)));
}

TEST(ScreenLayout, NextPage) {
  struct Case {
    int layout, page, tiles, next;
  };
  // A partly filled page counts: 9 tiles in 2x2 make three pages, so page 2 wraps to 0. A page
  // beyond the last one also leads to 0.
  const Case cases[] = {
      {2, 1, 16, 0}, {2, 0, 16, 1}, {3, 0, 16, 0}, {3, 3, 16, 0}, {6, 0, 64, 0}, {4, 0, 64, 1},
      {4, 1, 64, 2}, {4, 2, 64, 0}, {5, 1, 64, 0}, {0, 63, 64, 0}, {0, 5, 64, 6}, {1, 15, 64, 0},
      {0, 15, 16, 0}, {1, 2, 9, 0},  {4, 0, 16, 0}, {5, 0, 36, 0}, {7, 0, 64, 0}, {0, 0, 0, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ScreenLayout::NextPage(c.layout, c.page, c.tiles), c.next) << c.layout << "/" << c.page << "/" << c.tiles;
}
