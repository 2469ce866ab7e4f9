// The zone editor's picture path: a 1080p H.264 stream decoded and converted into an RGB32 slot at
// the video window's size, beside bare libavcodec + swscale doing the same in the same run. The
// ratio should stay at or below 1.05; the slot's memory is reported too.

#include "bench/tools/BenchRun.h"
#include "plumosetup/video/CCodecMgr.h"
#include "tests/client/media/MediaFixtures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The source is 1920x1080; the slot takes 660 * 450 * 4 = 1,188,000 bytes at four bytes per pixel.
constexpr int kWidth = 1920, kHeight = 1080, kSlotWidth = 660, kSlotHeight = 450;

const std::vector<VideoFrame>& stream()
{
    // Made once and held in memory, so the temporary folder may vanish when the lambda returns.
    static const std::vector<VideoFrame> frames = [] {
        QTemporaryDir dir;
        const QString file = dir.filePath("hd.h264");
        // 50 frames at 25 per second with a key frame every 25. Without B-frames (-bf 0) decoding
        // order is display order, so no picture has to wait for a later packet.
        const bool made = RunFfmpeg({"-f", "lavfi", "-i", QString("testsrc2=size=%1x%2:rate=25").arg(kWidth).arg(kHeight),
                                     "-frames:v", "50", "-c:v", "libx264", "-preset", "veryfast", "-bf", "0", "-g", "25",
                                     "-b:v", "4M", "-x264-params", "aud=1", "-f", "h264", file});
        std::vector<VideoFrame> out = made ? SplitH264(ReadFileBytes(file)) : std::vector<VideoFrame> {};
        // A failed ffmpeg run and a file that splits into nothing both arrive here as an empty
        // vector.
        if (out.empty()) {
            std::fprintf(stderr, "cannot make the 1080p stream with ffmpeg\n");
            std::exit(1);
        }
        return out;
    }();
    return frames;
}

// Nothing but libavcodec and swscale into a packed BGRA buffer of the slot's size.
struct Bare {
    Bare()
    {
        const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
        context = avcodec_alloc_context3(codec);
        avcodec_open2(context, codec, nullptr);
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        slot.resize(std::size_t(kSlotWidth) * kSlotHeight * 4);
        // The planes point into the slot's storage and are set just this once, so the slot must
        // not be resized afterwards. A row is 660 * 4 = 2,640 bytes.
        av_image_fill_arrays(planes, strides, slot.data(), AV_PIX_FMT_BGRA, kSlotWidth, kSlotHeight, 1);
    }
    ~Bare()
    {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&context);
    }
    void decode(const VideoFrame& f)
    {
        // The packet only borrows the frame's bytes. With no reference-counted buffer behind them,
        // libavcodec makes its own copy when the packet is sent, and freeing the packet leaves
        // them alone.
        packet->data = const_cast<uint8_t*>(reinterpret_cast<const uint8_t*>(f.bytes.constData()));
        packet->size = int(f.bytes.size());
        if (avcodec_send_packet(context, packet) < 0 || avcodec_receive_frame(context, frame) < 0)
            return;
        // Returns the same scaler while sizes and formats match, and otherwise frees it and makes
        // another, so the result must be stored back.
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, AVPixelFormat(frame->format), kSlotWidth,
                                      kSlotHeight, AV_PIX_FMT_BGRA, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    }
    AVCodecContext* context = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    std::vector<uint8_t> slot;
    uint8_t* planes[4] = {};
    int strides[4] = {};
};

// Both roads over the whole stream in turns, so that machine noise falls on both alike.
void BM_Ratio_SlotOverBare(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto& frames = stream();
    CCodecMgr codecs;
    std::vector<uchar> slot(std::size_t(kSlotWidth) * kSlotHeight * 4);
    Bare bare;
    // Feeds the whole stream to channel 0; the next pass begins at a key frame again, so the
    // decoder carries on without a reset.
    const auto slotPass = [&] {
        for (const VideoFrame& f : frames)
            codecs.DecodePicture(0, slot.data(), reinterpret_cast<const uchar*>(f.bytes.constData()),
                                 int(f.bytes.size()), kWidth, kHeight, kSlotWidth, kSlotHeight, f.key);
    };
    const auto barePass = [&] {
        for (const VideoFrame& f : frames)
            bare.decode(f);
    };
    // One untimed pass each, so that opening the decoders and building the scalers stays out of
    // the ratio.
    slotPass();
    barePass();
    Clock::duration slotTime {}, bareTime {};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        slotPass();
        // Ends the slot's pass and starts the bare one, so no time between them is lost.
        const auto t1 = Clock::now();
        barePass();
        const auto t2 = Clock::now();
        slotTime += t1 - t0;
        bareTime += t2 - t1;
    }
    // The lower bound of one clock tick keeps the division defined. A slot time of 105 ms against
    // 100 ms bare gives 1.05.
    BenchRun::mainFigure(state, "ratio", double(slotTime.count()) / double(std::max<Clock::rep>(1, bareTime.count())));
    state.counters["slot_us_per_frame"] =
        std::chrono::duration<double, std::micro>(slotTime).count() / double(state.iterations() * frames.size());
    state.counters["slot_bytes"] = double(slot.size());
}

}

// The time shown per iteration covers both passes, 100 decoded pictures in all; the slot's own
// cost is in the counters.
BENCHMARK(BM_Ratio_SlotOverBare)->Unit(benchmark::kMillisecond);
