/*
 * Tests QCodecMgr, which decodes recorder frames per channel, by comparing its pictures with those
 * the ffmpeg tool makes of the same streams. A shared Media object encodes small test streams into
 * a temporary directory, cuts them into frames and caches ffmpeg's reference pictures; the fixture
 * stops a test early when that failed. The tests feed frames in order through a small wrapper
 * around DecodeVideo, since a slot keeps state from one frame to the next: its source, codec, size
 * and whether a key frame has been seen. Other cases cover output formats, snapshots, junk input
 * and the form that takes a frame header.
 */
#include "client/media/QCodecMgr.h"
#include "client/net/StreamFrameHeader.h"
#include "MediaFixtures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A test stream as both sides need it: the file for ffmpeg's reference pictures, the cut frames
// for QCodecMgr. Width and height are the encoded size, which the decoder is expected to report.
struct Stream
{
    QString file;          // ffmpeg input (a file or an image pattern)
    int codecType = 0;
    int width = 0;
    int height = 0;
    std::vector<VideoFrame> frames;
};

// Fixtures are made once for the whole binary: a few small streams and ffmpeg's own pictures of them.
class Media
{
public:
    // The first call runs the ffmpeg encodes; later calls return the same object. The temporary
    // directory lives as long as this object, because reference() still reads the stream files
    // when the tests run.
    static Media &instance()
    {
        static Media media;
        return media;
    }

    bool ok = false;
    Stream h264;        // 352x288, key frames 0 and 6
    Stream h264Small;   // 176x144
    Stream mpeg4;       // 352x288, key frames 0 and 4
    Stream mjpeg;       // 320x240, 4:2:2

    // ffmpeg's pictures of a stream: scaled to width x height with the given swscale flags, in `format`.
    QByteArray reference(const Stream &s, int width, int height, const QString &flags, const QString &format)
    {
        // The key names everything that changes the output, for example
        // h264_176x144_fast_bilinear_rgb24, and also serves as the file name. Leaving out a
        // parameter would hand one case the pictures of another.
        const QString key = QString("%1_%2x%3_%4_%5").arg(QFileInfo(s.file).baseName()).arg(width).arg(height)
                                .arg(flags, format);
        auto it = m_references.find(key);
        if (it != m_references.end())
            return it->second;
        const QString out = m_dir.filePath(key + ".raw");
        QStringList args;
        // The MJPEG stream is a numbered set of JPEG files, so ffmpeg must be told to read the
        // name as an image pattern; the option has to stand before -i.
        if (s.codecType == VIDEO_CODEC_MJPEG)
            args << "-f" << "image2";
        args << "-i" << s.file << "-vf" << QString("scale=%1:%2:flags=%3").arg(width).arg(height).arg(flags)
             << "-pix_fmt" << format << "-f" << "rawvideo" << out;
        // The result holds all pictures of the stream back to back, so picture i starts at i times
        // the picture size. A failed run gives an empty array, which is cached as well; callers
        // check the size before they use it.
        QByteArray bytes = RunFfmpeg(args) ? ReadFileBytes(out) : QByteArray();
        m_references[key] = bytes;
        return bytes;
    }

private:
    // Leaves ok false as soon as one step fails; the && chain then skips the remaining encodes.
    Media()
    {
        if (!m_dir.isValid())
            return;
        const QStringList source{"-f", "lavfi", "-i"};
        const QString h264File = m_dir.filePath("h264.h264");
        const QString smallFile = m_dir.filePath("small.h264");
        const QString mpeg4File = m_dir.filePath("mpeg4.m4v");
        const QString mjpegPattern = m_dir.filePath("mjpeg%03d.jpg");
        // aud=1 is needed because SplitH264 starts a frame at an access-unit delimiter. Without
        // B-frames (-bf 0) decoding order equals display order, so frame i matches reference
        // picture i. A key-frame interval of 6 puts the key frames of the 12 at 0 and 6.
        const QStringList x264{"-c:v", "libx264", "-preset", "ultrafast", "-bf", "0", "-g", "6",
                               "-pix_fmt", "yuv420p", "-x264-params", "aud=1", "-f", "h264"};
        ok = RunFfmpeg(source + QStringList{"testsrc2=size=352x288:rate=25", "-frames:v", "12"} + x264
                       + QStringList{h264File})
            && RunFfmpeg(source + QStringList{"testsrc2=size=176x144:rate=25", "-frames:v", "6"} + x264
                         + QStringList{smallFile})
            && RunFfmpeg(source + QStringList{"testsrc2=size=352x288:rate=25", "-frames:v", "8", "-c:v", "mpeg4",
                                              "-bf", "0", "-g", "4", "-q:v", "3", "-f", "m4v", mpeg4File})
            && RunFfmpeg(source + QStringList{"testsrc2=size=320x240:rate=25", "-frames:v", "4", "-c:v", "mjpeg",
                                              "-pix_fmt", "yuvj422p", "-q:v", "3", "-f", "image2", mjpegPattern});
        if (!ok)
            return;
        h264 = {h264File, VIDEO_CODEC_H264, 352, 288, SplitH264(ReadFileBytes(h264File))};
        h264Small = {smallFile, VIDEO_CODEC_H264, 176, 144, SplitH264(ReadFileBytes(smallFile))};
        mpeg4 = {mpeg4File, VIDEO_CODEC_MPEG4, 352, 288, SplitMpeg4(ReadFileBytes(mpeg4File))};
        mjpeg = {mjpegPattern, VIDEO_CODEC_MJPEG, 320, 240, {}};
        // ffmpeg numbers the files from 1. A JPEG picture depends on no other, so these frames are
        // all marked as key frames.
        for (int i = 1; i <= 4; ++i)
            mjpeg.frames.push_back({ReadFileBytes(m_dir.filePath(QString::asprintf("mjpeg%03d.jpg", i))), true});
        // The tests index frames directly, for example frame 6 as the second key frame, so the cut
        // must have found the expected counts and key positions.
        ok = h264.frames.size() == 12 && h264Small.frames.size() == 6 && mpeg4.frames.size() == 8
            && h264.frames[0].key && !h264.frames[1].key && h264.frames[6].key && mpeg4.frames[4].key
            && !mpeg4.frames[1].key;
    }

    QTemporaryDir m_dir;
    std::map<QString, QByteArray> m_references;
};

class QCodecMgrTest : public testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so tests never work on missing
    // frames.
    void SetUp() override
    {
        if (!Media::instance().ok)
            GTEST_FAIL() << "could not make the test media with ffmpeg";
    }
    Media &media = Media::instance();
};

// Result of one decode call; the size starts as the announced one and is whatever DecodeVideo left
// there afterwards.
struct Decoded
{
    bool ok = false;
    quint16 width = 0;
    quint16 height = 0;
};

// Calls the long form of DecodeVideo with defaults for a plain frame: no announced size, channel
// 0, device 1, camera 0. The picture must have room for pictureWidth x pictureHeight in the
// manager's format, plus five rows when trim is used without an announced size. DecodeVideo's last
// argument has the opposite sense of streamHeader, hence the negation.
Decoded decode(QCodecMgr &mgr, const VideoFrame &frame, int codecType, std::vector<uchar> &picture, int pictureWidth,
               int pictureHeight, quint16 announcedWidth = 0, quint16 announcedHeight = 0, int channel = 0,
               quint16 device = 1, int camera = 0, bool trim = false, bool smooth = false, bool streamHeader = false)
{
    Decoded d{false, announcedWidth, announcedHeight};
    d.ok = mgr.DecodeVideo(channel, device, camera, reinterpret_cast<const uchar *>(frame.bytes.constData()), 0,
                           &d.width, &d.height, int(frame.bytes.size()), codecType, trim, picture.data(),
                           pictureWidth, pictureHeight, frame.key, smooth, !streamHeader);
    return d;
}

// QPixmap needs a QGuiApplication. The arguments are static because Qt keeps references to argc
// and argv for the life of the application.
QGuiApplication &guiApp()
{
    static int argc = 1;
    static char name[] = "test_media_codec";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

} // namespace

// Every frame of each stream decodes, and each picture is what ffmpeg makes of the same stream with the
// same scaling and output format.
TEST_F(QCodecMgrTest, PicturesMatchFfmpeg)
{
    struct Case
    {
        const char *name;
        Stream *stream;
        bool sized;
        bool smooth;
        bool trim;
        bool streamHeader;
        int formatCode;   // for Initialize; -1: the format at construction (BGRA)
        int width;
        int height;
    };
    const Case cases[] = {
        {"H.264 without size", &media.h264, false, false, false, false, 0, 176, 144},
        {"H.264 sized, bicubic", &media.h264, true, true, false, false, 0, 200, 150},
        {"H.264 without size, bottom trim", &media.h264, false, false, true, false, 0, 176, 144},
        // Generated parameter sets in front of key frames that carry their own: the stream's own win.
        {"H.264 sized, generated parameter sets", &media.h264, true, false, false, true, 0, 176, 144},
        {"H.264 BGRA", &media.h264, true, false, false, false, -1, 176, 144},
        {"H.264 YUYV", &media.h264, true, false, false, false, 1, 176, 144},
        {"MPEG-4 sized", &media.mpeg4, true, false, false, false, 0, 176, 144},
        {"MPEG-4 without size", &media.mpeg4, false, false, false, false, 0, 352, 288},
        {"MJPEG 4:2:2 sized", &media.mjpeg, true, false, false, false, 0, 160, 120},
        {"MJPEG 4:2:2 without size", &media.mjpeg, false, false, false, false, 0, 320, 240},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager per case, then all frames in order: non-key frames build on the ones
        // before them.
        QCodecMgr mgr(1920, 1080);
        if (c.formatCode >= 0) {
            ASSERT_TRUE(mgr.Initialize(64, c.formatCode));
        }
        const int bpp = QCodecMgr::BytesPerPixel(mgr.Format());
        // With the trim the picture is scaled to five more rows, so the reference is too: 144
        // becomes 149 rows, or 176 * 149 * 3 = 78672 bytes in RGB24.
        const int rows = c.height + (c.trim ? 5 : 0);
        const std::size_t frameBytes = std::size_t(c.width) * std::size_t(rows) * std::size_t(bpp);
        const char *format = c.formatCode == 0 ? "rgb24" : c.formatCode == 1 ? "yuyv422" : "bgra";
        const QByteArray ref = media.reference(*c.stream, c.width, rows, c.smooth ? "bicubic" : "fast_bilinear",
                                               format);
        ASSERT_EQ(std::size_t(ref.size()), frameBytes * c.stream->frames.size());
        std::vector<uchar> picture(frameBytes);
        for (std::size_t i = 0; i < c.stream->frames.size(); ++i) {
            const quint16 w = c.sized ? quint16(c.stream->width) : 0;
            const quint16 h = c.sized ? quint16(c.stream->height) : 0;
            const Decoded d = decode(mgr, c.stream->frames[i], c.stream->codecType, picture, c.width, c.height, w, h,
                                     0, 1, 0, c.trim, c.smooth, c.streamHeader);
            ASSERT_TRUE(d.ok) << "frame " << i;
            // Every picture reports the decoder's size (never a doubled height).
            EXPECT_EQ(d.width, c.stream->width);
            EXPECT_EQ(d.height, c.stream->height);
            const auto *expected = reinterpret_cast<const uchar *>(ref.constData()) + i * frameBytes;
            // 40 dB corresponds to a mean squared error of about 6.5 (255 * 255 / 10000), which
            // allows rounding differences but not a wrong picture, such as that of another frame.
            EXPECT_GE(Psnr(picture.data(), expected, frameBytes), 40.0) << "frame " << i;
        }
    }
}

// The rules that decide whether a frame is decoded, one sequence of frames per case.
TEST_F(QCodecMgrTest, DecodeRules)
{
    const auto &cif = media.h264.frames;
    const auto &qcif = media.h264Small.frames;
    // Drops the four-byte start code at the front; the units further back keep theirs, so the
    // refusal depends on how the frame begins.
    VideoFrame noStartCode{cif[0].bytes.mid(4), true};
    VideoFrame mpeg4Key = media.mpeg4.frames[0];

    // One frame sent to the manager and whether it should decode. The tables fill the fields by
    // position, in the order frame, expected, channel, device, camera, width, height, codec type.
    struct Step
    {
        const VideoFrame *frame;
        bool expected;
        int channel = 0;
        quint16 device = 1;
        int camera = 0;
        quint16 width = 0;    // announced size; 0 x 0 takes the size-less path
        quint16 height = 0;
        int codecType = VIDEO_CODEC_H264;
    };
    struct Case
    {
        const char *name;
        int channelCount;
        std::vector<Step> steps;
        // Only slot 0 is asked, which is why the case that decodes on channel 7 still expects -1 x
        // -1, the answer for a slot without a decoder.
        QSize sizeAfter;      // GetVideoSize(0) at the end
    };
    // Two cases are easy to misread. An announced change to 704x576 reopens the slot before
    // decoding, so frames 2 and 3 are refused until key frame 6, and the size afterwards is still
    // the decoder's 352x288. Without an announced size the change shows only after decoding: the
    // first 176x144 frame is refused although it is a key frame, the non-key frame after it as
    // well, and only the next key frame is accepted.
    const Case cases[] = {
        {"no start code: refused, no decoder opened", 64, {{&noStartCode, false}}, QSize(-1, -1)},
        {"non-key frames wait for a key frame", 64,
         {{&cif[1], false}, {&cif[2], false}, {&cif[0], true}, {&cif[1], true}, {&cif[2], true}}, QSize(352, 288)},
        {"channel out of range", 64,
         {{&cif[0], false, 64}, {&cif[0], false, -1}, {&cif[0], false, 1000}}, QSize(-1, -1)},
        {"channel at or above the count", 8, {{&cif[0], false, 8}, {&cif[0], true, 7}}, QSize(-1, -1)},
        {"unknown codec type", 64, {{&cif[0], false, 0, 1, 0, 0, 0, 3}, {&cif[0], false, 0, 1, 0, 0, 0, 0}},
         QSize(-1, -1)},
        {"H.264 type 5 decodes as type 2", 64,
         {{&cif[0], true, 0, 1, 0, 0, 0, VIDEO_CODEC_H264_NO_HEADERS}, {&cif[1], true, 0, 1, 0, 0, 0, 5}},
         QSize(352, 288)},
        {"source change releases the slot and waits for a key frame", 64,
         {{&cif[0], true}, {&cif[1], true}, {&cif[2], false, 0, 2}, {&cif[3], false, 0, 2}, {&cif[6], true, 0, 2},
          {&cif[7], true, 0, 2}, {&cif[8], false, 0, 2, 1}, {&cif[6], true, 0, 2, 1}},
         QSize(352, 288)},
        {"two cameras alternating in one slot", 64,
         {{&cif[0], true, 0, 1, 0}, {&cif[0], true, 0, 1, 1}, {&cif[1], false, 0, 1, 0}, {&cif[0], true, 0, 1, 0}},
         QSize(352, 288)},
        {"announced size change reopens before decoding", 64,
         {{&cif[0], true, 0, 1, 0, 352, 288}, {&cif[1], true, 0, 1, 0, 352, 288}, {&cif[2], false, 0, 1, 0, 704, 576},
          {&cif[3], false, 0, 1, 0, 704, 576}, {&cif[6], true, 0, 1, 0, 704, 576}, {&cif[7], true, 0, 1, 0, 704, 576}},
         QSize(352, 288)},
        {"decoded size change without announced size", 64,
         {{&cif[0], true}, {&cif[1], true}, {&qcif[0], false}, {&qcif[1], false}, {&qcif[0], true}, {&qcif[1], true}},
         QSize(176, 144)},
        {"codec change reopens", 64,
         {{&cif[0], true}, {&mpeg4Key, true, 0, 1, 0, 0, 0, VIDEO_CODEC_MPEG4}, {&cif[1], false}, {&cif[0], true}},
         QSize(352, 288)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each case, so all slots start closed and no state leaks from the
        // previous sequence.
        QCodecMgr mgr(704, 576);
        ASSERT_TRUE(mgr.Initialize(c.channelCount, 0));
        std::vector<uchar> picture(176 * 144 * 3);
        int index = 0;
        for (const Step &s : c.steps) {
            const Decoded d = decode(mgr, *s.frame, s.codecType, picture, 176, 144, s.width, s.height, s.channel,
                                     s.device, s.camera);
            EXPECT_EQ(d.ok, s.expected) << "step " << index;
            ++index;
        }
        EXPECT_EQ(mgr.GetVideoSize(0), c.sizeAfter);
    }
}

TEST_F(QCodecMgrTest, BottomTrimWritesFiveMoreRowsOnlyWithoutSize)
{
    const int w = 176, h = 144, bpp = 3;
    for (const bool sized : {false, true}) {
        SCOPED_TRACE(sized ? "sized" : "size-less");
        QCodecMgr mgr(704, 576);
        mgr.Initialize(64, 0);
        // Eight rows more than the picture, filled with a marker value, so that extra rows show up
        // instead of running past the buffer.
        std::vector<uchar> picture(std::size_t(w * (h + 8) * bpp), 0xEE);
        const Decoded d = decode(mgr, media.h264.frames[0], VIDEO_CODEC_H264, picture, w, h, sized ? 352 : 0,
                                 sized ? 288 : 0, 0, 1, 0, true);
        ASSERT_TRUE(d.ok);
        // With an announced size the trim flag has no effect: row 143 is the last one written and
        // 144 stays untouched. Without it the last one is row 148, and 149 stays untouched.
        const int written = sized ? h : h + 5;
        // True when the whole row still holds the marker; one changed byte is enough to count it
        // as written.
        auto rowUntouched = [&](int row) {
            for (int x = 0; x < w * bpp; ++x)
                if (picture[std::size_t(row * w * bpp + x)] != 0xEE)
                    return false;
            return true;
        };
        EXPECT_FALSE(rowUntouched(written - 1));
        EXPECT_TRUE(rowUntouched(written));
        EXPECT_TRUE(rowUntouched(h + 7));
    }
}

TEST_F(QCodecMgrTest, Initialize)
{
    QCodecMgr mgr(64, 64);
    EXPECT_EQ(mgr.Format(), QCodecMgr::OutputFormat::BGRA);
    // Channel counts outside the range are refused and leave the format alone; 64 is the largest
    // accepted. Below, code 1 selects YUYV, it still reads YUYV after code 2, and code 0 selects
    // RGB24.
    EXPECT_FALSE(mgr.Initialize(65, 0));
    EXPECT_FALSE(mgr.Initialize(-1, 0));
    EXPECT_EQ(mgr.Format(), QCodecMgr::OutputFormat::BGRA);
    EXPECT_TRUE(mgr.Initialize(64, 1));
    EXPECT_EQ(mgr.Format(), QCodecMgr::OutputFormat::YUYV);
    EXPECT_TRUE(mgr.Initialize(64, 2));
    EXPECT_EQ(mgr.Format(), QCodecMgr::OutputFormat::YUYV);
    EXPECT_TRUE(mgr.Initialize(64, 0));
    EXPECT_EQ(mgr.Format(), QCodecMgr::OutputFormat::RGB24);
}

// The snapshot buffer is sized for a small maximum; a larger stream makes it grow instead of running
// past its end, and the snapshot is the last picture at the decoder's own size.
TEST_F(QCodecMgrTest, Snapshots)
{
    guiApp();
    const int maxW = 32, maxH = 32;
    QCodecMgr mgr(maxW, maxH);
    mgr.Initialize(64, 0);
    EXPECT_EQ(mgr.GetVideoSize(0), QSize(-1, -1));
    EXPECT_TRUE(mgr.GetLastFramePixmap(0).isNull());
    // Before a picture is decoded the buffer reads 0x3C throughout, here 32 * 32 * 5 + 32 = 5152
    // bytes. The pointer is not used again after this check, because decoding makes the buffer
    // grow.
    const uchar *empty = mgr.GetLastFrameRGB(0);
    for (int i = 0; i < maxW * maxH * 5 + 32; ++i)
        ASSERT_EQ(empty[i], 0x3C) << i;

    // The caller's picture is 176x144 while the snapshot must be 352x288, so the snapshot cannot
    // be a copy of this buffer.
    std::vector<uchar> picture(176 * 144 * 3);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(decode(mgr, media.h264.frames[std::size_t(i)], VIDEO_CODEC_H264, picture, 176, 144).ok);
    EXPECT_EQ(mgr.GetVideoSize(0), QSize(352, 288));

    const QByteArray ref = media.reference(media.h264, 352, 288, "fast_bilinear", "rgb24");
    const std::size_t frameBytes = 352 * 288 * 3;
    ASSERT_GE(std::size_t(ref.size()), 3 * frameBytes);
    // Three frames were decoded, so the snapshot has to match the third reference picture, two
    // pictures of 304128 bytes into the array.
    const auto *third = reinterpret_cast<const uchar *>(ref.constData()) + 2 * frameBytes;
    EXPECT_GE(Psnr(mgr.GetLastFrameRGB(0), third, frameBytes), 40.0);
    EXPECT_EQ(mgr.GetLastFrameRGB(5), mgr.GetLastFrameRGB(0));   // a closed slot leaves the buffer alone

    const QPixmap pixmap = mgr.GetLastFramePixmap(0);
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.size(), QSize(352, 288));
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB888);
    // This image wraps the reference bytes without copying them, so ref must stay alive and
    // unchanged while it is used.
    const QImage expected(third, 352, 288, 352 * 3, QImage::Format_RGB888);
    double worst = 99;
    // Keeps the worst row rather than an average, so that a single shifted or damaged row cannot
    // hide among 287 good ones.
    for (int y = 0; y < 288; ++y)
        worst = std::min(worst, Psnr(image.constScanLine(y), expected.constScanLine(y), 352 * 3));
    EXPECT_GE(worst, 30.0);

    // Releasing closes the decoders: size and pixmap answer again as they did before the first
    // frame.
    mgr.ReleaseAll();
    EXPECT_EQ(mgr.GetVideoSize(0), QSize(-1, -1));
    EXPECT_TRUE(mgr.GetLastFramePixmap(0).isNull());
}

// Bytes that are not video reach the decoders without harm, and the slot recovers on the next key frame.
TEST_F(QCodecMgrTest, GarbageThenRecovery)
{
    QCodecMgr mgr(704, 576);
    mgr.Initialize(64, 0);
    std::vector<uchar> picture(176 * 144 * 3);
    const VideoFrame &key = media.h264.frames[0];
    for (int type : {VIDEO_CODEC_H264, VIDEO_CODEC_MPEG4, VIDEO_CODEC_MJPEG}) {
        for (quint16 announced : {quint16(0), quint16(352)}) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", announced " << announced);
            // Starts with a start code and is marked as a key frame, so that it is not turned away
            // by the start-code or key-frame rule. The explicit length is needed because the
            // literal contains zero bytes.
            QByteArray junk("\x00\x00\x00\x01", 4);
            // 7919 is odd, so the low byte runs through all 256 values before it repeats; the junk
            // is the same on every run.
            for (int i = 0; i < 2000; ++i)
                junk.append(char((i * 7919 + type) & 0xFF));
            const VideoFrame garbage{junk, true};
            // The result is ignored on purpose: junk may or may not count as decoded. What matters
            // is that the H.264 key frame sent next to the same slot decodes, whatever codec and
            // size the junk had.
            decode(mgr, garbage, type, picture, 176, 144, announced, announced);
            EXPECT_TRUE(decode(mgr, key, VIDEO_CODEC_H264, picture, 176, 144).ok);
        }
    }
}

// The frame-header form reads camera, codec, data offset and length, announced size and key frame from
// the header, and writes the decoded size back into it.
TEST_F(QCodecMgrTest, FrameHeaderForm)
{
    QCodecMgr mgr(704, 576);
    mgr.Initialize(64, 0);
    std::vector<uchar> picture(176 * 144 * 3);
    // Builds a header around the frame and returns the result with the size found in the header
    // afterwards. No key flag is passed; the calls give index 0 for the key frame and 1 or 2 for
    // the others, and the header's frame index is what tells them apart.
    auto send = [&](const VideoFrame &frame, int frameIndex, quint16 width, quint16 height, quint8 camera) {
        QByteArray data(7, '\x55');      // bytes in front of the elementary stream
        data += frame.bytes;
        STREAM_FRAME_HEADER header;
        header.dwFrameKind = FRAME_KIND_LIVE_VIDEO;
        header.btChannel = camera;
        header.wDataOffset = 7;
        // Counts the elementary stream only, without the seven bytes in front that wDataOffset
        // skips.
        header.dwDataSize = quint32(frame.bytes.size());
        header.wWidth = width;
        header.wHeight = height;
        header.wFrameIndex = quint16(frameIndex);
        header.btVideoCodec = VIDEO_CODEC_H264;
        const bool ok = mgr.DecodeVideo(3, 9, &header, reinterpret_cast<const uchar *>(data.constData()), false,
                                        picture.data(), 176, 144, false, true);
        return std::make_pair(ok, QSize(header.wWidth, header.wHeight));
    };
    const auto &cif = media.h264.frames;
    EXPECT_EQ(send(cif[1], 1, 352, 288, 0), std::make_pair(false, QSize(352, 288)));  // waits for a key frame
    // Announces 0 x 0, so the 352x288 that comes back must have been written by the decoder. The
    // next frame announces that same size, which does not reopen the slot, and so it decodes
    // without a new key frame.
    EXPECT_EQ(send(cif[0], 0, 0, 0, 0), std::make_pair(true, QSize(352, 288)));
    EXPECT_EQ(send(cif[1], 1, 352, 288, 0), std::make_pair(true, QSize(352, 288)));
    EXPECT_EQ(send(cif[2], 2, 352, 288, 1), std::make_pair(false, QSize(352, 288)));  // another camera
    // The refused frame from camera 1 has already released the slot, so channel 3 has no decoder
    // left to report a size.
    EXPECT_EQ(mgr.GetVideoSize(3), QSize(-1, -1));
}
