// A picture decoded into a slot against ffmpeg's own decode and scale of the same stream.
#include "plumosetup/video/CCodecMgr.h"
#include "tests/client/media/MediaFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Decodes the first picture of a generated H.264 stream into a BGRA slot and compares it with the
// picture ffmpeg decodes and scales from the same file. The same codec manager is then given junk,
// a good picture and a bad channel number, in that order, since the recovery check relies on the
// failure before it.
TEST(CCodecMgr, SlotMatchesFfmpegScale)
{
    QTemporaryDir dir;
    const QString stream = dir.filePath("in.h264"), reference = dir.filePath("ref.raw");
    // Without B-frames the pictures are decoded in the order they are shown, so the first unit
    // matches the first reference picture.
    ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=352x240:rate=10", "-frames:v", "3", "-c:v", "libx264",
                           "-bf", "0", "-pix_fmt", "yuv420p", "-x264-params", "aud=1", "-f", "h264", stream}));
    const int w = 200, h = 150;
    ASSERT_TRUE(RunFfmpeg({"-i", stream, "-frames:v", "1", "-vf", QStringLiteral("scale=%1:%2:flags=fast_bilinear").arg(w).arg(h),
                     "-pix_fmt", "bgra", "-f", "rawvideo", reference}));
    std::vector<QByteArray> units;
    for (const VideoFrame& f : SplitH264(ReadFileBytes(stream)))
        units.push_back(f.bytes);
    ASSERT_GE(units.size(), 2u);
    const QByteArray expected = ReadFileBytes(reference);
    // BGRA takes four bytes per pixel: 200 * 150 * 4 = 120000.
    ASSERT_EQ(expected.size(), w * h * 4);

    CCodecMgr codecs;
    QByteArray slot(w * h * 4, '\0');
    ASSERT_TRUE(codecs.DecodePicture(0, reinterpret_cast<uchar*>(slot.data()),
                                     reinterpret_cast<const uchar*>(units[0].constData()), int(units[0].size()), 352, 240,
                                     w, h, true));
    // A limit of 40 dB allows small rounding differences between the two scalers, where comparing
    // bytes would not.
    EXPECT_GT(Psnr(reinterpret_cast<const uchar*>(slot.constData()), reinterpret_cast<const uchar*>(expected.constData()),
                   std::size_t(slot.size())),
              40.0);

    // Garbage is refused; the channel then waits for a key frame and decodes again from it.
    const QByteArray junk(500, '\x42');
    EXPECT_FALSE(codecs.DecodePicture(0, reinterpret_cast<uchar*>(slot.data()), reinterpret_cast<const uchar*>(junk.constData()),
                                      int(junk.size()), 352, 240, w, h, false));
    EXPECT_TRUE(codecs.DecodePicture(0, reinterpret_cast<uchar*>(slot.data()),
                                     reinterpret_cast<const uchar*>(units[0].constData()), int(units[0].size()), 352, 240,
                                     w, h, true));
    // The same unit has just been accepted on channel 0, so only the channel number can be the
    // reason for the refusal.
    EXPECT_FALSE(codecs.DecodePicture(64, reinterpret_cast<uchar*>(slot.data()),
                                      reinterpret_cast<const uchar*>(units[0].constData()), int(units[0].size()), 352,
                                      240, w, h, true));
}
