// The player's cost at normal speed: 16 channels of 352x240 H.264 decoded and scaled into 176x120 tiles by
// the player's decoder manager, next to the same work with bare avcodec_send_packet + sws_scale (the ratio
// of the two should stay near 1); and the forward walk over a 16-channel block file next to reading the
// same file plainly.

#include "bench/tools/BenchRun.h"
#include "player/BackupFileReader.h"
#include "player/CPlayerCodecMgr.h"
#include "tests/player/PlayerFixtures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kChannels = 16;
constexpr int kWidth = 352, kHeight = 240, kTileWidth = 176, kTileHeight = 120;
// A GOP of 30 makes the 60 frames two groups, so stepping from frame 59 back to frame 0 starts
// again at a key frame and the decoders need no reset.
constexpr int kFrames = 60, kGop = 30;

const std::vector<VideoFrame> &frames()
{
    const auto &f = playertest::H264Frames(kWidth, kHeight, kFrames, kGop);
    // Both codec benchmarks index this vector and wrap by its size, so a short or empty stream
    // ends the program here instead of reaching them.
    if (int(f.size()) != kFrames) {
        std::fprintf(stderr, "cannot make the stream with ffmpeg\n");
        std::exit(1);
    }
    return f;
}

void BM_PlayerCodec_16Channels(benchmark::State &state)
{
    const auto &f = frames();
    // One manager serves the whole run, so each channel's decoder keeps its reference pictures
    // from one iteration to the next and the P frames stay decodable.
    CPlayerCodecMgr codec;
    codec.SetLimits(kChannels, CPlayerCodecMgr::FormatRgb24);
    size_t i = 0;
    for (auto _ : state) {
        const QByteArray &bytes = f[i].bytes;
        for (int ch = 0; ch < kChannels; ++ch) {
            if (!codec.DecodeVideo(ch, reinterpret_cast<const uchar *>(bytes.constData()), kWidth, kHeight,
                                   int(bytes.size()), 2, kTileWidth, kTileHeight, f[i].key, false))
                state.SkipWithError("decode failed");
        }
        // Advances only after all 16 channels have had frame i, so every channel sees the stream
        // in order: 0, 1, up to 59, then 0 again.
        i = (i + 1) % f.size();
    }
    state.SetItemsProcessed(state.iterations() * kChannels);
}

// One channel's decoder, scaler and tile. It owns raw libav pointers that the destructor frees, so
// an object must not be copied.
struct Bare
{
    AVCodecContext *context = nullptr;
    AVFrame *picture = nullptr;
    AVPacket *packet = nullptr;
    SwsContext *scaler = nullptr;
    // Packed RGB24: 176 * 120 * 3 = 63,360 bytes.
    std::vector<uint8_t> tile = std::vector<uint8_t>(kTileWidth * kTileHeight * 3);

    Bare()
    {
        const AVCodec *c = avcodec_find_decoder(AV_CODEC_ID_H264);
        context = avcodec_alloc_context3(c);
        // Asks the decoder to hand out pictures without holding them back, because decode()
        // expects one picture for each packet.
        context->flags |= AV_CODEC_FLAG_LOW_DELAY;
        avcodec_open2(context, c, nullptr);
        picture = av_frame_alloc();
        packet = av_packet_alloc();
    }
    ~Bare()
    {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&picture);
        avcodec_free_context(&context);
    }
    bool decode(const QByteArray &bytes)
    {
        // av_new_packet allocates the padding that libavcodec requires past the end of the data,
        // which a plain QByteArray does not promise.
        av_new_packet(packet, int(bytes.size()));
        std::memcpy(packet->data, bytes.constData(), size_t(bytes.size()));
        const int sent = avcodec_send_packet(context, packet);
        // The decoder has its own reference to the data by now, so the packet can be emptied here,
        // before the result is checked, and no return path leaks it.
        av_packet_unref(packet);
        if (sent < 0 || avcodec_receive_frame(context, picture) < 0)
            return false;
        // Built from the first decoded picture, whose size and pixel format are known only then,
        // and kept for all later ones, so the stream must not change either.
        if (!scaler)
            scaler = sws_getContext(picture->width, picture->height, AVPixelFormat(picture->format), kTileWidth,
                                    kTileHeight, AV_PIX_FMT_RGB24, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
        uint8_t *planes[4] = {};
        int strides[4] = {};
        // Alignment 1 means rows without padding: a stride of 176 * 3 = 528 bytes, which is what
        // the tile's size allows for.
        av_image_fill_arrays(planes, strides, tile.data(), AV_PIX_FMT_RGB24, kTileWidth, kTileHeight, 1);
        // sws_scale returns the number of rows written, so a complete tile gives 120.
        return sws_scale(scaler, picture->data, picture->linesize, 0, picture->height, planes, strides) == kTileHeight;
    }
};

void BM_Bare_16Channels(benchmark::State &state)
{
    const auto &f = frames();
    // Built at full size in place; growing the vector later would copy the raw pointers.
    std::vector<Bare> decoders(kChannels);
    size_t i = 0;
    for (auto _ : state) {
        for (Bare &d : decoders) {
            if (!d.decode(f[i].bytes))
                state.SkipWithError("decode failed");
        }
        i = (i + 1) % f.size();
    }
    state.SetItemsProcessed(state.iterations() * kChannels);
}

QString blockFile()
{
    static QTemporaryDir dir;
    // The file is written on the first call only. The folder is declared first because the
    // initializer uses it, and being static it keeps the file on disk for both file benchmarks
    // until the program exits.
    static const QString path = [] {
        playertest::Recording r;
        r.channels = kChannels;
        r.frames = kFrames;
        r.gop = kGop;
        r.audio = true;
        return playertest::WriteRecording(dir.path(), r);
    }();
    if (path.isEmpty()) {
        std::fprintf(stderr, "cannot write the block file\n");
        std::exit(1);
    }
    return path;
}

void BM_ForwardWalk(benchmark::State &state)
{
    const QString path = blockFile();
    const qint64 size = QFileInfo(path).size();
    qint64 bytes = 0, records = 0;
    for (auto _ : state) {
        // A new reader for each pass starts at the beginning of the file, so opening it is part of
        // the measured time.
        BackupFileReader reader;
        QFile *f = reader.Open(path);
        if (!f) {
            // The refusal's number in BackupFileReader::Refusal.
            state.SkipWithError((std::string("the reader refused the block file (refusal ")
                                 + std::to_string(int(reader.LastRefusal())) + "): nothing was walked").c_str());
            return;
        }
        while (reader.ReadNextRecord(f))
            ++records;
        // Counts the whole file for each walk, whatever the reader skipped, so that the rate
        // compares directly with BM_PlainRead.
        bytes += size;
    }
    state.SetBytesProcessed(bytes);
    // The records of one walk: none means the walk read nothing of the file, however fast it was.
    BenchRun::mainFigure(state, "records_walked", double(records) / double(state.iterations()));
}

void BM_PlainRead(benchmark::State &state)
{
    const QString path = blockFile();
    std::vector<char> buffer(64 * 1024);
    qint64 bytes = 0;
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        qint64 n;
        // read() gives 0 at the end of the file and -1 on an error; both end the pass.
        while ((n = f.read(buffer.data(), qint64(buffer.size()))) > 0)
            bytes += n;
    }
    state.SetBytesProcessed(bytes);
}

} // namespace

BENCHMARK(BM_PlayerCodec_16Channels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare_16Channels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForwardWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
