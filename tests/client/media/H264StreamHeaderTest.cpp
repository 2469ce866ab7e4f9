/*
 * Checks the H.264 parameter sets that QCodecMgr::MakeStreamHeader generates for a picture size,
 * and the bit writer CH264BitStream. Known sizes are compared byte by byte, sizes below one
 * macroblock must give nothing, and ffmpeg's trace_headers filter parses the generated units back.
 * The tests that need real header bytes get them through one helper, which also watches for writes
 * past the reported length; the bit writer is driven directly.
 */
#include "client/media/CH264BitStream.h"
#include "client/media/CH264StreamHeaderManager.h"
#include "client/media/QCodecMgr.h"
#include "MediaFixtures.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Calls MakeStreamHeader twice: with a null buffer it only returns the length, then it fills a
// buffer that is eight bytes longer and preset to 0xAA as a guard. The guard is cut off again, so
// callers see just the SPS and the PPS.
std::vector<uchar> header(int width, int height)
{
    const int length = QCodecMgr::MakeStreamHeader(nullptr, width, height);
    std::vector<uchar> bytes(std::size_t(length) + 8, 0xAA);
    EXPECT_EQ(QCodecMgr::MakeStreamHeader(bytes.data(), width, height), length);
    // Nothing is written past the length it reports.
    for (std::size_t i = std::size_t(length); i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], 0xAA);
    bytes.resize(std::size_t(length));
    return bytes;
}

// Start code and PPS; nothing in them depends on the picture size, so both sizes in KnownBytes end
// in these eight bytes.
const std::vector<uchar> kPps{0x00, 0x00, 0x00, 0x01, 0x68, 0xCE, 0x32, 0x28};

} // namespace

TEST(H264StreamHeader, KnownBytes)
{
    EXPECT_EQ(header(704, 480), (std::vector<uchar>{0x00, 0x00, 0x00, 0x01, 0x67, 0x42, 0x00, 0x1E, 0x9A, 0x74,
                                                    0x05, 0x81, 0xEC, 0x80, 0x00, 0x00, 0x00, 0x01, 0x68, 0xCE,
                                                    0x32, 0x28}));
    const auto cif = header(352, 288);
    // The SPS stores macroblock counts minus one in Exp-Golomb code, so its length varies: 704
    // gives 43 in 11 bits, 352 gives 21 in 9 bits. With 9 bits of height and 5 closing bits that
    // makes 25 bits against 23, four bytes against three, hence 22 bytes above and 21 here.
    ASSERT_EQ(cif.size(), 21u);
    EXPECT_EQ(std::vector<uchar>(cif.begin() + 10, cif.begin() + 13), (std::vector<uchar>{0x0B, 0x04, 0xB2}));
    EXPECT_EQ(std::vector<uchar>(cif.end() - 8, cif.end()), kPps);
}

TEST(H264StreamHeader, TooSmallGivesNothing)
{
    // 15 / 16 is zero macroblocks, so there is no size to encode and the length is 0.
    EXPECT_EQ(QCodecMgr::MakeStreamHeader(nullptr, 15, 288), 0);
    EXPECT_EQ(QCodecMgr::MakeStreamHeader(nullptr, 352, 0), 0);
    EXPECT_EQ(QCodecMgr::MakeStreamHeader(nullptr, -16, 288), 0);
}

TEST(H264StreamHeader, BitWriterCrossesWordsAndStaysInsideItsBuffer)
{
    // 5 + 32 + 3 bits make exactly 5 bytes; the 32-bit value starts at bit 5 and so straddles a
    // 32-bit boundary.
    CH264BitStream bits;
    bits.PutBits(5, 0x15);
    bits.PutBits(32, 0xDEADBEEF);
    bits.PutBits(3, 0x7);
    int length = 0;
    uchar out[8] = {};
    bits.Finish(out, &length);
    ASSERT_EQ(length, 5);
    // 10101 + DEADBEEF + 111, packed most significant first.
    const uchar expected[5] = {0xAE, 0xF5, 0x6D, 0xF7, 0x7F};
    EXPECT_EQ(std::vector<uchar>(out, out + 5), std::vector<uchar>(expected, expected + 5));

    // 400 bytes are put in, more than the writer holds: the surplus is dropped, and the byte right
    // after kCapacity must keep its 0.
    CH264BitStream full;
    for (int i = 0; i < 100; ++i)
        full.PutBits(32, 0xFFFFFFFF);
    std::vector<uchar> big(CH264BitStream::kCapacity + 16, 0);
    full.Finish(big.data(), &length);
    EXPECT_EQ(length, CH264BitStream::kCapacity);
    EXPECT_EQ(big[CH264BitStream::kCapacity], 0);
}

// FFmpeg's own H.264 syntax reader reads the generated units back: every size gives its macroblock
// counts (rounded down, no cropping) and the fixed fields, and no unit needs emulation prevention.
TEST(H264StreamHeader, FfmpegReadsTheSizes)
{
    struct Case { int width, height, mbWidth, mbHeight; };
    // The last two columns are the sizes divided by 16 and rounded down: 1080 / 16 = 67.5 gives
    // 67.
    const Case cases[] = {{704, 480, 44, 30}, {352, 288, 22, 18}, {1920, 1080, 120, 67}, {720, 576, 45, 36},
                          {176, 144, 11, 9}, {4096, 2160, 256, 135}, {1000, 500, 62, 31}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const auto bytes = header(c.width, c.height);
        // No 00 00 0x (x <= 3) inside a unit: the writer inserts no emulation-prevention bytes.
        for (std::size_t i = 4; i + 2 < bytes.size(); ++i) {
            // The scan begins behind the first start code and ends at the second, whose own zeros
            // would otherwise count as a hit.
            const bool startCode = i + 3 < bytes.size() && bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 0
                && bytes[i + 3] == 1;
            if (startCode)
                break;
            EXPECT_FALSE(bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] <= 3) << "at " << i;
        }
        // Not RunFfmpeg: its log level would hide the trace, which ffmpeg writes at info level.
        const QByteArray stream(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
        const ToolRun ffmpeg = RunTool("ffmpeg", {"-hide_banner", "-f", "h264", "-i", "pipe:0", "-c", "copy",
                                                  "-bsf:v", "trace_headers", "-f", "null", "-"}, stream);
        // Only -1 is a failure here; a nonzero exit code is accepted because the stream holds no
        // picture.
        ASSERT_NE(ffmpeg.exitCode, -1);
        const QString trace = QString::fromLocal8Bit(ffmpeg.err);
        // Takes the first value traced under the name. The fallback of -1000 stays wrong even
        // after the + 1 below, so a missing field fails the comparison.
        auto field = [&](const QString &name) {
            const auto m = QRegularExpression("\\s" + name + "\\s+[01]+ = (-?\\d+)").match(trace);
            return m.hasMatch() ? m.captured(1).toInt() : -1000;
        };
        EXPECT_EQ(field("pic_width_in_mbs_minus1") + 1, c.mbWidth);
        EXPECT_EQ(field("pic_height_in_map_units_minus1") + 1, c.mbHeight);
        EXPECT_EQ(field("profile_idc"), 66);
        EXPECT_EQ(field("level_idc"), 30);
        EXPECT_EQ(field("log2_max_frame_num_minus4"), 5);
        EXPECT_EQ(field("log2_max_pic_order_cnt_lsb_minus4"), 6);
        EXPECT_EQ(field("frame_cropping_flag"), 0);
        EXPECT_EQ(field("chroma_qp_index_offset"), 2);
        EXPECT_EQ(field("constrained_intra_pred_flag"), 1);
        // Both units parse to their stop bit (ffmpeg then stops: a stream without pictures has no size).
        EXPECT_EQ(trace.count("rbsp_stop_one_bit"), 2) << trace.toStdString();
        EXPECT_FALSE(trace.contains("Failed to read")) << trace.toStdString();
    }
}
