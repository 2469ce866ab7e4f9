// A Velmar backup of 4 channels x 10 recorded minutes from the recorder simulator on loopback.
// Reports seconds of recording taken per wall second ("recorded_s_per_s") and the pictures per wall second that
// arrived ("pictures_per_s"): the simulator sends a backup as fast as the link takes it, so this is also its rate.
#include "bench/tools/BenchRun.h"
#include "client/net/TextField.h"
#include "client/net/velmar/QClientSocketVelmar.h"
#include "client/net/velmar/VelmarPlayback.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

void BM_VelmarBackup4Channels10Minutes(benchmark::State& state)
{
    TestLoop::ensureApp();
    constexpr int kFps = 10;
    constexpr int kRangeSeconds = 600;
    RecSimProcess sim;
    if (!sim.start({"--channels", "4", "--fps", QString::number(kFps), "--size", "352x240", "--recorded-hours", "1",
                    "--motion-period", "0"}, "bench")) {
        state.SkipWithError("the recorder simulator did not start");
        return;
    }
    for (auto _ : state) {
        QClientSocketVelmar client;
        bool loggedIn = false, ended = false;
        std::atomic<int> pictures {0};
        QObject::connect(&client, &QClientSocket::sig_VodLogInInfoEvent, &client,
                         [&](unsigned short, const SYSTEMINFO_HEADER*) { loggedIn = true; });
        QObject::connect(&client, &QClientSocket::sig_VodDisconnectedEvent, &client, [&](unsigned short) { ended = true; });
        QObject::connect(&client, &QClientSocket::sig_VodReceiveNotifyVideo, &client, [&](unsigned short) {
            STREAM_FRAME_HEADER h;
            if (client.ReadVodVideoFrame(0, &h))
                ++pictures;
        }, Qt::DirectConnection);
        client.StartWorker(); // as the client manager starts it for a window
        DEVICEINFO d;
        TextField::Set(d.szAddress, sizeof d.szAddress, QStringLiteral("127.0.0.1"));
        d.wLivePort = sim.port();
        TextField::Set(d.szUser, sizeof d.szUser, QStringLiteral("admin"));
        TextField::Set(d.szPassword, sizeof d.szPassword, QStringLiteral("bench"));
        client.ConnectToServerVod(&d, TIMESTRUCT {}, TIMESTRUCT {}, true);
        if (!TestLoop::waitFor([&] { return loggedIn; })) {
            state.SkipWithError("no playback login");
            return;
        }
        const quint32 from = quint32(QDateTime::currentSecsSinceEpoch() - 3000);
        QElapsedTimer wall;
        wall.start();
        client.RequestVodBackup(VelmarPlayback::fromSeconds(from), VelmarPlayback::fromSeconds(from + kRangeSeconds),
                                0xF, false);
        if (!TestLoop::waitFor([&] { return ended; }, 600000)) {
            state.SkipWithError("the backup did not end");
            return;
        }
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        state.counters["recorded_s_per_s"] = kRangeSeconds / seconds;
        state.counters["pictures_per_s"] = pictures.load() / seconds;
        BenchRun::mainFigure(state, "pictures", pictures.load());
    }
}

}

BENCHMARK(BM_VelmarBackup4Channels10Minutes)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
