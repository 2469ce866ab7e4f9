#include "client/media/H264NalWalk.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A unit behind a start code of `startCodeLength` bytes; the payload starts with `nalHeader` and is
// filled with 0x55 (which never forms a start code).
Bytes unit(int startCodeLength, std::uint8_t nalHeader, int payloadLength)
{
    Bytes b(std::size_t(startCodeLength - 1), 0);
    b.push_back(1);
    b.push_back(nalHeader);
    b.insert(b.end(), std::size_t(payloadLength - 1), 0x55);
    return b;
}

Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

int walk(const Bytes &b)
{
    H264Parser parser;
    h264_parser_init(&parser);
    return h264_find_idr_end(&parser, b.data(), int(b.size()), 0);
}

} // namespace

TEST(H264NalWalk, Table)
{
    struct Case
    {
        const char *name;
        Bytes buffer;
        int expected;
    };
    const Case cases[] = {
        {"SPS, PPS, IDR of 100 (126 bytes)", join({unit(4, 0x67, 10), unit(4, 0x68, 4), unit(4, 0x65, 100)}), 124},
        {"SPS, PPS, IDR of 102 (128 bytes)", join({unit(4, 0x67, 10), unit(4, 0x68, 4), unit(4, 0x65, 102)}), 128},
        // The walk stops after the IDR slice: a 3-byte start code after it sits at offset 14+8+4+40.
        {"IDR followed by more units", join({unit(4, 0x67, 10), unit(4, 0x68, 4), unit(4, 0x65, 40),
                                             unit(3, 0x41, 30)}), 68},
        // SPS ends at offset 14 where 00 00 01 begins: 14 + 4 rounded down is 16, and the walk goes on.
        {"3-byte start codes", join({unit(4, 0x67, 10), unit(3, 0x68, 4), unit(3, 0x65, 50)}), 72},
        {"no IDR: last unit counts", join({unit(4, 0x67, 10), unit(4, 0x41, 50), unit(4, 0x41, 31)}), 100},
        {"all zeros", Bytes(64, 0), 0},
        {"no start code", Bytes(64, 0x55), 0},
        {"empty", Bytes{}, 0},
        {"shorter than a start code", Bytes{0, 0, 1}, 0},
        {"start code only", Bytes{0, 0, 0, 1}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(walk(c.buffer), c.expected) << c.name << " (" << c.buffer.size() << " bytes)";
}

TEST(H264NalWalk, IntermediateResultOfThreeByteStartCode)
{
    const Bytes b = join({unit(4, 0x67, 10), unit(3, 0x68, 4)});
    int start = 0;
    int end = 0;
    EXPECT_EQ(h264_next_nal_unit(b.data(), int(b.size()), &start, &end), 10);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 14);
    EXPECT_EQ((0 + end + 4) & ~3, 16);
}

