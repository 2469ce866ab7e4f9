/*
 * Checks the G.711 tables and converters in two ways: expansion against ffmpeg over all 256 codes,
 * and compression against fixed levels and against our own expansion. The expanders count their
 * result in bytes, while the compressor returns one byte per sample.
 */
#include "client/media/audio/G711.h"
#include "tests/client/media/audio/FfmpegOracle.h"

#include <gtest/gtest.h>

#include <array>

namespace {

QByteArray allCodes()
{
    QByteArray codes(256, '\0');
    for (int c = 0; c < 256; ++c)
        codes[c] = char(c);
    return codes;
}

} // namespace

TEST(G711, ExpansionAgreesWithFfmpegForEveryCode)
{
    struct Case {
        const char* demuxer;
        int (*expand)(int16_t*, const uint8_t*, int);
    };
    for (const Case& c : {Case {"alaw", AlawToPcm}, Case {"mulaw", UlawToPcm}}) {
        SCOPED_TRACE(c.demuxer);
        const QByteArray codes = allCodes();
        const auto ref = FfmpegOracle::decodeRaw({"-f", c.demuxer, "-sample_rate", "8000"}, codes);
        // Stops here when ffmpeg gave nothing, since the loop below indexes ref up to 255.
        ASSERT_EQ(ref.size(), 256u) << "ffmpeg did not decode";
        std::array<int16_t, 256> ours {};
        // The return value is in bytes: 256 codes become 256 samples of 2 bytes.
        EXPECT_EQ(c.expand(ours.data(), reinterpret_cast<const uint8_t*>(codes.constData()), 256), 512);
        for (int code = 0; code < 256; ++code)
            EXPECT_EQ(ours[code], ref[code]) << "code " << code;
    }
}

TEST(G711, KnownLevels)
{
    // A-law has no zero level; its two smallest steps are 8 and -8.
    EXPECT_EQ(AlawToLinear(0xD5), 8);
    EXPECT_EQ(AlawToLinear(0x55), -8);
    EXPECT_EQ(UlawToLinear(0xFF), 0);
    EXPECT_EQ(UlawToLinear(0x00), -32124);
    EXPECT_EQ(UlawToLinear(0x80), 32124);

    EXPECT_EQ(LinearToUlaw(0), 0xFF);
    // A small negative input keeps its sign and gives the negative zero code.
    EXPECT_EQ(LinearToUlaw(-1), 0x7F);
    EXPECT_EQ(LinearToUlaw(32767), 0x80);
    EXPECT_EQ(LinearToUlaw(-32768), 0x00);
}

TEST(G711, UlawCompressionReturnsEachLevelToItsCode)
{
    // Every reconstruction level lies inside its own decision interval; 0x7F (negative zero) maps to 0xFF.
    for (int code = 0; code < 256; ++code) {
        if (code == 0x7F)
            continue;
        EXPECT_EQ(LinearToUlaw(UlawToLinear(uint8_t(code))), code) << "code " << code;
    }
}

TEST(G711, PcmToUlawTakesWholeSamplesOnly)
{
    const int16_t pcm[4] = {0, -1, 32767, 5};
    uint8_t out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    // The length is in bytes: 7 bytes hold 3 whole samples, so the fourth output byte keeps its
    // 0xAA marker.
    EXPECT_EQ(PcmToUlaw(out, pcm, 7), 3u);
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[1], 0x7F);
    EXPECT_EQ(out[2], 0x80);
    EXPECT_EQ(out[3], 0xAA);
}
