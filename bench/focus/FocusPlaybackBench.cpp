// A Focus client against the recorder simulator: 16 channels played forward at x32, read as the search window
// reads them (one frame per notification on the GUI thread), and a backup of 4 channels read as the backup
// window reads it (on the client's own threads). Reports the lowest and highest fill of each channel's ring while
// playing, the frames handed out per second, and the backup's speed in seconds of recording per wall second.
#include "bench/tools/BenchRun.h"
#include "client/net/focus/QClientSocketFocus.h"
#include "tests/client/net/TestDevice.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <string>

namespace {

// Two benchmarks, each with its own simulator and client, time playback and backup over the Vod
// connection. Both go through loggedIn first, so the login and the minute table are there before
// anything else is requested; then they connect their handlers, start the client's threads and
// send their requests. In playback the handlers are queued to this thread, so frames are counted
// only while TestLoop::waitFor runs the event loop. In the backup the frame handlers run directly
// on the notifying thread, and their counts are therefore atomic. A step that fails ends the
// benchmark with SkipWithError.
constexpr int kPlaySeconds = 6;

// Splits the date and time as they stand, with no change of time zone, and drops the milliseconds:
// 14:37:20.750 becomes 14, 37 and 20.
TIMESTRUCT timeOf(const QDateTime& at)
{
    TIMESTRUCT t;
    t.wYear = quint16(at.date().year());
    t.btMonth = quint8(at.date().month());
    t.btDay = quint8(at.date().day());
    t.btHour = quint8(at.time().hour());
    t.btMinute = quint8(at.time().minute());
    t.btSecond = quint8(at.time().second());
    return t;
}

// Logs the client in on the playback connection and loads the minute table of `from`'s day.
bool loggedIn(QClientSocketFocus& client, quint16 port, const QDateTime& from)
{
    int logins = 0, hours = 0;
    QObject::connect(&client, &QClientSocket::sig_VodLogInInfoEvent, &client,
                     [&](unsigned short, const SYSTEMINFO_HEADER*) { ++logins; });
    QObject::connect(&client, &QClientSocket::sig_VodReceiveNotifyRecHours, &client,
                     [&](unsigned short, int, int, int) { ++hours; });
    const DEVICEINFO d = TestDevice(1, 5, port, QStringLiteral("admin"), QStringLiteral("s3cret"));
    client.ConnectToServerVod(&d, {}, {}, false);
    // The login has to be seen before the minute table is requested; if it does not come in time,
    // nothing more is sent.
    if (!TestLoop::waitFor([&] { return logins == 1; }))
        return false;
    TIMESTRUCT day = timeOf(from);
    // The table is requested for the whole day, from 00:00:00. In a playback run at 00:40 the
    // start lies 90 minutes back, at 23:10, so it is the day before that is loaded.
    day.btHour = day.btMinute = day.btSecond = 0;
    client.RequestVodRecHours(day);
    return TestLoop::waitFor([&] { return hours == 1; });
}

void BM_Focus16ChannelsForwardX32(benchmark::State& state)
{
    TestLoop::ensureApp();
    for (auto _ : state) {
        RecSimProcess sim;
        if (!sim.start({"--profile", "focus", "--channels", "16", "--fps", "10", "--size", "176x144",
                        "--recorded-hours", "2", "--file-minutes", "5"}, "s3cret")) {
            state.SkipWithError("the recorder simulator did not start");
            return;
        }
        QClientSocketFocus client;
        // 5400 s is 90 minutes back. At x32 the seven seconds of running below pass over about 224
        // s of recording, so the playback stays far from the present.
        const QDateTime from = QDateTime::currentDateTime().addSecs(-5400);
        if (!loggedIn(client, sim.port(), from)) {
            state.SkipWithError("no login or minute table");
            return;
        }
        int frames = 0;
        // Queued, so the handler runs on the thread the client object lives in, and a plain int is
        // enough for the count. A notification whose read returns nothing is not counted.
        QObject::connect(&client, &QClientSocket::sig_VodReceiveNotifyVideo, &client, [&](unsigned short) {
            STREAM_FRAME_HEADER h;
            if (client.ReadVodVideoFrame(0, &h))
                ++frames;
        }, Qt::QueuedConnection);
        client.StartWorker(); // its threads hand the frames out, as the client manager starts them for a window
        const FocusPlayControl& play = client.VodForTest().play();
        // One bit for each of the 16 channels; the backup below uses 0xF for its four.
        client.RequestVodChannel(false, 0xFFFF);
        client.RequestVodPlayTime(timeOf(from));
        client.RequestVodPlayControl(6);
        if (!TestLoop::waitFor([&] { return play.state() == 6; })) {
            state.SkipWithError("no playback");
            return;
        }
        // x2 without a request, the fast stream at x4, then x8, x16 and x32.
        client.RequestVodPlayControl(7);
        client.RequestVodPlayControl(7);
        // The result is not looked at here: the speed check after the next three requests decides
        // whether the run goes on.
        TestLoop::waitFor([&] { return play.state() == 7; });
        for (int i = 0; i < 3; ++i)
            client.RequestVodPlayControl(7);
        if (play.speed() != 2) {
            state.SkipWithError("not at x32");
            return;
        }
        // Only highest is zeroed by its braces. lowest starts at INT_MAX so that the first sample
        // replaces it; starting at 0 it would stay there.
        std::array<int, 16> lowest, highest {};
        lowest.fill(INT_MAX);
        QTimer sample;
        QObject::connect(&sample, &QTimer::timeout, &client, [&] {
            for (int c = 0; c < 16; ++c) {
                const int fill = client.VodForTest().pendingVideo(c);
                lowest[size_t(c)] = std::min(lowest[size_t(c)], fill);
                highest[size_t(c)] = std::max(highest[size_t(c)], fill);
            }
        });
        // The condition is never true, so this waits the full second while the event loop keeps
        // handing out frames. The count is reset afterwards, which leaves the start-up out of the
        // rate.
        TestLoop::waitFor([] { return false; }, 1000); // the fast streams start
        frames = 0;
        QElapsedTimer wall;
        wall.start();
        // One sample every 50 ms gives at most about 120 per channel in six seconds, so a dip
        // between two samples does not show.
        sample.start(50);
        TestLoop::waitFor([] { return false; }, kPlaySeconds * 1000);
        sample.stop();
        // Divides by the measured time, as the wait may overrun: 1800 frames in 6000 ms are 300
        // per second.
        BenchRun::mainFigure(state, "frames_per_s", frames * 1000.0 / double(wall.elapsed()));
        for (int c = 0; c < 16; ++c) {
            // The counters are kept sorted by name; without the padding ch10 would come before
            // ch2.
            const std::string ch = (c < 10 ? "ch0" : "ch") + std::to_string(c);
            state.counters[ch + "_low_kib"] = lowest[size_t(c)] / 1024.0;
            state.counters[ch + "_high_kib"] = highest[size_t(c)] / 1024.0;
        }
        client.RequestVodPlayControl(1);
        client.DisconnectToServerVod();
    }
}

void BM_FocusBackup4Channels(benchmark::State& state)
{
    TestLoop::ensureApp();
    constexpr int kRangeSeconds = 30;
    for (auto _ : state) {
        RecSimProcess sim;
        if (!sim.start({"--profile", "focus", "--channels", "4", "--fps", "10", "--size", "352x240",
                        "--recorded-hours", "1", "--file-minutes", "1", "--audio-channels", "4"}, "s3cret")) {
            state.SkipWithError("the recorder simulator did not start");
            return;
        }
        QClientSocketFocus client;
        const QDateTime from = QDateTime::currentDateTime().addSecs(-1800);
        if (!loggedIn(client, sim.port(), from)) {
            state.SkipWithError("no login or minute table");
            return;
        }
        std::atomic<int> video {0}, audio {0};
        std::atomic<qint64> newest {0};
        // The backup window's handlers run where the client notifies them.
        QObject::connect(&client, &QClientSocket::sig_VodReceiveNotifyVideo, &client, [&](unsigned short) {
            STREAM_FRAME_HEADER h;
            if (client.ReadVodVideoFrame(0, &h)) {
                ++video;
                newest = qint64(h.dwSeconds);
            }
        }, Qt::DirectConnection);
        QObject::connect(&client, &QClientSocket::sig_VodReceiveNotifyAudio, &client, [&](unsigned short) {
            STREAM_FRAME_HEADER h;
            if (client.ReadVodAudioFrame(0, &h))
                ++audio;
        }, Qt::DirectConnection);
        // A plain bool will do, unlike the counts above: this connection has the default type, so
        // the handler runs on the client object's thread, the one that waits for it.
        bool done = false;
        QObject::connect(&client, &QClientSocket::sig_VodDisconnectedEvent, &client, [&](unsigned short) { done = true; });
        client.StartWorker();
        QElapsedTimer wall;
        // The clock starts before the request, so the speed includes the time the backup takes to
        // get going.
        wall.start();
        client.RequestVodBackup(timeOf(from), timeOf(from.addSecs(kRangeSeconds)), 0xF, true);
        // The disconnect event marks the end of the backup.
        if (!TestLoop::waitFor([&] { return done; }, 120000)) {
            state.SkipWithError("the backup did not end");
            return;
        }
        // 30 s of recording fetched in 1500 ms gives 20.
        state.counters["recorded_s_per_wall_s"] = kRangeSeconds * 1000.0 / double(wall.elapsed());
        BenchRun::mainFigure(state, "video_frames", video.load());
        state.counters["audio_frames"] = audio.load();
    }
}

}

// One iteration, as each sets its own length by waiting. Real time is used because the work is
// done largely on other threads and in the simulator's process.
BENCHMARK(BM_Focus16ChannelsForwardX32)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FocusBackup4Channels)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
