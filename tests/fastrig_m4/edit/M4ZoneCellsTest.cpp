/*
 * Checks that the motion zone's packed bits and its grid of cells turn into each other without
 * loss, first with single bits, then with a full and an empty grid.
 */
#include "tests/fastrig_m4/M4Fixture.h"

#include "fastrig_m4/edit/M4MotionZone.h"

#include <gtest/gtest.h>

namespace {

using namespace M4MotionZone;

TEST(M4ZoneCells, BitsMapRowByRow)
{
    struct Case
    {
        int byte;
        quint8 value;
        int row, column;
    };
    // Cell number row * 12 + column is the bit number, lowest bit of each byte first. Byte 1 with
    // 0x10 is bit 12, so row 1, column 0; 0x08 there is bit 11, the end of row 0.
    for (const Case &c : {Case {0, 0x01, 0, 0}, Case {17, 0x80, 11, 11}, Case {1, 0x10, 1, 0}, Case {1, 0x08, 0, 11}}) {
        M4Settings s = defaultM4(8);
        M4EventRecord &ev = s.event();
        ev.Fill(ev.ZoneAt(3), Bytes, 0);
        ev.SetU8(ev.ZoneAt(3) + c.byte, c.value);
        const Cells cells = LoadZoneCells(ev, 3);
        int marked = 0;
        for (const auto &row : cells)
            for (bool b : row)
                marked += b;
        EXPECT_EQ(marked, 1);
        EXPECT_TRUE(cells[c.row][c.column]) << c.row << "," << c.column;
        // Packing gives back exactly the stored bytes, and only channel 3 is written.
        const QByteArray before = ev.bytes();
        StoreZoneCells(ev, 3, cells);
        EXPECT_EQ(ev.bytes(), before);
    }
    M4Settings s = defaultM4(4);
    Cells all;
    for (auto &row : all)
        row.fill(true);
    s.event().Fill(s.event().ZoneAt(0), Bytes, 0);
    StoreZoneCells(s.event(), 0, all);
    // 12 x 12 cells fill 18 bytes exactly, so no spare bits stay 0.
    EXPECT_EQ(s.event().Bytes(s.event().ZoneAt(0), Bytes), QByteArray(Bytes, '\xFF'));
    StoreZoneCells(s.event(), 0, Cells {});
    EXPECT_EQ(s.event().Bytes(s.event().ZoneAt(0), Bytes), QByteArray(Bytes, '\0'));
}

} // namespace
