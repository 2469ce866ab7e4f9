// One Brenik client playing 4 channels at normal speed from the recorder simulator, read as the search window
// reads them. Reports how far from its due time each frame was handed out (p50 and p99 in milliseconds): the
// due time is the frame's recorded time mapped onto the wall clock from the first frame on.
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

void BM_Brenik4ChannelsNormalSpeed(benchmark::State& state)
{
    TestLoop::ensureApp();
    for (auto _ : state) {
        RecSimProcess sim;
        if (!sim.start({"--profile", "brenik", "--channels", "4", "--fps", "15", "--size", "352x240",
                        "--recorded-hours", "2"}, "4321")) {
            state.SkipWithError("the recorder simulator did not start");
            return;
        }
        QClientSocketBrenik client;
        int logins = 0, hours = 0;
        QElapsedTimer wall;
        qint64 firstMs = -1, firstWall = 0;
        std::vector<double> errors;
        QObject::connect(&client, &QClientSocket::sig_VodLogInInfoEvent, &client,
                         [&](unsigned short, const SYSTEMINFO_HEADER*) { ++logins; });
        QObject::connect(&client, &QClientSocket::sig_VodReceiveNotifyRecHours, &client,
                         [&](unsigned short, int, int, int) { ++hours; });
        QObject::connect(&client, &QClientSocket::sig_VodReceiveNotifyVideo, &client, [&](unsigned short) {
            STREAM_FRAME_HEADER h;
            while (client.ReadVodVideoFrame(1, &h)) {
                const qint64 ms = qint64(h.dwSeconds) * 1000 + h.wMilliseconds;
                if (firstMs < 0) {
                    firstMs = ms;
                    firstWall = wall.elapsed();
                    continue;
                }
                errors.push_back(double((wall.elapsed() - firstWall) - (ms - firstMs)));
            }
        }, Qt::QueuedConnection);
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
        state.counters["frames"] = double(errors.size());
        state.counters["due_error_p50_ms"] = errors[errors.size() / 2];
        state.counters["due_error_p99_ms"] = errors[errors.size() * 99 / 100];
    }
}

}

BENCHMARK(BM_Brenik4ChannelsNormalSpeed)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
