#pragma once

#include <array>

class M4EventRecord;

// A channel's motion zone as 12 × 12 cells: cell (r, c) is bit 12·r + c of the channel's 18 bytes, least
// significant bit first, so row 0 fills byte 0 and the low half of byte 1 and cell (11, 11) is the top bit of
// byte 17.
namespace M4MotionZone {

constexpr int Rows = 12;
constexpr int Columns = 12;
constexpr int Bytes = 18;
using Cells = std::array<std::array<bool, Columns>, Rows>;

// A channel outside the record gives no marked cell.
Cells LoadZoneCells(const M4EventRecord &event, int channel);
// Rewrites all 18 bytes of the channel; other channels are untouched.
void StoreZoneCells(M4EventRecord &event, int channel, const Cells &cells);

} // namespace M4MotionZone
