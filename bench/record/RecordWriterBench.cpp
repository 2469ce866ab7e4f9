// Sustained write throughput of the two recording writers, as a ratio to a plain sequential write() of
// the same bytes to the same folder in the same run, and the time to finalize a block with a large index.
#include "bench/tools/BenchRun.h"
#include "client/media/record/AviFileWriter.h"
#include "client/media/record/BackupFileWriter.h"
#include "tests/client/media/record/FakeDiskSpace.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int FramesPerRun = 1024;
using Clock = std::chrono::steady_clock;

// The same bytes the writer stores per frame (a header of headerBytes and the payload), written with one
// write() each to a fresh file in dir.
double plainWriteSeconds(const QString &dir, const QByteArray &payload, int headerBytes)
{
    const QByteArray path = (dir + QStringLiteral("/plain.bin")).toLocal8Bit();
    QByteArray frame(headerBytes, '\0');
    frame += payload;
    const auto start = Clock::now();
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    for (int i = 0; i < FramesPerRun; ++i)
        benchmark::DoNotOptimize(::write(fd, frame.constData(), size_t(frame.size())));
    ::close(fd);
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    ::unlink(path.constData());
    return s;
}

void clear(const QString &dir)
{
    QDir d(dir);
    for (const QString &f : d.entryList(QDir::Files))
        d.remove(f);
    for (const QString &sub : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(d.filePath(sub)).removeRecursively();
}

// Runs writeRun (one writer's whole life over FramesPerRun frames of the given payload) against a plain
// write() of the same bytes, and reports the writer's time with its throughput ratio.
template<typename WriteRun>
void measureAgainstPlainWrite(benchmark::State &state, int headerBytes, WriteRun writeRun)
{
    QTemporaryDir dir;
    const QByteArray payload(int(state.range(0)), 'v');
    double plain = 0;
    double writer = 0;
    for (auto _ : state) {
        plain += plainWriteSeconds(dir.path(), payload, headerBytes);
        const auto start = Clock::now();
        writeRun(dir.path(), payload);
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        writer += s;
        state.SetIterationTime(s);
        clear(dir.path());
    }
    state.SetBytesProcessed(state.iterations() * FramesPerRun * (payload.size() + headerBytes));
    BenchRun::mainFigure(state, "ratio_vs_write", writer > 0 ? plain / writer : 0);
}

void BM_BackupWriter(benchmark::State &state)
{
    FakeDiskSpace disk;
    measureAgainstPlainWrite(state, 24, [&](const QString &dir, const QByteArray &payload) {
        BACKUP_TARGET t;
        t.baseName = QStringLiteral("bench");
        t.sourceId = "{bench}";
        t.driveCount = 1;
        t.driveMask = 1;
        t.driveRoots[0] = dir;
        BackupFileWriter w(&disk);
        w.Start(t, true);
        for (int i = 0; i < FramesPerRun; ++i) {
            BACKUP_FRAME_INFO f;
            f.seconds = 1000 + quint32(i / 30);
            f.milliseconds = quint16((i % 30) * 33);
            f.gopPosition = quint16(i % 30);
            f.length = quint32(payload.size());
            f.payload = payload.constData();
            w.WriteFrame(f);
        }
        w.Close();
    });
}
BENCHMARK(BM_BackupWriter)->Arg(4 * 1024)->Arg(32 * 1024)->Arg(128 * 1024)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AviWriter(benchmark::State &state)
{
    FakeDiskSpace disk;
    measureAgainstPlainWrite(state, 8, [&](const QString &dir, const QByteArray &payload) {
        AviFileWriter w(&disk);
        w.OpenAviFile(0, dir, QStringLiteral("bench"), -1);
        w.WriteVideo(0, payload.constData(), int(payload.size()), 1920, 1080, 30, 0, 999, 0, 1);
        for (int i = 0; i < FramesPerRun; ++i)
            w.WriteVideo(0, payload.constData(), int(payload.size()), 1920, 1080, 30, i % 30, 1000 + uint(i / 30),
                         (i % 30) * 33, 1);
        w.StopAll();
    });
}
BENCHMARK(BM_AviWriter)->Arg(4 * 1024)->Arg(32 * 1024)->Arg(128 * 1024)->UseManualTime()->Unit(benchmark::kMillisecond);

// Close() of a block whose index holds 100k key-frame entries: index trailer, index copy, trailer.
void BM_FinalizeBlockWith100kEntries(benchmark::State &state)
{
    QTemporaryDir dir;
    FakeDiskSpace disk;
    const QByteArray payload(16, 'k');
    for (auto _ : state) {
        state.PauseTiming();
        BACKUP_TARGET t;
        t.baseName = QStringLiteral("index");
        t.sourceId = "{bench}";
        t.driveCount = 1;
        t.driveMask = 1;
        t.driveRoots[0] = dir.path();
        BackupFileWriter w(&disk);
        w.Start(t, true);
        for (int i = 0; i < 100000; ++i) {
            BACKUP_FRAME_INFO f;
            f.seconds = 1000 + quint32(i / 30);
            f.length = quint32(payload.size());
            f.payload = payload.constData();
            w.WriteFrame(f);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(w.Close());
        state.PauseTiming();
        clear(dir.path());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FinalizeBlockWith100kEntries)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
