/*
 * Tests the 3-bit ADPCM decoder for its sample counts, its output limit, its running state across
 * calls, and its samples against two outside decoders. The SoX result has to match exactly, while
 * ffmpeg's only has to be close. Both comparisons use the same two-second sweep, which ffmpeg
 * encodes.
 */
#include "client/media/audio/CTG723.h"
#include "tests/client/media/audio/FfmpegOracle.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<int16_t> decodeAll(const QByteArray& data)
{
    CTG723 codec;
    // Each code is 3 bits, so n bytes hold n * 8 / 3 whole codes. Decode takes its capacity in
    // samples but returns bytes, hence the halving below.
    std::vector<int16_t> pcm(size_t(data.size()) * 8 / 3);
    const int bytes = codec.Decode(pcm.data(), reinterpret_cast<const uint8_t*>(data.constData()), int(data.size()),
                                   int(pcm.size()));
    pcm.resize(size_t(bytes) / 2);
    return pcm;
}

// A 24 kbit/s stream of a tone sweep, made by FFmpeg's G.726 encoder.
QByteArray sweepStream()
{
    // Two seconds at 8000 Hz. The phase grows with the square of i, so the tone climbs from 0 to
    // about 800 Hz.
    std::vector<int16_t> pcm(16000);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = int16_t(12000 * std::sin(0.0005 * double(i) * double(i) / 8000.0 * 2 * M_PI * 50));
    const QByteArray raw(reinterpret_cast<const char*>(pcm.data()), qsizetype(pcm.size() * 2));
    return FfmpegOracle::run({"-f", "s16le", "-ar", "8000", "-ac", "1", "-i", "pipe:0", "-c:a", "adpcm_g726le",
                              "-b:a", "24k", "-f", "g726le", "pipe:1"},
                             raw);
}

} // namespace

TEST(G723, SampleCountsFollowTheCodePacking)
{
    struct Case {
        int bytes;
        int samples;
    };
    // Leftover bits that do not fill a code give no sample: 4 bytes are 32 bits, which is 10 codes
    // and 2 bits over.
    for (const Case c : {Case {3, 8}, Case {4, 10}, Case {5, 13}, Case {60, 160}, Case {61, 162}, Case {1, 2}}) {
        const QByteArray data(c.bytes, char(0x5A));
        EXPECT_EQ(int(decodeAll(data).size()), c.samples) << c.bytes << " bytes";
    }
}

TEST(G723, OutputNeverPassesTheCapacity)
{
    CTG723 codec;
    const QByteArray data(30, char(0x33));
    std::vector<int16_t> pcm(100, 0x7777);
    // 30 bytes hold 80 codes, but the capacity of 7 samples ends the output at 14 bytes, and the
    // marker in pcm[7] survives.
    EXPECT_EQ(codec.Decode(pcm.data(), reinterpret_cast<const uint8_t*>(data.constData()), 30, 7), 14);
    EXPECT_EQ(pcm[7], 0x7777);
}

TEST(G723, BlocksOfWholeGroupsDecodeLikeOneStream)
{
    QByteArray data(301, '\0');
    QRandomGenerator rng(7);
    for (auto& b : data)
        b = char(rng.bounded(256));
    const auto whole = decodeAll(data);

    CTG723 codec;
    std::vector<int16_t> pieces(whole.size() + 8);
    int at = 0;
    for (int offset = 0; offset < data.size();) {
        // 30 and 99 are multiples of 3, so each cut falls between two codes. The pieces are 30,
        // 99, 99 and 73 bytes; only the last may end inside a code.
        const int n = std::min<int>(offset == 0 ? 30 : 99, int(data.size()) - offset);
        at += codec.Decode(pieces.data() + at, reinterpret_cast<const uint8_t*>(data.constData()) + offset, n,
                           int(pieces.size()) - at) / 2;
        offset += n;
    }
    pieces.resize(size_t(at));
    EXPECT_EQ(pieces, whole);
}

TEST(G723, AgreesWithTheReferenceCodeOfTheStandard)
{
    const QByteArray stream = sweepStream();
    // 16000 samples of 3 bits each are 6000 bytes.
    ASSERT_EQ(stream.size(), 6000) << "ffmpeg did not encode";
    const auto ref = FfmpegOracle::decodeG723WithSox(stream);
    ASSERT_EQ(ref.size(), 16000u) << "sox did not decode";
    EXPECT_EQ(decodeAll(stream), ref);
}

TEST(G723, StaysCloseToFfmpegG726Decoder)
{
    // FFmpeg computes the scale-factor mix and the speed-control filters with more precision than the
    // standard's registers, so its samples drift a few steps from the standard's; the standard holds here.
    const QByteArray stream = sweepStream();
    const auto ref = FfmpegOracle::decodeRaw({"-f", "g726le", "-code_size", "3", "-sample_rate", "8000"}, stream);
    const auto ours = decodeAll(stream);
    ASSERT_EQ(ours.size(), ref.size());
    double err = 0, sig = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
        err += std::pow(double(ours[i]) - ref[i], 2);
        sig += std::pow(double(ref[i]), 2);
    }
    // Signal-to-noise ratio in decibels, with ffmpeg's samples as the signal.
    EXPECT_GT(10 * std::log10(sig / err), 25.0);
}
