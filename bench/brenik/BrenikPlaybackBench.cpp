// One Brenik client playing 8 and 16 channels at 30 pictures a second from the recorder simulator, read as the search
// window reads them: one frame per notification. Reports how far from its due time each frame was handed out (p50
// and p99 in milliseconds; the due time is the frame's recorded time mapped onto the wall clock from the first
// frame on) and the played rate as a ratio to the recorded rate (1 is real time).
#include "bench/tools/BenchRun.h"
#include "client/net/brenik/QClientSocketBrenik.h"
#include "tests/client/net/TestDevice.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

void BM_BrenikNormalSpeed(benchmark::State& state)
{
    TestLoop::ensureApp();
    const QString channels = QString::number(state.range(0));
    const QString fps = QString::number(state.range(1));
    for (auto _ : state) {
        RecSimProcess sim;
        if (!sim.start({"--profile", "brenik", "--channels", channels, "--fps", fps, "--size", "352x240",
                        "--recorded-hours", "2"}, "4321")) {
            state.SkipWithError("the recorder simulator did not start");
            return;
        }
        QClientSocketBrenik client;
        int logins = 0, hours = 0;
        QElapsedTimer wall;
        qint64 firstMs = -1, firstWall = 0, lastMs = 0, lastWall = 0;
        std::vector<double> errors;
        QObject::connect(&client, &QClientSocket::sig_VodLogInInfoEvent, &client,
                         [&](unsigned short, const SYSTEMINFO_HEADER*) { ++logins; });
        QObject::connect(&client, &QClientSocket::sig_VodReceiveNotifyRecHours, &client,
                         [&](unsigned short, int, int, int) { ++hours; });
        QObject::connect(&client, &QClientSocket::sig_VodReceiveNotifyVideo, &client, [&](unsigned short) {
            STREAM_FRAME_HEADER h;
            if (!client.ReadVodVideoFrame(0, &h))
                return;
            const qint64 ms = qint64(h.dwSeconds) * 1000 + h.wMilliseconds;
            if (firstMs < 0) {
                firstMs = ms;
                firstWall = wall.elapsed();
                return;
            }
            lastMs = std::max(lastMs, ms);
            lastWall = wall.elapsed();
            errors.push_back(double((lastWall - firstWall) - (ms - firstMs)));
        }, Qt::QueuedConnection);
        client.StartWorker(); // its thread hands the frames out, as the client manager starts it for a window
        const DEVICEINFO d = TestDevice(1, 2, sim.port(), QStringLiteral("ADMIN"), QStringLiteral("4321"));
        client.ConnectToServerVod(&d, {}, {}, false);
        if (!TestLoop::waitFor([&] { return logins == 1; })) {
            state.SkipWithError("no login");
            return;
        }
        const QDateTime from = QDateTime::currentDateTime().addSecs(-1800);
        client.RequestVodRecHours(ToTimeStruct(from));
        TestLoop::waitFor([&] { return hours == 1; });
        wall.start();
        client.RequestVodPlayTime(ToTimeStruct(from));
        TestLoop::waitFor([] { return false; }, 6000);
        client.DisconnectToServerVod();
        if (errors.size() < 10) {
            state.SkipWithError("too few frames");
            return;
        }
        std::sort(errors.begin(), errors.end());
        BenchRun::mainFigure(state, "frames", double(errors.size()));
        state.counters["due_error_p50_ms"] = errors[errors.size() / 2];
        state.counters["due_error_p99_ms"] = errors[errors.size() * 99 / 100];
        state.counters["played_to_recorded"] = double(lastMs - firstMs) / double(std::max<qint64>(1, lastWall - firstWall));
    }
}

}

BENCHMARK(BM_BrenikNormalSpeed)
    ->Args({8, 30})
    ->Args({16, 30})
    ->ArgNames({"channels", "fps"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
