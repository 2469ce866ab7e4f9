/*
 * Renumbers slices in place with a running counter per channel. Model 13 is patched at a fixed
 * position; for other models the first four bytes decide whether a frame is touched and whether
 * its bytes lie in mirrored groups of four. Frames must come in stream order, because the counters
 * carry over between calls.
 */
#include "client/net/brenik/BrenikSliceRepair.h"

#include "client/net/WireReader.h"
#include "client/net/WireWriter.h"

#include <algorithm>

namespace {

constexpr unsigned char kNormal[4] = {0x00, 0x00, 0x01, 0x06};
constexpr unsigned char kReversed[4] = {0x06, 0x01, 0x00, 0x00};

bool startsWith(const unsigned char* data, int size, const unsigned char (&word)[4])
{
    return size >= 4 && std::equal(word, word + 4, data);
}

// Byte i of the stream as it would read in normal order.
int at(int i, bool reversed)
{
    // Mirrors the index within its group of four: 5 becomes 4 + 3 - 1 = 6.
    return reversed ? (i & ~3) + 3 - (i & 3) : i;
}

}

void BrenikSliceRepair::reset()
{
    m_model13.fill(0);
    m_other.fill(0);
}

void BrenikSliceRepair::apply(int modelCode, int channel, unsigned char* data, int size)
{
    if (channel < 0 || channel >= kChannels)
        return;
    if (modelCode == 13) {
        if (size < 8 || data[0] != 0 || data[1] != 0 || data[2] != 0 || data[3] != 1)
            return;
        std::uint32_t& counter = m_model13[std::size_t(channel)];
        if (data[4] != 0x61) {
            counter = 0;
            return;
        }
        ++counter;
        WireWriter w(data, Endian::Big);
        const std::uint32_t word = WireReader(data, Endian::Big).u32(4);
        // Only bits 11 to 20 change, so the written number wraps to 0 after 1023.
        w.u32(4, (word & ~0x001FF800u) | ((counter << 11) & 0x001FF800u));
        return;
    }
    if (startsWith(data, size, kNormal))
        repairSlice(channel, data, size, false);
    else if (startsWith(data, size, kReversed))
        repairSlice(channel, data, size, true);
}

void BrenikSliceRepair::repairSlice(int channel, unsigned char* data, int size, bool reversed)
{
    // Eight bytes must remain because b(4) mirrored lands on offset + 7.
    for (int offset = 20; offset <= 56 && offset + 8 <= size; offset += 4) {
        auto b = [&](int i) -> unsigned char& { return data[at(offset + i, reversed)]; };
        if (b(0) != 0 || b(1) != 0 || b(2) != 1 || (b(3) != 0x65 && b(3) != 0x41))
            continue;
        std::uint32_t& counter = m_other[std::size_t(channel)];
        if (b(3) == 0x65) {
            counter = 0;
            if (b(5) & 0x04) {
                b(5) &= 0x84;
                b(6) &= 0x1F;
            } else {
                b(5) &= 0x87;
                b(6) &= 0x07;
            }
        } else {
            counter = counter >= 15 ? 0 : counter + 1;
            b(4) = (b(4) & 0xFE) | ((counter >> 3) & 1);
            // Counter 9 leaves its top bit in byte 4 and gives 0x12 | 0x20 = 0x32 here.
            b(5) = static_cast<unsigned char>((counter << 1) | ((counter & 7) << 5));
        }
        break;
    }
    // Runs even when no slice matched; up to three trailing bytes keep their order.
    if (reversed)
        for (int i = 0; i + 4 <= size; i += 4) {
            std::swap(data[i], data[i + 3]);
            std::swap(data[i + 1], data[i + 2]);
        }
}
