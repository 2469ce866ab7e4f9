/*
 * Tests the IMA ADPCM coder and decoder, whose blocks are a 4-byte header (predictor, step index,
 * one zero byte) followed by two codes per byte. A fresh state takes predictor and step index from
 * the first header it decodes; after that the running state counts and later headers are skipped.
 * The tests compare with FFmpeg, which restarts from each header, and pin down the limits: bad
 * step index, short input, full output and odd sample counts.
 */
#include "client/media/audio/ImaAdpcm.h"
#include "tests/client/media/audio/FfmpegOracle.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const uint8_t* bytes(const QByteArray& a) { return reinterpret_cast<const uint8_t*>(a.constData()); }

std::vector<int16_t> tone(int n, double amplitude)
{
    std::vector<int16_t> pcm(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        pcm[size_t(i)] = int16_t(amplitude * std::sin(2 * M_PI * 440.0 * i / 8000.0));
    return pcm;
}

} // namespace

TEST(ImaAdpcm, FreshBlocksAgreeWithFfmpeg)
{
    // Random state headers (predictor high byte first) and codes, each block decoded from its own header.
    QRandomGenerator rng(11);
    QList<QByteArray> packets;
    std::vector<int16_t> ours;
    for (int b = 0; b < 40; ++b) {
        // A 4-byte header and 1 to 120 bytes of codes, so that no block is without samples.
        QByteArray block(4 + 1 + int(rng.bounded(120)), '\0');
        for (auto& x : block)
            x = char(rng.bounded(256));
        // The step table has 89 entries, so a valid index is 0 to 88; a random byte would mostly
        // be refused.
        block[2] = char(rng.bounded(89));
        block[3] = 0;
        packets.append(block);
        // A new state for each block makes Decode read this block's header, as FFmpeg does for
        // each packet.
        ImaAdpcmState s;
        ImaAdpcm::SetUp(s);
        std::vector<int16_t> pcm(size_t(2 * (block.size() - 4)));
        EXPECT_EQ(ImaAdpcm::Decode(s, pcm.data(), bytes(block), int(block.size()), int(pcm.size())), int(pcm.size()));
        ours.insert(ours.end(), pcm.begin(), pcm.end());
    }
    const auto ref = FfmpegOracle::decodePackets("adpcm_ima_smjpeg", packets);
    ASSERT_FALSE(ref.empty()) << "FFmpeg decoder missing";
    EXPECT_EQ(ours, ref);
}

TEST(ImaAdpcm, EncodedStreamDecodesOnFromTheRunningState)
{
    // The encoder's state headers carry the running state, so continuing after the first header gives what
    // FFmpeg gives when it restarts from every header (with the predictor bytes in its order).
    const auto pcm = tone(12 * 320, 9000);
    ImaAdpcmState enc;
    ImaAdpcm::SetUp(enc);
    QList<QByteArray> blocks;
    QList<QByteArray> swapped;
    // Twelve blocks of 320 samples, with one encoder state running through them all.
    for (int at = 0; at < int(pcm.size()); at += 320) {
        QByteArray out(4 + 160, '\0');
        const int n = ImaAdpcm::Encode(enc, reinterpret_cast<uint8_t*>(out.data()), pcm.data() + at, 320);
        // 4 header bytes and 320 / 2 bytes of codes.
        ASSERT_EQ(n, 164);
        blocks.append(out);
        // The encoder writes the predictor low byte first, while FFmpeg's decoder wants the high
        // byte first. The swap comes after the append, so blocks keeps the encoder's order.
        std::swap(out[0], out[1]);
        swapped.append(out);
    }
    // One decoder state for the whole stream, unlike the first test: only the first block's header
    // is used.
    ImaAdpcmState dec;
    ImaAdpcm::SetUp(dec);
    std::vector<int16_t> ours;
    for (const QByteArray& b : blocks) {
        std::vector<int16_t> out(320);
        ASSERT_EQ(ImaAdpcm::Decode(dec, out.data(), bytes(b), int(b.size()), 320), 320);
        ours.insert(ours.end(), out.begin(), out.end());
    }
    // The very first header is read high byte first, so the fixture writes the predictor 0 either way.
    EXPECT_EQ(ours, FfmpegOracle::decodePackets("adpcm_ima_smjpeg", swapped));

    double err = 0, sig = 0;
    for (size_t i = 0; i < pcm.size(); ++i) {
        err += std::pow(double(ours[i]) - pcm[i], 2);
        sig += std::pow(double(pcm[i]), 2);
    }
    // Agreement with FFmpeg proves only the decoder; this compares the result with the tone that
    // went in.
    EXPECT_GT(10 * std::log10(sig / err), 20.0) << "the encoder does not follow the tone";
}

TEST(ImaAdpcm, FirstBlockSetsTheStateLaterHeadersAreSkipped)
{
    ImaAdpcmState s;
    ImaAdpcm::SetUp(s);
    // Header: predictor 0x0FA0 = 4000, step index 5. The 8 bytes of codes give 16 samples.
    const QByteArray first = QByteArray::fromHex("0FA00500") + QByteArray(8, char(0x11));
    int16_t pcm[16];
    ASSERT_EQ(ImaAdpcm::Decode(s, pcm, bytes(first), int(first.size()), 16), 16);
    // Code 1 at step index 5 (step 12): +1 +3 = 4; the index falls back by 1 each time.
    EXPECT_EQ(pcm[0], 4000 + 1 + 3);
    // headerRead holds 8 once a header has been accepted, and 0 before that.
    EXPECT_EQ(s.headerRead, 8);

    ImaAdpcmState fresh;
    ImaAdpcm::SetUp(fresh);
    // The reference: the same codes in one block, with no second header between them.
    const QByteArray joined = first + QByteArray(4, char(0x11));
    int16_t all[24];
    ImaAdpcm::Decode(fresh, all, bytes(joined), int(joined.size()), 24);

    // This header says predictor 32767 and step index 88. Were it read, the samples would jump
    // away from those of the joined block, so equality shows it was skipped.
    const QByteArray second = QByteArray::fromHex("7FFF5800") + QByteArray(4, char(0x11));
    int16_t more[8];
    ASSERT_EQ(ImaAdpcm::Decode(s, more, bytes(second), int(second.size()), 8), 8);
    EXPECT_TRUE(std::equal(more, more + 8, all + 16));
}

TEST(ImaAdpcm, StepIndexAbove88RefusesTheBlock)
{
    ImaAdpcmState s;
    ImaAdpcm::SetUp(s);
    // 0x59 is 89, one past the last step.
    const QByteArray bad = QByteArray::fromHex("00105900") + QByteArray(4, char(0x77));
    int16_t pcm[8];
    EXPECT_EQ(ImaAdpcm::Decode(s, pcm, bytes(bad), int(bad.size()), 8), 0);
    // The refused header leaves the state waiting, so the next good block still sets it.
    EXPECT_EQ(s.headerRead, 0);
    const QByteArray good = QByteArray::fromHex("00105800") + QByteArray(4, char(0x00));
    EXPECT_EQ(ImaAdpcm::Decode(s, pcm, bytes(good), int(good.size()), 8), 8);
    // The index starts at 0x58 = 88, and each of the eight zero codes lowers it by 1.
    EXPECT_EQ(s.stepIndex, 80);
}

TEST(ImaAdpcm, ShortBlocksAndCapacity)
{
    ImaAdpcmState s;
    ImaAdpcm::SetUp(s);
    int16_t pcm[8] = {};
    const QByteArray header = QByteArray::fromHex("00000000");
    // A header alone holds no codes, and 2 bytes are not even a header; both give 0 samples.
    EXPECT_EQ(ImaAdpcm::Decode(s, pcm, bytes(header), 4, 8), 0);
    EXPECT_EQ(ImaAdpcm::Decode(s, pcm, bytes(header), 2, 8), 0);
    const QByteArray block = header + QByteArray(10, char(0x12));
    pcm[5] = 0x5555;
    // Ten code bytes would give 20 samples; the capacity of 5 stops the output in the middle of a
    // byte.
    EXPECT_EQ(ImaAdpcm::Decode(s, pcm, bytes(block), int(block.size()), 5), 5);
    EXPECT_EQ(pcm[5], 0x5555);
}

TEST(ImaAdpcm, AllBitsAtTheLargestStepHoldThePredictorAtTheBottom)
{
    ImaAdpcmState s;
    ImaAdpcm::SetUp(s);
    // Code 15 is the largest step downwards. At index 88 the first one already takes the predictor
    // from 0 past the 16-bit range, so it has to be clamped, not wrapped, and the index has to
    // stay at 88.
    const QByteArray block = QByteArray::fromHex("00005800") + QByteArray(20, char(0xFF));
    int16_t pcm[40];
    ASSERT_EQ(ImaAdpcm::Decode(s, pcm, bytes(block), int(block.size()), 40), 40);
    EXPECT_EQ(pcm[39], -32768);
    EXPECT_EQ(s.stepIndex, 88);
}

TEST(ImaAdpcm, OddSampleCountsHoldTheLastCodeForTheNextCall)
{
    ImaAdpcmState s;
    ImaAdpcm::SetUp(s);
    const int16_t a[3] = {1000, 2000, 3000};
    const int16_t b[3] = {3500, 3600, 3700};
    uint8_t out1[8] = {};
    uint8_t out2[8] = {};
    // Three samples give three codes: 4 header bytes and one full byte. The third code waits in
    // pendingCode.
    EXPECT_EQ(ImaAdpcm::Encode(s, out1, a, 3), 5);
    const int heldCode = s.pendingCode;
    const int predictorAfterFirst = s.predictor;
    // The held code and three new ones fill two bytes after the header.
    EXPECT_EQ(ImaAdpcm::Encode(s, out2, b, 3), 6);
    // The earlier sample of a pair sits in the high half of the byte.
    EXPECT_EQ(out2[4] >> 4, heldCode);
    // The second header carries the running predictor, low byte first.
    EXPECT_EQ(int16_t(out2[0] | (out2[1] << 8)), predictorAfterFirst);
    EXPECT_EQ(out1[0], 0);
    EXPECT_EQ(out1[3], 0);
}
