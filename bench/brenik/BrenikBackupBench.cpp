// One Brenik client backing up 20 recorded seconds of 4 channels at 2 Mbit/s from the recorder simulator over
// loopback, read as the backup tab reads them (one frame per notification, on the client's own thread). Reports
// the seconds of recording fetched per wall second, from the request to the last frame of the range read.
#include "bench/tools/BenchRun.h"
#include "client/net/brenik/QClientSocketBrenik.h"
#include "tests/client/net/TestDevice.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

constexpr int kChannels = 4;
constexpr int kFps = 25;
constexpr int kSeconds = 20;
// 20 s x 25 fps x 4 channels = 2000 frames; reading the last of them stops the clock.
constexpr int kFrames = kSeconds * kFps * kChannels;

void BM_BrenikBackup4Channels2Mbit(benchmark::State& state)
{
    TestLoop::ensureApp();
    for (auto _ : state) {
        RecSimProcess sim;
        if (!sim.start({"--profile", "brenik", "--channels", QString::number(kChannels), "--fps", QString::number(kFps),
                        "--size", "352x240", "--bitrate", "2000", "--noise", "--recorded-hours", "1"},
                       "4321")) {
            state.SkipWithError("the recorder simulator did not start");
            return;
        }
        QClientSocketBrenik client;
        client.StartWorker(); // its thread hands the frames out, as the client manager starts it for a window
        QElapsedTimer wall;
        // Atomic because the video handler below runs on the emitting thread while this thread
        // reads them; -1 in doneMs means the last frame has not come.
        std::atomic<int> frames {0};
        std::atomic<qint64> bytes {0};
        std::atomic<qint64> doneMs {-1};
        int ended = 0;
        const QDateTime half = QDateTime::currentDateTime().addSecs(-1800);
        // Second 10 of a minute half an hour back keeps the range inside one minute: at 14:37:52
        // it starts at 14:07:10.
        const QDateTime start(half.date(), QTime(half.time().hour(), half.time().minute(), 10));
        // The end second belongs to the range, hence minus one: :10 to :29 is 20 seconds, which
        // kFrames relies on.
        const TIMESTRUCT from = ToTimeStruct(start), to = ToTimeStruct(start.addSecs(kSeconds - 1));
        QObject::connect(&client, &QClientSocket::sig_VodLogInInfoEvent, &client,
                         [&](unsigned short, const SYSTEMINFO_HEADER*) {
                             // Started before the request, so login is left out and the video
                             // handler finds the clock running.
                             wall.start();
                             client.RequestVodBackup(from, to, (1 << kChannels) - 1, false);
                         });
        QObject::connect(&client, &QClientSocket::sig_VodDisconnectedEvent, &client, [&](unsigned short) { ++ended; });
        // The direct connection reads each frame on the emitting thread, without a trip through
        // this thread's event loop. The count equals kFrames only once, so later frames cannot
        // move doneMs.
        QObject::connect(&client, &QClientSocket::sig_VodReceiveNotifyVideo, &client, [&](unsigned short) {
            STREAM_FRAME_HEADER h;
            if (client.ReadVodVideoFrame(0, &h)) {
                bytes += h.dwDataSize;
                if (++frames == kFrames)
                    doneMs = wall.elapsed();
            }
        }, Qt::DirectConnection);
        QString error;
        QObject::connect(&client, &QClientSocket::sig_VodSocketErrorEvent, &client,
                         [&](unsigned short, const QString& socketError, const QString& clientError) {
                             if (error.isEmpty())
                                 error = clientError.isEmpty() ? socketError : clientError;
                         });
        const DEVICEINFO d = TestDevice(1, 2, sim.port(), QStringLiteral("ADMIN"), QStringLiteral("4321"));
        client.ConnectToServerVod(&d, from, to, true);
        // A disconnect alone is not success: with fewer than kFrames read, doneMs is still -1 and
        // the run is reported as failed. The check also keeps zero out of the divisions below.
        if (!TestLoop::waitFor([&] { return ended > 0; }, 300000) || doneMs.load() <= 0) {
            const QString told = QStringLiteral("the backup did not complete: %1 of %2 frames read%3")
                                     .arg(frames.load())
                                     .arg(kFrames)
                                     .arg(error.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(error));
            state.SkipWithError(told.toStdString().c_str());
            return;
        }
        BenchRun::mainFigure(state, "frames", double(frames.load()));
        state.counters["recording_seconds_per_wall_second"] = kSeconds * 1000.0 / double(doneMs.load());
        state.counters["mbit_per_second"] = double(bytes.load()) * 8.0 / 1000.0 / double(doneMs.load());
    }
}

}

// Real time, because another thread and process do the work while this thread waits, which its CPU
// time would not show.
BENCHMARK(BM_BrenikBackup4Channels2Mbit)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
