// One Velmar client receiving 16 channels of D1 H.264 at 4 Mbit/s each from the recorder simulator.
// Reports the CPU the receiving process spends per Mbit/s, and the latency from the recorder
// sending a frame to the window's notification handler reading it (p50 / p99).
#include "bench/tools/BenchRun.h"
#include "client/net/TextField.h"
#include "client/net/velmar/QClientSocketVelmar.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

double processCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void BM_Velmar16ChannelsAt4Mbit(benchmark::State& state)
{
    TestLoop::ensureApp();
    const int seconds = qEnvironmentVariableIntValue("TESSAR_BENCH_SECONDS") > 0
        ? qEnvironmentVariableIntValue("TESSAR_BENCH_SECONDS") : 3;
    RecSimProcess sim;
    if (!sim.start({"--channels", "16", "--loop", "--noise", "--bitrate", "4000", "--fps", "30",
                    "--motion-period", "0"}, "bench")) {
        state.SkipWithError("the recorder simulator did not start");
        return;
    }
    QClientSocketVelmar client;
    bool loggedIn = false;
    std::atomic<qint64> bytes {0};
    std::vector<qint64> latency;
    latency.reserve(1 << 20);
    std::atomic<bool> collect {false};
    std::atomic<int> seen {0};

    QObject::connect(&client, &QClientSocket::sig_LiveLogInInfoEvent, &client,
                     [&](unsigned short, const SYSTEMINFO_HEADER*) { loggedIn = true; });
    QObject::connect(&client, &QClientSocket::sig_LiveReceiveNotifyVideo, &client, [&](unsigned short) {
        STREAM_FRAME_HEADER h;
        if (!client.ReadLiveVideoFrame(0, &h))
            return;
        ++seen;
        if (!collect.load(std::memory_order_relaxed))
            return;
        bytes += h.dwDataSize;
        if (latency.size() < latency.capacity())
            latency.push_back(QDateTime::currentMSecsSinceEpoch() - (qint64(h.dwSeconds) * 1000 + h.wMilliseconds));
    }, Qt::DirectConnection);
    client.StartWorker(); // its thread hands the frames out, as the client manager starts it for a window

    DEVICEINFO d;
    TextField::Set(d.szAddress, sizeof d.szAddress, QStringLiteral("127.0.0.1"));
    d.wLivePort = sim.port();
    TextField::Set(d.szUser, sizeof d.szUser, QStringLiteral("admin"));
    TextField::Set(d.szPassword, sizeof d.szPassword, QStringLiteral("bench"));
    client.ConnectToServerLive(&d);
    if (!TestLoop::waitFor([&] { return loggedIn; })) {
        state.SkipWithError("no login");
        return;
    }
    client.RequestLiveVideo(0, 0xFFFF);
    // The simulator first encodes one second of every channel; measure once all 16 flow at full rate.
    constexpr int kFullRate = 16 * 30;
    for (int second = 0; second < 30; ++second) {
        seen = 0;
        TestLoop::waitFor([] { return false; }, 1000);
        if (seen.load() >= kFullRate * 9 / 10)
            break;
    }

    for (auto _ : state) {
        collect = true;
        const double cpu0 = processCpuSeconds();
        TestLoop::waitFor([] { return false; }, seconds * 1000);
        const double cpu = processCpuSeconds() - cpu0;
        collect = false;
        TestLoop::waitFor([] { return false; }, 50); // the worker sees the flag before the figures are read

        const double mbitPerSecond = double(bytes.load()) * 8 / 1e6 / seconds;
        BenchRun::mainFigure(state, "Mbit_per_s", mbitPerSecond);
        state.counters["cpu_pct"] = 100.0 * cpu / seconds;
        state.counters["cpu_pct_per_Mbit_s"] = mbitPerSecond > 0 ? 100.0 * cpu / seconds / mbitPerSecond : 0;
        state.counters["frames_per_s"] = double(latency.size()) / seconds;
        std::sort(latency.begin(), latency.end());
        if (!latency.empty()) {
            state.counters["notify_p50_ms"] = double(latency[latency.size() / 2]);
            state.counters["notify_p99_ms"] = double(latency[latency.size() * 99 / 100]);
        }
    }
    client.DisconnectToServerLive();
    TestLoop::waitFor([&] { return !client.IsLiveConnected(); }, 2000);
}

}

BENCHMARK(BM_Velmar16ChannelsAt4Mbit)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
