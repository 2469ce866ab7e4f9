// The search window's rules without a window: play buttons, texts, layouts, meter, marker, slots, GOPs,
// frame bounds and image names.
#include "client/media/QCodecMgr.h"
#include "client/net/StreamFrameHeader.h"
#include "client/search/GopFilter.h"
#include "client/search/SaveImageName.h"
#include "client/search/SearchFrameChecks.h"
#include "client/search/SearchPlayRules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace SearchPlayRules;

TEST(SearchRules, PlayButtonsSendTheirCodesAndLeaveFastPlayOnlyInTheirDirection)
{
    struct Row { int index, code; bool fastBack, fastForward; };
    // Indexes 0 to 6 are the real buttons. 7 and -1 lie just outside and must give code 0 with
    // both fast buttons off, as must any button that does not play in a direction.
    const Row rows[] = {{0, 3, false, false}, {1, 4, true, false}, {2, 5, true, false}, {3, 1, false, false},
                        {4, 6, false, true},  {5, 7, false, true}, {6, 8, false, false}, {7, 0, false, false},
                        {-1, 0, false, false}};
    for (const Row &r : rows) {
        const PlayButton b = PlayButtonAction(r.index);
        EXPECT_EQ(b.code, r.code) << r.index;
        EXPECT_EQ(b.fastBackwardEnabled, r.fastBack) << r.index;
        EXPECT_EQ(b.fastForwardEnabled, r.fastForward) << r.index;
    }
}

TEST(SearchRules, StatusTextShowsSpeedOnlyWhileMoving)
{
    // The second argument is a speed step with X 1 at 7, and each step up halves the speed: 0 is
    // 2^7 = 128, 9 is 1/4, 14 is 1/128. Step 15 is past the end, so only the direction word is
    // left.
    EXPECT_EQ(StatusText(6, 7), QStringLiteral("FORWARD X 1"));
    EXPECT_EQ(StatusText(7, 9), QStringLiteral("FORWARD X 1/4"));
    EXPECT_EQ(StatusText(4, 0), QStringLiteral("REWIND X 128"));
    EXPECT_EQ(StatusText(8, 7), QStringLiteral("NEXT"));
    EXPECT_EQ(StatusText(3, 7), QStringLiteral("PREVIOUS"));
    EXPECT_EQ(StatusText(1, 7), QStringLiteral("PAUSE"));
    EXPECT_EQ(StatusText(0, 7), QStringLiteral("PAUSE"));
    EXPECT_EQ(StatusText(6, 15), QStringLiteral("FORWARD"));
    EXPECT_EQ(StatusText(5, 14), QStringLiteral("REWIND X 1/128"));
}

TEST(SearchRules, LayoutFollowsTheChannelCountClampedTo16)
{
    struct Row { int count, buttons, tiles, layout; bool scroll; int maximum; };
    // The scroll maximum is the clamped count less 4: 5 gives 1, 16 gives 12, and 200 is first cut
    // to 16 and also gives 12. Up to 4 channels, and for a negative count, the 2x2 page holds
    // everything and scrolling is off.
    const Row rows[] = {{0, 2, 4, 1, false, 0},   {4, 2, 4, 1, false, 0},   {5, 3, 9, 2, true, 1},
                        {9, 3, 9, 2, true, 5},    {10, 4, 16, 3, true, 6},  {16, 4, 16, 3, true, 12},
                        {200, 4, 16, 3, true, 12}, {-3, 2, 4, 1, false, 0}};
    for (const Row &r : rows) {
        const ChannelLayout l = LayoutForChannels(r.count);
        EXPECT_EQ(l.layoutButtons, r.buttons) << r.count;
        EXPECT_EQ(l.tileCount, r.tiles) << r.count;
        EXPECT_EQ(l.layout, r.layout) << r.count;
        EXPECT_EQ(l.scrollEnabled, r.scroll) << r.count;
        EXPECT_EQ(l.scrollMaximum, r.maximum) << r.count;
    }
}

TEST(SearchRules, ChannelFlagOnlyForModel6WithMoreThanOneTile)
{
    EXPECT_FALSE(ChannelRequestFlag(6, 0));
    EXPECT_TRUE(ChannelRequestFlag(6, 1));
    EXPECT_TRUE(ChannelRequestFlag(6, 3));
    EXPECT_FALSE(ChannelRequestFlag(8, 3));
    EXPECT_FALSE(ChannelRequestFlag(5, 2));
}

TEST(SearchRules, MeterDoublesQuietLevels)
{
    // Below 0.2 the level is doubled and the fraction cut off: 0.199 * 200 = 39.8 gives 39. From
    // 0.2 on it is not doubled, so the meter reads lower there, 20. Levels above 1.0 stop at 100.
    EXPECT_EQ(MeterValue(0.199), 39);
    EXPECT_EQ(MeterValue(0.2), 20);
    EXPECT_EQ(MeterValue(1.0), 100);
    EXPECT_EQ(MeterValue(0.0), 0);
    EXPECT_EQ(MeterValue(3.0), 100);
}

TEST(SearchRules, MarkerMovesOnlyInThePlayDirection)
{
    EXPECT_FALSE(MarkerMoves(4, 601, 600)); // rewinding never moves forward
    EXPECT_TRUE(MarkerMoves(4, 599, 600));
    EXPECT_TRUE(MarkerMoves(5, 10, 600));
    EXPECT_TRUE(MarkerMoves(6, 601, 600));
    EXPECT_FALSE(MarkerMoves(7, 599, 600));
    EXPECT_TRUE(MarkerMoves(3, 601, 600)); // steps move either way
    EXPECT_TRUE(MarkerMoves(8, 599, 600));
    // Even a step leaves the marker alone when the new time equals the one it already shows.
    EXPECT_FALSE(MarkerMoves(8, 600, 600));
}

TEST(SearchRules, DecodeSlotsPerLayout)
{
    // This is 1,689,632 bytes. The buffer is shared evenly by the tiles of a page, so a slot is
    // 422,408 bytes at 2x2, 187,736 at 3x3 (rounded down) and 105,602 at 4x4.
    const int buffer = 704 * 480 * 5 + 32;
    EXPECT_EQ(DecodeSlotOffset(0, 0, 704, 480, buffer), 0);
    EXPECT_EQ(DecodeSlotOffset(0, 1, 100, 100, buffer), -1); // 1x1 shows only the page's first tile
    EXPECT_EQ(DecodeSlotOffset(1, 3, 352, 240, buffer), 3 * (buffer / 4));
    EXPECT_EQ(DecodeSlotOffset(1, 4, 352, 240, buffer), -1); // position 4 of a 2x2 page
    EXPECT_EQ(DecodeSlotOffset(2, 8, 234, 160, buffer), 8 * (buffer / 9));
    EXPECT_EQ(DecodeSlotOffset(3, 15, 176, 120, buffer), 15 * (buffer / 16));
    EXPECT_EQ(DecodeSlotOffset(3, 16, 176, 120, buffer), -1);
    // A quarter slot has 422,408 bytes for 337,920 pixels, less than the picture needs, so the
    // offset is refused although position 0 is valid.
    EXPECT_EQ(DecodeSlotOffset(1, 0, 704, 480, buffer), -1); // slot smaller than the picture
    // The picture is tiny here, so the refusal can only come from the negative position.
    EXPECT_EQ(DecodeSlotOffset(1, -1, 10, 10, buffer), -1);
    EXPECT_EQ(DecodeSlotOffset(3, 0, 0, 10, buffer), -1);
}

TEST(SearchRules, OneByOneTargetIsCappedToTheZoomSize)
{
    // A large window's single tile is decoded at the full picture size, which its slot holds.
    const Size big = DecodeTarget(1600, 1000, 0, 0, 704, 480);
    EXPECT_EQ(big.width, 704);
    EXPECT_EQ(big.height, 480);
    // Ties the two rules together: whatever size DecodeTarget picks for the single tile must be
    // one that DecodeSlotOffset accepts.
    EXPECT_GE(DecodeSlotOffset(0, 0, big.width, big.height, 704 * 480 * 5 + 32), 0);
    const Size zoomed = DecodeTarget(300, 200, 0, 2, 704, 480);
    EXPECT_EQ(zoomed.width, 704);
    const Size small = DecodeTarget(300, 200, 3, 0, 704, 480);
    EXPECT_EQ(small.width, 300);
    EXPECT_EQ(small.height, 200);
}

TEST(SearchRules, GopRuleDropsFramesOfAnUnseenGop)
{
    GopFilter gop;
    // A second argument of 0 marks the key frame. It passes and stores its GOP id, 5, which lets
    // the next frame of GOP 5 through.
    EXPECT_TRUE(gop.Accept(2, 0, 5));  // key frame
    EXPECT_TRUE(gop.Accept(2, 1, 5));
    EXPECT_FALSE(gop.Accept(2, 1, 6)); // another GOP without its key frame
    EXPECT_TRUE(gop.Accept(2, 2, 6));  // ... whose id is now stored
    gop.Reset();
    EXPECT_TRUE(gop.Accept(2, 3, 0));  // after a reset only GOP 0 passes without a key frame
    EXPECT_FALSE(gop.Accept(3, 3, 4));
    // A key frame of GOP 0 would pass on both other grounds, so this refusal comes from the first
    // argument, 64, being out of range.
    EXPECT_FALSE(gop.Accept(64, 0, 0));
}

TEST(SearchRules, FrameBoundsAreCheckedAgainstTheEntry)
{
    STREAM_FRAME_HEADER h;
    // The entry is 1052 bytes: a 48-byte header, 1000 of data and 4 to spare. With offset 5 the
    // data would end at 48 + 5 + 1000 = 1053, one byte too far.
    h.dwEntrySize = 48 + 1000 + 4;
    h.wDataOffset = 0;
    h.dwDataSize = 1000;
    EXPECT_TRUE(SearchFrameChecks::VideoFits(h));
    h.wDataOffset = 5;
    EXPECT_FALSE(SearchFrameChecks::VideoFits(h));
    // Taking 48 from 20 in unsigned arithmetic would wrap to a huge room, so this case has to be
    // caught before any such subtraction is relied on.
    h.dwEntrySize = 20; // shorter than the header itself
    h.wDataOffset = 0;
    EXPECT_FALSE(SearchFrameChecks::VideoFits(h));

    STREAM_FRAME_HEADER a;
    // The entry has room for 672 bytes of sound. Four blocks of 168 fill it exactly, while five
    // would need 840 and give -1.
    a.dwEntrySize = 48 + 4 * 168;
    a.btAudioType = 6;
    a.wBlockCount = 4;
    a.wBlockSize = 168;
    EXPECT_EQ(SearchFrameChecks::AudioPayload(a), 4 * 168);
    a.wBlockCount = 5;
    EXPECT_EQ(SearchFrameChecks::AudioPayload(a), -1);
}

TEST(SearchRules, DecodedAudioStopsAtTheBufferEnd)
{
    QCodecMgr codec(64, 64);
    // 300 blocks of 1000 µ-law bytes would decode to 600,000 bytes.
    STREAM_FRAME_HEADER a;
    a.btAudioType = 3;
    a.wBlockCount = 300;
    a.wBlockSize = 1000;
    a.dwEntrySize = 48 + 300 * 1000;
    std::vector<char> payload(300 * 1000, char(0x7F));
    // The 16 bytes past the limit of 64000 hold a known pattern, so a write beyond the limit shows
    // up in the loop below.
    std::vector<char> pcm(64000 + 16, char(0x55));
    const int written = SearchFrameChecks::DecodeAudio(codec, a, payload.data(), pcm.data(), 64000);
    EXPECT_EQ(written, 64000);
    for (int i = 64000; i < int(pcm.size()); ++i)
        ASSERT_EQ(pcm[std::size_t(i)], char(0x55)) << i;
    // No blocks is a valid empty result, 0, and not the -1 that marks a bad size.
    a.wBlockCount = 0;
    EXPECT_EQ(SearchFrameChecks::DecodeAudio(codec, a, payload.data(), pcm.data(), 64000), 0);
}

TEST(SearchRules, ImageNamesFromHostileTitlesStayInTheFolder)
{
    struct Row { QString device, camera, expected; };
    // Separators, wildcards, control characters and the text direction mark each become one
    // underscore, so the fourth camera gives three, followed by the one before the time. Dots
    // stay, since without a separator they cannot lead out of the folder, and other scripts pass
    // unchanged.
    const Row rows[] = {
        {"DVR", "CAM 01", "[DVR]CAM 01_20260101_120000.jpg"},
        {"../..", "x", "[.._..]x_20260101_120000.jpg"},
        {"a/b\\c", "d:e*f?", "[a_b_c]d_e_f__20260101_120000.jpg"},
        {"dvr", QString("c\x01\x1f") + QChar(0x202E), "[dvr]c____20260101_120000.jpg"},
        {QString::fromUtf8("録画機"), QString::fromUtf8("カメラ"), QString::fromUtf8("[録画機]カメラ_20260101_120000.jpg")},
    };
    for (const Row &r : rows) {
        const QString name = SaveImageName::FileName(r.device, r.camera, "20260101_120000", "jpg");
        EXPECT_EQ(name, r.expected) << r.device.toStdString();
        const QString path = SaveImageName::FilePath("/tmp/images", name);
        EXPECT_EQ(path, "/tmp/images/" + name);
    }
    EXPECT_EQ(SaveImageName::FileName("d", "c", "t", "../png"), "[d]c_t.png");
    EXPECT_EQ(SaveImageName::FilePath("C:\\img\\", "x.png"), "C:/img/x.png");
    // An empty path is how FilePath refuses a name that is not a plain file name, so a caller has
    // to check for it before writing.
    EXPECT_TRUE(SaveImageName::FilePath("/tmp/images", "..").isEmpty());
    EXPECT_TRUE(SaveImageName::FilePath("/tmp/images", "a/b.png").isEmpty());
}
