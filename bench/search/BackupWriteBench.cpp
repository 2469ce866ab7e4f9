// Writing a remote backup to disk: 4 channels x 20 recorded seconds of CIF H.264 at 30 fps, received once from the
// recorder simulator over loopback at link speed and held in memory, then written by BackupRecorder into AVI files
// and into backup block files. Holding the frames keeps the network out of the figure, so it is the writer's own
// cost. Reports the writer's payload MB/s ("MB_per_s"), plain write() of the same payload bytes to one file in the
// same run ("write_MB_per_s") and their ratio ("ratio_to_write", 1.0 means as fast as write()).
// What it holds to: the AVI writer asks the file system for its free space once a second per channel, with one
// statvfs() (parsing the mount table for each question put AVI backups at 3.3 times write()). AVI backups and block
// backups both run at 1.8 to 2.0 times write() (a ratio of 0.51 to 0.55) at load averages of 4 to 8, and at 1.8 to 3.9
// times (0.26 to 0.56) at 15 to 36. A profile (perf, with DWARF call graphs) puts most of it in the kernel's page-cache
// writes of the frames: one pwritev() per chunk or record, as write() makes one write() per frame, copying the same
// bytes into four new files instead of one, costs 1.1 times the plain write() calls for both. The rest is the formats'
// own work. AVI: framing and the index entries (kept in a buffered side file), 0.6 of write(); the free-space questions
// (statvfs() and an existence check), a tenth; opening, finishing and closing the files, their headers and the index
// copied in at the end, a tenth. Blocks: the four-second picture hold, in which every picture waits in a copy of its
// own for the sound a recorder sends after it (the caller's bytes last only the call), 0.2 of write(), a quarter of it
// the copy itself and most of the rest allocating and freeing it; framing and the index entries, a quarter; opening,
// finishing and closing the blocks, a sixth. Closing costs nothing of note: a new file is no longer emptied after its
// creation, so ext4 has no data to write back at close().
#include "bench/tools/BenchRun.h"
#include "client/net/TextField.h"
#include "client/net/velmar/QClientSocketVelmar.h"
#include "client/net/velmar/VelmarPlayback.h"
#include "client/search/BackupPaths.h"
#include "client/search/BackupRecorder.h"
#include "tests/tools/EventLoop.h"
#include "tests/tools/RecSimProcess.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr int kChannels = 4;
constexpr quint32 kRangeSeconds = 20;

struct HeldFrame
{
    STREAM_FRAME_HEADER header;
    QByteArray bytes; // from the start of the frame record, so header.wDataOffset stays valid
};

struct HeldBackup
{
    std::vector<HeldFrame> frames;
    qint64 payloadBytes = 0;
    quint32 from = 0;
    QString error;
};

// One backup from the simulator, taken the first time a benchmark asks.
const HeldBackup &Backup()
{
    static const HeldBackup held = [] {
        HeldBackup b;
        TestLoop::ensureApp();
        RecSimProcess sim;
        if (!sim.start({"--channels", QString::number(kChannels), "--fps", "30", "--size", "352x240",
                        "--recorded-hours", "1", "--motion-period", "0"}, "bench")) {
            b.error = QStringLiteral("the recorder simulator did not start");
            return b;
        }
        QClientSocketVelmar client;
        bool loggedIn = false, ended = false;
        QObject::connect(&client, &QClientSocket::sig_VodLogInInfoEvent, &client,
                         [&](unsigned short, const SYSTEMINFO_HEADER *) { loggedIn = true; });
        QObject::connect(&client, &QClientSocket::sig_VodDisconnectedEvent, &client, [&](unsigned short) { ended = true; });
        QObject::connect(&client, &QClientSocket::sig_VodReceiveNotifyVideo, &client, [&](unsigned short) {
            STREAM_FRAME_HEADER h;
            if (const char *data = client.ReadVodVideoFrame(0, &h)) {
                b.frames.push_back({h, QByteArray(data, int(h.wDataOffset + h.dwDataSize))});
                b.payloadBytes += h.dwDataSize;
            }
        }, Qt::DirectConnection);
        DEVICEINFO d;
        TextField::Set(d.szAddress, sizeof d.szAddress, QStringLiteral("127.0.0.1"));
        d.wLivePort = sim.port();
        TextField::Set(d.szUser, sizeof d.szUser, QStringLiteral("admin"));
        TextField::Set(d.szPassword, sizeof d.szPassword, QStringLiteral("bench"));
        client.ConnectToServerVod(&d, TIMESTRUCT {}, TIMESTRUCT {}, true);
        if (!TestLoop::waitFor([&] { return loggedIn; })) {
            b.error = QStringLiteral("no playback login");
            return b;
        }
        // A whole minute within the recorded hour, so the range is recorded throughout.
        b.from = quint32(QDateTime::currentSecsSinceEpoch() - 3000) / 60 * 60;
        client.RequestVodBackup(VelmarPlayback::fromSeconds(b.from), VelmarPlayback::fromSeconds(b.from + kRangeSeconds - 1),
                                (1 << kChannels) - 1, false);
        if (!TestLoop::waitFor([&] { return ended; }, 60000))
            b.error = QStringLiteral("the backup did not end (%1 frames)").arg(b.frames.size());
        else if (b.frames.empty())
            b.error = QStringLiteral("the backup brought no frames");
        return b;
    }();
    return held;
}

// Seconds plain write() takes for the payload of every frame, into one file in the folder.
double PlainWriteSeconds(const HeldBackup &b, const QString &folder)
{
    const QByteArray path = QDir(folder).filePath(QStringLiteral("plain.bin")).toLocal8Bit();
    QElapsedTimer t;
    t.start();
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return -1;
    for (const HeldFrame &f : b.frames) {
        const char *p = f.bytes.constData() + f.header.wDataOffset;
        size_t left = f.header.dwDataSize;
        while (left > 0) {
            const ssize_t n = ::write(fd, p, left);
            if (n <= 0) {
                ::close(fd);
                return -1;
            }
            p += n;
            left -= size_t(n);
        }
    }
    ::close(fd);
    return double(t.nsecsElapsed()) / 1e9;
}

void BM_BackupWrite(benchmark::State &state)
{
    const bool avi = state.range(0) == 0;
    const HeldBackup &b = Backup();
    if (!b.error.isEmpty()) {
        state.SkipWithError(b.error.toStdString().c_str());
        return;
    }
    double recorderSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        BackupRecorder::Setup s;
        s.channelMask = (1u << kChannels) - 1;
        s.rangeSeconds = kRangeSeconds - 1;
        const TIMESTRUCT from = VelmarPlayback::fromSeconds(b.from);
        if (avi) {
            s.type = BackupRecorder::Type::Avi;
            s.aviFolder = dir.path();
            s.aviBaseName = QStringLiteral("bench");
        } else {
            const QString path = BackupPaths::TargetPath(dir.path(), QStringLiteral("Bench"), from, false);
            const BackupPaths::Split split = BackupPaths::SplitTarget(dir.path(), path);
            QDir().mkpath(split.absoluteFolder);
            s.type = BackupRecorder::Type::Local;
            s.target = BackupPaths::MakeTarget(dir.path(), split, kChannels, "{bench}");
        }
        const double plain = PlainWriteSeconds(b, dir.path());
        if (plain < 0) {
            state.SkipWithError("plain write() failed");
            return;
        }
        BackupRecorder recorder;
        QElapsedTimer t;
        t.start();
        const QString startError = recorder.Start(s);
        if (!startError.isEmpty()) {
            state.SkipWithError(startError.toStdString().c_str());
            return;
        }
        for (const HeldFrame &f : b.frames)
            recorder.WriteVideo(f.header, f.bytes.constData());
        const BackupRecorder::Result r = recorder.Finish();
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        if (r.ending != BackupRecorder::Ending::Completed) {
            state.SkipWithError(("the backup did not complete: " + r.error).toStdString().c_str());
            return;
        }
        state.SetIterationTime(seconds);
        recorderSeconds += seconds;
        plainSeconds += plain;
    }
    const double mb = double(b.payloadBytes) * double(state.iterations()) / 1e6;
    BenchRun::mainFigure(state, "MB_per_s", mb / recorderSeconds);
    state.counters["write_MB_per_s"] = mb / plainSeconds;
    state.counters["ratio_to_write"] = plainSeconds / recorderSeconds;
    state.counters["payload_MB"] = double(b.payloadBytes) / 1e6;
    state.counters["frames"] = double(b.frames.size());
}

}

BENCHMARK(BM_BackupWrite)->ArgName("local")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
