// A picture decoded into a slot against ffmpeg's own decode and scale of the same stream.
#include "plumosetup/video/CCodecMgr.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool run(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), QStringList {"-v", "error", "-y"} + args);
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

// The access units of an Annex B stream, as FFmpeg's parser cuts them.
QList<QByteArray> accessUnits(const QByteArray& stream)
{
    QList<QByteArray> units;
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecParserContext* parser = av_parser_init(AV_CODEC_ID_H264);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    const auto* data = reinterpret_cast<const uint8_t*>(stream.constData());
    int left = int(stream.size());
    while (true) {
        uint8_t* out = nullptr;
        int outSize = 0;
        const int used = av_parser_parse2(parser, context, &out, &outSize, data, left, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        data += used;
        left -= used;
        if (outSize > 0)
            units.append(QByteArray(reinterpret_cast<const char*>(out), outSize));
        if (left == 0 && outSize == 0)
            break;
    }
    av_parser_close(parser);
    avcodec_free_context(&context);
    return units;
}

double psnr(const QByteArray& a, const QByteArray& b)
{
    double sum = 0;
    qint64 n = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (i % 4 == 3)
            continue; // alpha
        const double d = double(quint8(a[i])) - double(quint8(b[i]));
        sum += d * d;
        ++n;
    }
    const double mse = sum / double(n);
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

}

TEST(CCodecMgr, SlotMatchesFfmpegScale)
{
    QTemporaryDir dir;
    const QString stream = dir.filePath("in.h264"), reference = dir.filePath("ref.raw");
    ASSERT_TRUE(run({"-f", "lavfi", "-i", "testsrc=size=352x240:rate=10", "-frames:v", "3", "-c:v", "libx264", "-bf",
                     "0", "-pix_fmt", "yuv420p", "-f", "h264", stream}));
    const int w = 200, h = 150;
    ASSERT_TRUE(run({"-i", stream, "-frames:v", "1", "-vf", QStringLiteral("scale=%1:%2:flags=fast_bilinear").arg(w).arg(h),
                     "-pix_fmt", "bgra", "-f", "rawvideo", reference}));
    QFile in(stream), ref(reference);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly) && ref.open(QIODevice::ReadOnly));
    const QList<QByteArray> units = accessUnits(in.readAll());
    ASSERT_GE(units.size(), 2);

    CCodecMgr codecs;
    QByteArray slot(w * h * 4, '\0');
    ASSERT_TRUE(codecs.DecodePicture(0, reinterpret_cast<uchar*>(slot.data()),
                                     reinterpret_cast<const uchar*>(units[0].constData()), int(units[0].size()), 352, 240,
                                     w, h, true));
    EXPECT_GT(psnr(slot, ref.readAll()), 40.0);

    // Garbage is refused; the channel then waits for a key frame and decodes again from it.
    const QByteArray junk(500, '\x42');
    EXPECT_FALSE(codecs.DecodePicture(0, reinterpret_cast<uchar*>(slot.data()), reinterpret_cast<const uchar*>(junk.constData()),
                                      int(junk.size()), 352, 240, w, h, false));
    EXPECT_TRUE(codecs.DecodePicture(0, reinterpret_cast<uchar*>(slot.data()),
                                     reinterpret_cast<const uchar*>(units[0].constData()), int(units[0].size()), 352, 240,
                                     w, h, true));
    EXPECT_FALSE(codecs.DecodePicture(64, reinterpret_cast<uchar*>(slot.data()),
                                      reinterpret_cast<const uchar*>(units[0].constData()), int(units[0].size()), 352,
                                      240, w, h, true));
}
