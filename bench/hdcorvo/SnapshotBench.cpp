// A camera snapshot of the transfer tool: one 1080p H.264 key frame decoded into 32-bit pixels and
// written as a BMP file, next to bare libavcodec + swscale decoding and converting the same frame in
// the same run. The ratio shows what the tool's decoder wrapper and the file write add.

#include "hdcorvo/app/SnapshotFile.h"
#include "hdcorvo/dec/DeviceDecoder.h"
#include "tests/hdcorvo/KeyFrame.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times the same key frame through plain library calls and through DeviceDecoder followed by
// SnapshotFile::Save. The frame is encoded once, by whichever benchmark asks first, and both fetch
// it before their timed loop, so the encoding is not measured. Decoders and pixel buffers are also
// set up outside the loops and reused, which leaves the cost of one snapshot per iteration.
const QByteArray &frame1080()
{
    static const QByteArray frame = ffmpegKeyFrame(1920, 1080);
    return frame;
}

void BM_BareDecodeAndConvert(benchmark::State &state)
{
    const QByteArray &frame = frame1080();
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *context = avcodec_alloc_context3(codec);
    // Must be set before the codec is opened. One thread keeps the figure from depending on the
    // number of cores.
    context->thread_count = 1;
    avcodec_open2(context, codec, nullptr);
    AVPacket *packet = av_packet_alloc();
    AVFrame *picture = av_frame_alloc();
    SwsContext *scaler = nullptr;
    std::vector<uint8_t> out(1920 * 1080 * 4);
    for (auto _ : state) {
        // The packet gets its own buffer because av_new_packet adds the padding that libavcodec
        // may read beyond the data.
        av_new_packet(packet, int(frame.size()));
        memcpy(packet->data, frame.constData(), size_t(frame.size()));
        avcodec_send_packet(context, packet);
        av_packet_unref(packet);
        // The null packet starts draining, so the decoder gives out its single picture at once
        // instead of holding it back for reordering.
        avcodec_send_packet(context, nullptr);
        if (avcodec_receive_frame(context, picture) == 0) {
            // The scaler is rebuilt only if the size or format changes, so later iterations reuse
            // the first one.
            scaler = sws_getCachedContext(scaler, picture->width, picture->height, AVPixelFormat(picture->format),
                                          picture->width, picture->height, AV_PIX_FMT_BGRA, SWS_POINT, nullptr,
                                          nullptr, nullptr);
            uint8_t *dst[4] = {out.data()};
            const int stride[4] = {picture->width * 4};
            sws_scale(scaler, picture->data, picture->linesize, 0, picture->height, dst, stride);
            av_frame_unref(picture);
        }
        // After draining, the decoder accepts no more packets until it is flushed; without this
        // the next iteration would get no picture.
        avcodec_flush_buffers(context);
        benchmark::DoNotOptimize(out.data());
    }
    sws_freeContext(scaler);
    av_frame_free(&picture);
    av_packet_free(&packet);
    avcodec_free_context(&context);
}
BENCHMARK(BM_BareDecodeAndConvert)->Unit(benchmark::kMillisecond);

void BM_ToolSnapshot(benchmark::State &state)
{
    const QByteArray &frame = frame1080();
    DeviceDecoder decoder;
    decoder.Init_Decoder(-1);
    std::vector<uchar> out(1920 * 1080 * 4);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cam0.bmp"));
    for (auto _ : state) {
        DeviceDecoder::Picture picture;
        decoder.DecodeH264(frame.constData(), int(frame.size()), out, 0, 0, &picture);
        // The size comes from the decoded picture, and each iteration writes to the same path.
        SnapshotFile::Save(path, out, picture.width, picture.height, picture.height);
    }
}
BENCHMARK(BM_ToolSnapshot)->Unit(benchmark::kMillisecond);

} // namespace
