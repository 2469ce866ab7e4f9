// Live-road cost of the decoder manager: a D1 H.264 stream decoded and scaled to a CIF RGB24 tile,
// next to the same work done with bare libavcodec + swscale in the same run. The manager should add
// almost nothing (ratio near 1). Also: 16 channels decoded at once on the machine's cores.

#include "bench/tools/BenchRun.h"
#include "client/media/QCodecMgr.h"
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
#include <mutex>
#include <vector>

namespace {

constexpr int kSourceWidth = 704;
constexpr int kSourceHeight = 576;
constexpr int kTileWidth = 352;
constexpr int kTileHeight = 288;

// 100 frames of D1 H.264 in GOPs of 25, one access unit per frame.
const std::vector<VideoFrame> &stream()
{
    static const std::vector<VideoFrame> frames = [] {
        QTemporaryDir dir;
        const QString file = dir.filePath("d1.h264");
        // SplitH264 cuts at access-unit delimiters.
        const bool made = RunFfmpeg({"-f", "lavfi", "-i",
                                     QString("testsrc2=size=%1x%2:rate=25").arg(kSourceWidth).arg(kSourceHeight),
                                     "-frames:v", "100", "-c:v", "libx264", "-preset", "veryfast", "-bf", "0", "-g",
                                     "25", "-b:v", "2M", "-x264-params", "aud=1", "-f", "h264", file});
        std::vector<VideoFrame> out = made ? SplitH264(ReadFileBytes(file)) : std::vector<VideoFrame>{};
        if (out.empty()) {
            std::fprintf(stderr, "cannot make the D1 stream with ffmpeg\n");
            std::exit(1);
        }
        return out;
    }();
    return frames;
}

const uchar *bytesOf(const VideoFrame &f)
{
    return reinterpret_cast<const uchar *>(f.bytes.constData());
}

void BM_QCodecMgr_D1ToCifTile(benchmark::State &state)
{
    const auto &frames = stream();
    QCodecMgr mgr(1920, 1080);
    mgr.Initialize(64, 0);
    std::vector<uchar> tile(kTileWidth * kTileHeight * 3);
    std::size_t i = 0;
    for (auto _ : state) {
        const VideoFrame &f = frames[i];
        quint16 w = kSourceWidth, h = kSourceHeight;
        if (!mgr.DecodeVideo(0, 1, 0, bytesOf(f), 0, &w, &h, int(f.bytes.size()), VIDEO_CODEC_H264, false,
                             tile.data(), kTileWidth, kTileHeight, f.key, false, true))
            state.SkipWithError("decode failed");
        i = (i + 1) % frames.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// The same work with nothing but libavcodec and swscale: one decoder, one kept scaling context.
struct BareDecoder
{
    BareDecoder()
    {
        const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
        context = avcodec_alloc_context3(codec);
        avcodec_open2(context, codec, nullptr);
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        tile.resize(kTileWidth * kTileHeight * 3);
        av_image_fill_arrays(planes, strides, tile.data(), AV_PIX_FMT_RGB24, kTileWidth, kTileHeight, 1);
    }
    ~BareDecoder()
    {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&context);
    }
    bool decode(const VideoFrame &f)
    {
        packet->data = const_cast<uint8_t *>(bytesOf(f));
        packet->size = int(f.bytes.size());
        if (avcodec_send_packet(context, packet) < 0 || avcodec_receive_frame(context, frame) < 0)
            return false;
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, AVPixelFormat(frame->format), kTileWidth,
                                      kTileHeight, AV_PIX_FMT_RGB24, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
        return sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides) == kTileHeight;
    }

    AVCodecContext *context = nullptr;
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;
    SwsContext *scaler = nullptr;
    std::vector<uchar> tile;
    uint8_t *planes[4] = {};
    int strides[4] = {};
};

void BM_BareFfmpeg_D1ToCifTile(benchmark::State &state)
{
    const auto &frames = stream();
    BareDecoder bare;
    std::size_t i = 0;
    for (auto _ : state) {
        if (!bare.decode(frames[i]))
            state.SkipWithError("decode failed");
        i = (i + 1) % frames.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// Both roads over the whole stream in turns, so that machine noise falls on both alike; reports the
// manager's time over the bare time.
void BM_Ratio_ManagerOverBare(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const auto &frames = stream();
    QCodecMgr mgr(1920, 1080);
    mgr.Initialize(64, 0);
    BareDecoder bare;
    std::vector<uchar> tile(kTileWidth * kTileHeight * 3);
    auto managerPass = [&] {
        for (const VideoFrame &f : frames) {
            quint16 w = kSourceWidth, h = kSourceHeight;
            mgr.DecodeVideo(0, 1, 0, bytesOf(f), 0, &w, &h, int(f.bytes.size()), VIDEO_CODEC_H264, false,
                            tile.data(), kTileWidth, kTileHeight, f.key, false, true);
        }
    };
    auto barePass = [&] {
        for (const VideoFrame &f : frames)
            bare.decode(f);
    };
    // One untimed pass each: the first pictures of a decoder pay for its buffer pools.
    managerPass();
    barePass();
    Clock::duration managerTime{}, bareTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        managerPass();
        const auto t1 = Clock::now();
        barePass();
        const auto t2 = Clock::now();
        managerTime += t1 - t0;
        bareTime += t2 - t1;
    }
    BenchRun::mainFigure(state, "ratio",
                         double(managerTime.count()) / double(std::max<Clock::rep>(1, bareTime.count())));
    state.counters["manager_us_per_frame"] = std::chrono::duration<double, std::micro>(managerTime).count()
        / double(state.iterations() * frames.size());
    state.counters["bare_us_per_frame"] = std::chrono::duration<double, std::micro>(bareTime).count()
        / double(state.iterations() * frames.size());
}

// 16 channels of one manager, each fed by its own thread as the live clients do.
QCodecMgr &sharedManager()
{
    static QCodecMgr mgr(1920, 1080);
    static std::once_flag once;
    std::call_once(once, [] { mgr.Initialize(64, 0); });
    return mgr;
}

void BM_QCodecMgr_16ChannelsInParallel(benchmark::State &state)
{
    const auto &frames = stream();
    QCodecMgr &mgr = sharedManager();
    const int channel = state.thread_index();
    std::vector<uchar> tile(kTileWidth * kTileHeight * 3);
    std::size_t i = 0;
    for (auto _ : state) {
        const VideoFrame &f = frames[i];
        quint16 w = kSourceWidth, h = kSourceHeight;
        mgr.DecodeVideo(channel, quint16(channel), 0, bytesOf(f), 0, &w, &h, int(f.bytes.size()),
                        VIDEO_CODEC_H264, false, tile.data(), kTileWidth, kTileHeight, f.key, false, true);
        i = (i + 1) % frames.size();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_QCodecMgr_D1ToCifTile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareFfmpeg_D1ToCifTile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ratio_ManagerOverBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QCodecMgr_16ChannelsInParallel)->Threads(16)->UseRealTime()->Unit(benchmark::kMicrosecond);
