// One Focus client receiving 16 channels of H.264 at 4 Mbit/s each from the recorder simulator. Reports the CPU
// the receiving process spends per Mbit/s, the same as a ratio to a plain socket read of as many bytes (socat
// sends them from another process), and the CPU of the client's two threads while logged in with nothing wanted.
// The plain read is timed alone, on its thread's clock, once the live connection is closed and the simulator gone.
// What it holds to: the receiving itself, the GUI thread's socket reads, reassembly and ring stores
// ("receive_ratio_to_plain_read"), is 2.2 to 3.5 times the plain read at load averages of 4 to 12 and 1.6 to 5.1 at 15
// to 36, so the aim of 1.3 is not met. A profile of that thread (perf, DWARF call graphs) tells where the time goes: a
// third or more is the event loop around each of the 90 to 150 wake-ups a second (glib's poll over the thread's
// descriptors, its check and dispatch, the socket notifier and the signals); a sixth is the copy from Qt's socket
// buffer into the ring, which walks 2 MiB where the plain read fills one 64 KiB buffer that stays in the cache; a sixth
// is TCP's own work that the reads set off on this thread (acknowledgements and the loopback delivery they start); a
// tenth to a sixth is the kernel's copy into Qt's buffer, which the plain read makes as well; a tenth is reading the
// packets' heads and opening and committing the ring entries. Coming near 1.3 would take reading the socket straight
// into the ring and waking less often, a change to the receive path that a gauge does not make. The whole process
// ("cpu_ratio_to_plain_read", 5.6 to 8.3, 3.5 to 7.8 on the busy machine) is mostly the client's pacing: its thread
// hands out at most one notification per camera per 30 ms slot, sleeping 1 ms between rounds, and its audio thread
// polls its ring; a profile shows their wake-ups (context switches, not work on the bytes) make most of the client's
// CPU. That pacing spreads the window's decoding over the second, so it stays, and the whole-process ratio is reported
// only.
#include "bench/tools/BenchRun.h"
#include "client/net/focus/QClientSocketFocus.h"
#include "tests/client/net/TestDevice.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QEventLoop>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <ctime>

namespace {

double cpuSeconds(clockid_t clock)
{
    timespec ts {};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double processCpuSeconds()
{
    return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

// Runs the event loop for a while without spinning, so the figures are the client's own.
void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// CPU seconds the calling thread spends reading `bytes` bytes from a loopback socket, and nothing else.
double plainReadCpu(qint64 bytes)
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    QProcess sender;
    sender.start("sh", {"-c", QStringLiteral("head -c %1 /dev/zero | socat -u - TCP:127.0.0.1:%2")
                                  .arg(bytes).arg(server.serverPort())});
    if (!server.waitForNewConnection(60000))
        return 0;
    QTcpSocket* socket = server.nextPendingConnection();
    qint64 got = 0;
    QByteArray buffer(64 * 1024, '\0');
    const double cpu0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    while (got < bytes && socket->state() == QAbstractSocket::ConnectedState) {
        if (socket->bytesAvailable() == 0 && !socket->waitForReadyRead(60000))
            break;
        got += socket->read(buffer.data(), buffer.size());
    }
    const double cpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu0;
    sender.waitForFinished(60000);
    return got == bytes ? cpu : 0;
}

void BM_Focus16ChannelsAt4Mbit(benchmark::State& state)
{
    TestLoop::ensureApp();
    const int seconds = qEnvironmentVariableIntValue("TESSAR_BENCH_SECONDS") > 0
        ? qEnvironmentVariableIntValue("TESSAR_BENCH_SECONDS") : 3;
    RecSimProcess sim;
    if (!sim.start({"--profile", "focus", "--channels", "16", "--loop", "--noise", "--bitrate", "4000", "--fps", "30",
                    "--motion-period", "0"}, "bench")) {
        state.SkipWithError("the recorder simulator did not start");
        return;
    }
    QClientSocketFocus client;
    bool loggedIn = false;
    std::atomic<qint64> bytes {0};
    std::atomic<bool> collect {false};
    std::atomic<int> frames {0};
    QObject::connect(&client, &QClientSocket::sig_LiveLogInInfoEvent, &client,
                     [&](unsigned short, const SYSTEMINFO_HEADER*) { loggedIn = true; });
    QObject::connect(&client, &QClientSocket::sig_LiveReceiveNotifyVideo, &client, [&](unsigned short) {
        STREAM_FRAME_HEADER h;
        if (!client.ReadLiveVideoFrame(0, &h))
            return;
        ++frames;
        if (collect.load(std::memory_order_relaxed))
            bytes += h.dwDataSize;
    }, Qt::DirectConnection);
    client.StartWorker(); // its threads hand the frames out, as the client manager starts them for a window
    const DEVICEINFO d = TestDevice(0, 5, sim.port(), QStringLiteral("admin"), QStringLiteral("bench"));
    client.ConnectToServerLive(&d);
    if (!TestLoop::waitFor([&] { return loggedIn; }, 120000)) {
        state.SkipWithError("no login");
        return;
    }

    for (auto _ : state) {
        // Logged in, nothing wanted: what the client thread and the audio thread cost while they wait.
        double cpu0 = processCpuSeconds();
        pause(seconds * 1000);
        state.counters["idle_cpu_pct"] = 100.0 * (processCpuSeconds() - cpu0) / seconds;

        client.RequestLiveVideo(0, 0xFFFF);
        // The simulator encodes a second of every channel before it sends, which takes a loaded machine much
        // longer: the measuring starts once that second has come.
        if (!TestLoop::waitFor([&] { return frames.load() >= 16 * 30; }, 120000)) {
            state.SkipWithError("the pictures asked for did not come");
            break;
        }
        collect = true;
        cpu0 = processCpuSeconds();
        const double receive0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        pause(seconds * 1000);
        const double cpu = processCpuSeconds() - cpu0;
        const double receive = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - receive0;
        collect = false;
        pause(50);

        const double mbitPerSecond = double(bytes.load()) * 8 / 1e6 / seconds;
        BenchRun::mainFigure(state, "Mbit_per_s", mbitPerSecond);
        state.counters["cpu_pct_per_Mbit_s"] = mbitPerSecond > 0 ? 100.0 * cpu / seconds / mbitPerSecond : 0;
        // Nothing else runs while the plain read is timed.
        client.DisconnectToServerLive();
        TestLoop::waitFor([&] { return !client.IsLiveConnected(); }, 2000);
        sim.kill();
        // A read of a few milliseconds is timed coarsely on a loaded machine: the middle one of three is taken.
        std::array<double, 3> plains {};
        for (double& p : plains)
            p = plainReadCpu(bytes.load());
        std::sort(plains.begin(), plains.end());
        if (const double plain = plains[0] > 0 ? plains[1] : 0; plain > 0) {
            state.counters["cpu_ratio_to_plain_read"] = cpu / plain;
            state.counters["receive_ratio_to_plain_read"] = receive / plain;
        }
    }
}

}

BENCHMARK(BM_Focus16ChannelsAt4Mbit)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
