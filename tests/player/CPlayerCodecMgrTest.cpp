/*
 * Checks the decoder object that turns recorded video into RGB tiles and recorded sound into PCM,
 * and the two functions that renumber slices in place. The video tests push frames through
 * DecodeVideo one by one and catch the picture in a callback, so frame order matters: a channel
 * has to get a key frame before its other frames. The rewrite tests are tables of bytes and
 * counter before and after, run by one shared helper for both forms.
 */
#include "player/CPlayerCodecMgr.h"
#include "player/SliceNumberRewrite.h"

#include "PlayerFixtures.h"

#include <QtEndian>
#include <gtest/gtest.h>

using namespace playertest;

TEST(PlayerCodec, TilesMatchFfmpegFastBilinearScaling)
{
    // 20 frames with a key frame at 0 and 10, so the decoder crosses a group boundary while its
    // output is compared.
    const std::vector<VideoFrame> &frames = H264Frames(352, 240, 20, 10);
    ASSERT_EQ(frames.size(), 20u);
    struct Size { int w, h; };
    // Half, equal and double the coded 352x240, so shrinking, plain conversion and enlarging are
    // each compared.
    for (const Size s : {Size{176, 120}, Size{352, 240}, Size{704, 480}}) {
        const QByteArray reference = ReferencePictures(352, 240, 20, 10, s.w, s.h);
        // Packed RGB24 without row padding: 176x120 gives 63,360 bytes, and frame i starts at i
        // times that in the reference.
        const size_t picture = size_t(s.w) * size_t(s.h) * 3;
        ASSERT_EQ(size_t(reference.size()), picture * 20);
        CPlayerCodecMgr codec;
        codec.SetLimits(16, CPlayerCodecMgr::FormatRgb24);
        for (int i = 0; i < 20; ++i) {
            QByteArray got;
            const QByteArray &bytes = frames[i].bytes;
            // The callback has to run before DecodeVideo returns, as the local it fills is read
            // right after. It copies the pixels, so the comparison does not depend on how long the
            // decoder's buffer lives.
            ASSERT_TRUE(codec.DecodeVideo(3, reinterpret_cast<const uchar *>(bytes.constData()), 352, 240,
                                          int(bytes.size()), 2, s.w, s.h, frames[i].key, false,
                                          [&](const uchar *d, int w, int h) { got = QByteArray((const char *)d, w * h * 3); }))
                << i;
            ASSERT_EQ(size_t(got.size()), picture) << i;
            EXPECT_GT(Psnr(reinterpret_cast<const uchar *>(got.constData()),
                           reinterpret_cast<const uchar *>(reference.constData()) + picture * i, picture),
                      45.0)
                << s.w << "x" << s.h << " frame " << i;
        }
        // The kept picture has the coded size whatever tile was asked for, which lets a redraw
        // scale to a new size without new frame data.
        EXPECT_EQ(codec.GetPicture(3).size(), QSize(352, 240));
        QSize redrawn;
        EXPECT_TRUE(codec.RedrawPicture(3, 100, 60, [&](const uchar *, int w, int h) { redrawn = QSize(w, h); }));
        EXPECT_EQ(redrawn, QSize(100, 60));
    }
}

TEST(PlayerCodec, RefusalsAndFailuresShowNothing)
{
    const std::vector<VideoFrame> &frames = H264Frames(352, 240, 20, 10);
    ASSERT_EQ(frames.size(), 20u);
    auto bytes = [&](int i) { return reinterpret_cast<const uchar *>(frames[i].bytes.constData()); };
    auto size = [&](int i) { return int(frames[i].bytes.size()); };
    CPlayerCodecMgr codec;
    codec.SetLimits(16, CPlayerCodecMgr::FormatRgb24);
    int delivered = 0;
    auto count = [&](const uchar *, int, int) { ++delivered; };

    // This has to come before frame 0 is decoded on channel 0, or the frame would no longer be
    // refused for want of a key frame.
    EXPECT_FALSE(codec.DecodeVideo(0, bytes(1), 352, 240, size(1), 2, 176, 120, false, false, count))
        << "no key frame seen yet";
    // With a limit of 16 the channels run from 0 to 15, so 16 is the first one outside.
    EXPECT_FALSE(codec.DecodeVideo(16, bytes(0), 352, 240, size(0), 2, 176, 120, true, false, count))
        << "channel at the limit";
    const uchar noStart[] = {0x12, 0x34, 0x56, 0x78, 0x9a};
    EXPECT_FALSE(codec.DecodeVideo(0, noStart, 352, 240, 5, 2, 176, 120, true, false, count)) << "no start code";
    EXPECT_FALSE(codec.DecodeVideo(0, bytes(0), 352, 240, size(0), 9, 176, 120, true, false, count))
        << "unknown codec";
    EXPECT_EQ(delivered, 0);

    // The same channel decodes its first key frame, so the refusals above must not have left it
    // unusable.
    ASSERT_TRUE(codec.DecodeVideo(0, bytes(0), 352, 240, size(0), 2, 176, 120, true, false, count));
    EXPECT_EQ(delivered, 1);
    // A damaged key frame fails, shows nothing and leaves the channel waiting for the next key frame.
    QByteArray broken(4000, char(0x55));
    // A valid start code and an IDR header (0x65 & 0x1F = 5) over junk, so the failure does not
    // come from a missing start code.
    broken[0] = 0; broken[1] = 0; broken[2] = 0; broken[3] = 1; broken[4] = 0x65;
    EXPECT_FALSE(codec.DecodeVideo(0, reinterpret_cast<const uchar *>(broken.constData()), 352, 240,
                                   int(broken.size()), 2, 176, 120, true, false, count));
    EXPECT_FALSE(codec.DecodeVideo(0, bytes(1), 352, 240, size(1), 2, 176, 120, false, false, count));
    EXPECT_EQ(delivered, 1);
    // Frame 10 is the next key frame and ends the wait; frame 1 before it was intact and still
    // refused.
    EXPECT_TRUE(codec.DecodeVideo(0, bytes(10), 352, 240, size(10), 2, 176, 120, true, false, count));
    EXPECT_EQ(delivered, 2);
}

TEST(PlayerCodec, CodecFourIsJpeg)
{
    QTemporaryDir dir;
    const QString jpg = dir.filePath("p.jpg");
    ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240", "-frames:v", "1", "-q:v", "3", jpg}));
    const QByteArray bytes = ReadFileBytes(jpg);
    CPlayerCodecMgr codec;
    codec.SetLimits(16, CPlayerCodecMgr::FormatRgb24);
    bool shown = false;
    EXPECT_TRUE(codec.DecodeVideo(2, reinterpret_cast<const uchar *>(bytes.constData()), 320, 240, int(bytes.size()),
                                  4, 160, 120, true, false, [&](const uchar *, int w, int h) { shown = w == 160 && h == 120; }));
    EXPECT_TRUE(shown);
}

TEST(PlayerCodec, AudioTypesGiveSixteenBitPcm)
{
    CPlayerCodecMgr codec;
    std::vector<int16_t> pcm(1000);
    const QByteArray ulaw(320, char(0xFF));
    const auto *u = reinterpret_cast<const uchar *>(ulaw.constData());
    // Capacity and result are in bytes: 320 µ-law bytes become 320 samples of two bytes, 640 in
    // all, and the buffer of 1000 samples holds 2000.
    EXPECT_EQ(codec.DecodeAudio(0, pcm.data(), 2000, u, 320, 3), 640);
    EXPECT_EQ(codec.DecodeAudio(0, pcm.data(), 100, u, 320, 3), 100) << "bounded by the buffer";
    EXPECT_EQ(codec.DecodeAudio(0, pcm.data(), 2000, u, 320, 5), 0);
    EXPECT_EQ(codec.DecodeAudio(0, pcm.data(), 2000, u, 320, 7), 0);
    uchar ima[20] = {0, 1, 0xF8, 0}; // a negative length byte
    EXPECT_EQ(codec.DecodeAudio(1, pcm.data(), 2000, ima, 20, 6), 0);
}

namespace {

struct RewriteCase
{
    const char *what;
    QByteArray in;
    int counter;
    QByteArray out;
    int counterAfter;
};

template <typename Rewrite>
void runRewriteTable(const std::vector<RewriteCase> &cases, Rewrite rewrite)
{
    for (const RewriteCase &c : cases) {
        // data() detaches this copy before the rewrite writes to it, so the table's input stays as
        // it was.
        QByteArray b = c.in;
        int counter = c.counter;
        rewrite(reinterpret_cast<uchar *>(b.data()), int(b.size()), counter);
        EXPECT_EQ(b.toHex(), c.out.toHex()) << c.what;
        EXPECT_EQ(counter, c.counterAfter) << c.what;
    }
}

// Builds bytes from little-endian words: 0x65010000 becomes 00 00 01 65, a start code and IDR
// header in stream order, while 0x165 becomes 65 01 00 00, the same four bytes reversed.
QByteArray words(std::initializer_list<quint32> ws)
{
    QByteArray out;
    for (quint32 w : ws) {
        char b[4];
        qToLittleEndian(w, b);
        out.append(b, 4);
    }
    return out;
}

} // namespace

TEST(SliceRewrite, FirstFormWordTable)
{
    const quint32 filler = 0x11223344;
    // Nine words: the head is word 0, the slice start word 6, and word 7 after it holds the bits
    // that get rewritten.
    auto frame = [&](quint32 head, quint32 slice, quint32 follower) {
        return words({head, filler, filler, filler, filler, filler, slice, follower, filler});
    };
    // Payloads stored with their words reversed are expected back in stream order, so the expected
    // bytes are flipped word by word.
    auto reversed = [](QByteArray b) {
        for (int i = 0; i + 4 <= b.size(); i += 4)
            std::reverse(b.begin() + i, b.begin() + i + 4);
        return b;
    };
    // A non-IDR slice advances the counter modulo 16 and writes it twice, side by side. In a
    // reversed word the copies sit at bits 17 and 21: counter 2 becomes 3, giving 0xFE66FFFF from
    // all ones. In stream order the upper copy straddles two bytes, hence the three terms: 9 gives
    // 0x1200, 0x2000 and 1, together 0x3201. An IDR slice sets the counter to 0.
    const std::vector<RewriteCase> cases = {
        {"reversed IDR, bit 18 set", frame(0x106, 0x165, 0xFFFFFFFF), 7,
         reversed(frame(0x106, 0x165, 0xFF841FFF)), 0},
        {"reversed IDR, bit 18 clear", frame(0x106, 0x165, 0xFFFBFFFF), 7,
         reversed(frame(0x106, 0x165, 0xFF8307FF)), 0},
        {"reversed non-IDR", frame(0x106, 0x141, 0xFFFFFFFF), 2,
         reversed(frame(0x106, 0x141, 0xFE00FFFF | (3u << 17) | (3u << 21))), 3},
        {"reversed non-IDR wraps after 15", frame(0x106, 0x141, 0), 15, reversed(frame(0x106, 0x141, 0)), 0},
        {"stream order IDR", frame(0x06010000, 0x65010000, 0xFFFFFFFF), 4, frame(0x06010000, 0x65010000, 0xFF1F84FF), 0},
        {"stream order non-IDR", frame(0x06010000, 0x41010000, 0), 8,
         frame(0x06010000, 0x41010000, (9u << 9) | ((9u << 13) & 0xFFFF) | (9u >> 3)), 9},
        {"other head untouched", frame(0x12345678, 0x141, 0xFFFFFFFF), 5, frame(0x12345678, 0x141, 0xFFFFFFFF), 5},
        // The slice word is the last whole word: its follower lies outside, so nothing is rewritten.
        {"follower past the payload", words({0x06010000, 0, 0, 0, 0, 0, 0x41010000}) + QByteArray("\x01\x02", 2), 1,
         words({0x06010000, 0, 0, 0, 0, 0, 0x41010000}) + QByteArray("\x01\x02", 2), 1},
    };
    runRewriteTable(cases, SliceNumberRewrite::FirstForm);
}

TEST(SliceRewrite, SecondFormWordTable)
{
    // The number goes into the second byte after the slice header, shifted left by 3: counter 4
    // becomes 5, 5 << 3 is 0x28, and the kept low bit makes 0x29. The six-byte input ends before
    // that byte, so it and its counter stay unchanged.
    const std::vector<RewriteCase> cases = {
        {"non-IDR renumbered", QByteArray::fromHex("0000000161E00123AA"), 4, QByteArray::fromHex("0000000161E02923AA"), 5},
        {"IDR resets", QByteArray::fromHex("0000000165888888"), 4, QByteArray::fromHex("0000000165888888"), 0},
        {"no four-byte start code", QByteArray::fromHex("00000161E0012300"), 4, QByteArray::fromHex("00000161E0012300"), 4},
        {"too short", QByteArray::fromHex("0000000161E0"), 4, QByteArray::fromHex("0000000161E0"), 4},
    };
    runRewriteTable(cases, SliceNumberRewrite::SecondForm);
}
