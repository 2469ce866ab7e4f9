// Sixteen channels of CIF H.264 at 30 fps on a 4x4 page, driven by the GUI event loop the way playback is: a 30 fps
// timer brings one frame per channel, each is decoded and scaled into its tile's RGB32 rows and the page is
// painted. The frames are made by ffmpeg (not received from the simulator) so that the network stays out of it.
// Reported: event-loop latency p50/p99 ("loop_p50_ms", "loop_p99_ms": how late a call posted every 2 ms runs
// while the page plays), process CPU per frame for decode+scale+paint, the
// probe included ("cpu_ms_per_frame"), and bare libavcodec +
// swscale over the same frames at the same tile size in the same run ("ffmpeg_cpu_ms_per_frame", and the ratio),
// and the time of painting the page as a ratio to decoding its frames ("paint_to_decode").
// What it holds to: decoding and scaling make the same libavcodec and swscale calls as bare FFmpeg, one copy of the
// frame into its packet and no other; a profile finds them within 1.1 to 1.2 of bare (the difference inside
// libavcodec, the caches shared with painting). The rest of "ratio_to_ffmpeg" (1.3 to 2.3 on a busy machine) is
// the page itself: each picture copied into its tile's store, the changed tiles, their texts and the grid drawn
// into the page's picture, and the 1280x960 picture drawn onto the target, plus the probe's 500 calls a second. A
// CIF frame decodes in under half a millisecond, so painting the whole page every tick is a large share; the aim
// of 1.3 is for decoding and scaling, and "paint_to_decode" reports the page beside it.
#include "bench/tools/BenchRun.h"
#include "bench/tools/BareChannel.h"
#include "client/media/QCodecMgr.h"
#include "client/media/VideoCodecType.h"
#include "client/screen/ScreenModel.h"
#include "client/screen/ScreenRenderer.h"
#include "tests/client/media/MediaFixtures.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kChannels = 16;
constexpr int kWidth = 352;
constexpr int kHeight = 240;
constexpr int kLayout4x4 = 3;
constexpr int kTicks = 30; // one second of 30 fps

const std::vector<VideoFrame> &Stream()
{
    static const std::vector<VideoFrame> frames = [] {
        QTemporaryDir dir;
        const QString file = dir.filePath("cif.h264");
        const bool made = RunFfmpeg({"-f", "lavfi", "-i", QString("testsrc2=size=%1x%2:rate=30").arg(kWidth).arg(kHeight),
                                     "-frames:v", "60", "-c:v", "libx264", "-preset", "veryfast", "-bf", "0", "-g", "30",
                                     "-b:v", "512k", "-x264-params", "aud=1", "-f", "h264", file});
        return made ? SplitH264(ReadFileBytes(file)) : std::vector<VideoFrame> {};
    }();
    return frames;
}

double CpuSeconds()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void BM_PlaybackWall16Cif(benchmark::State &state)
{
    int argc = 1;
    char name[] = "bench";
    char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    const auto &frames = Stream();
    if (frames.empty()) {
        state.SkipWithError("ffmpeg could not make the CIF stream");
        return;
    }
    for (auto _ : state) {
        QCodecMgr codecs(1920, 1080);
        codecs.Initialize(64, 2);
        ScreenModel model;
        ScreenRenderer renderer(model, "/nonexistent/");
        QImage page(1280, 960, QImage::Format_RGB32);
        ScreenTabDescription tab;
        tab.layout = kLayout4x4;
        model.InitializeScreen("wall", tab, kWidth, kHeight);
        {
            QPainter p(&page);
            renderer.Paint(p, page.size());
        }
        const QSize tile = model.GetTileRect(0).size();
        std::vector<quint32> picture(size_t(tile.width()) * size_t(tile.height() + 5));

        QElapsedTimer clock;
        clock.start();
        std::vector<double> lateness;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe, &QTimer::timeout, &probe, [&] {
            const qint64 posted = clock.nsecsElapsed();
            QMetaObject::invokeMethod(&probe, [&, posted] {
                lateness.push_back(double(clock.nsecsElapsed() - posted) / 1e6);
            }, Qt::QueuedConnection);
        });
        int tick = 0;
        QEventLoop loop;
        QTimer player;
        player.setTimerType(Qt::PreciseTimer);
        qint64 decodeNs = 0, paintNs = 0;
        QObject::connect(&player, &QTimer::timeout, &player, [&] {
            const qint64 decodeStart = clock.nsecsElapsed();
            const VideoFrame &f = frames[size_t(tick) % frames.size()];
            for (int c = 0; c < kChannels; ++c) {
                quint16 w = kWidth, h = kHeight;
                if (codecs.DecodeVideo(c, 1, c, reinterpret_cast<const uchar *>(f.bytes.constData()), 0, &w, &h,
                                       int(f.bytes.size()), VIDEO_CODEC_H264, false,
                                       reinterpret_cast<uchar *>(picture.data()), tile.width(), tile.height(), f.key,
                                       false, true))
                    model.SetTileImage(kLayout4x4, c, ScreenModel::kImageRgb32, tile.width(), tile.height(), 0,
                                       reinterpret_cast<const uchar *>(picture.data()), w, h, 1767323045, 0, false);
            }
            const qint64 paintStart = clock.nsecsElapsed();
            {
                QPainter p(&page);
                renderer.Paint(p, page.size());
            }
            decodeNs += paintStart - decodeStart;
            paintNs += clock.nsecsElapsed() - paintStart;
            if (++tick == kTicks)
                loop.quit();
        });
        const double cpuBefore = CpuSeconds();
        probe.start(2);
        player.start(33);
        loop.exec();
        player.stop();
        probe.stop();
        const double wallCpu = (CpuSeconds() - cpuBefore) / (kTicks * kChannels);
        const double played = double(clock.nsecsElapsed()) / 1e9;

        std::vector<std::unique_ptr<BareChannel>> bare;
        for (int c = 0; c < kChannels; ++c)
            bare.push_back(std::make_unique<BareChannel>(tile.width(), tile.height()));
        const double bareBefore = CpuSeconds();
        for (int t = 0; t < kTicks; ++t)
            for (auto &b : bare)
                b->decode(frames[size_t(t) % frames.size()]);
        const double bareCpu = (CpuSeconds() - bareBefore) / (kTicks * kChannels);

        state.SetIterationTime(played);
        state.counters["loop_p50_ms"] = Percentile(lateness, 0.5);
        state.counters["loop_p99_ms"] = Percentile(lateness, 0.99);
        state.counters["cpu_ms_per_frame"] = wallCpu * 1e3;
        state.counters["ffmpeg_cpu_ms_per_frame"] = bareCpu * 1e3;
        BenchRun::mainFigure(state, "ratio_to_ffmpeg", bareCpu > 0 ? wallCpu / bareCpu : 0);
        state.counters["paint_to_decode"] = double(paintNs) / double(std::max<qint64>(1, decodeNs));
    }
}

}

BENCHMARK(BM_PlaybackWall16Cif)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
