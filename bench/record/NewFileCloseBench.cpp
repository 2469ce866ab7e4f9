// What it costs to make, fill and close the new files of a recording (an AVI channel file, a block index),
// as a ratio to a bare open(O_CREAT | O_TRUNC), write() and close() of the same bytes in the same run. The
// close is timed on its own as well: on ext4 a file emptied by a truncation to zero has its delayed data
// written out at close(), which a new file must not pay for: a close that adds more than a twentieth of the
// bare run fails the case. The program ends non-zero when a case failed or measured nothing, so that ctest sees
// a broken case.
#include "bench/tools/BenchRun.h"
#include "client/media/record/PositionedFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int FilesPerRun = 4; // one per channel, as a recording of four cameras makes them
// What the writer's close() may add to the bare run: 0.05 holds on a busy machine, a truncation is far past it.
constexpr double kCloseBound = 0.05;

double since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Times
{
    double total = 0;
    double close = 0;
};

Times bareWrite(const QByteArray &path, const QByteArray &bytes)
{
    Times t;
    const auto start = Clock::now();
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return {};
    benchmark::DoNotOptimize(::write(fd, bytes.constData(), size_t(bytes.size())));
    const auto closing = Clock::now();
    ::close(fd);
    t.close = since(closing);
    t.total = since(start);
    return t;
}

Times writerFile(const QString &path, const QByteArray &bytes, bool &failed)
{
    Times t;
    const auto start = Clock::now();
    record::PositionedFile file;
    if (file.create(path, false) != record::PositionedFile::OpenResult::Opened || !file.writeAt(0, {bytes})) {
        failed = true;
        return {};
    }
    const auto closing = Clock::now();
    file.close();
    t.close = since(closing);
    t.total = since(start);
    return t;
}

// range(0): MiB per file.
void BM_NewFileClose(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray bytes(int(state.range(0) << 20), 'v');
    Times bare, writer;
    bool failed = !dir.isValid();
    for (auto _ : state) {
        if (failed)
            break;
        Times run;
        for (int i = 0; i < FilesPerRun; ++i) {
            const QString name = dir.filePath(QStringLiteral("ch%1.avi").arg(i));
            const QByteArray plain = QFile::encodeName(dir.filePath(QStringLiteral("plain%1.bin").arg(i)));
            // Turn about, so that neither pays more often for the other's data going out to the disk.
            Times b, w;
            if (i % 2 == 0) {
                b = bareWrite(plain, bytes);
                w = writerFile(name, bytes, failed);
            } else {
                w = writerFile(name, bytes, failed);
                b = bareWrite(plain, bytes);
            }
            bare.total += b.total;
            bare.close += b.close;
            run.total += w.total;
            run.close += w.close;
            ::unlink(plain.constData());
            QFile::remove(name);
        }
        writer.total += run.total;
        writer.close += run.close;
        state.SetIterationTime(run.total);
    }
    if (failed || writer.total <= 0 || bare.total <= 0) {
        state.SkipWithError("no file could be made, written and closed");
        return;
    }
    state.SetBytesProcessed(state.iterations() * FilesPerRun * bytes.size());
    // Near 1 when a new file costs what O_TRUNC costs; a truncation to zero of the new file pulled it to 0.6.
    BenchRun::mainFigure(state, "ratio_vs_o_trunc", bare.total / writer.total);
    // The writer's close() against the whole bare run: what closing adds, steadier on a busy machine than the
    // ratio of totals. Near 0 (0.001 to 0.007, the bare close itself about 0.001); the truncation made it 0.15 to
    // 0.2. Past the bound the new file pays for its data going out at close: the case fails.
    const double closeVsBareRun = writer.close / bare.total;
    state.counters["close_vs_bare_run"] = closeVsBareRun;
    state.counters["close_ms"] = 1000 * writer.close / double(state.iterations());
    state.counters["bare_close_ms"] = 1000 * bare.close / double(state.iterations());
    if (closeVsBareRun > kCloseBound) {
        char message[160];
        std::snprintf(message, sizeof message,
                      "close_vs_bare_run %.3f is past %.2f: closing a new file writes its data out, as after a "
                      "truncation to zero", closeVsBareRun, kCloseBound);
        state.SkipWithError(message);
    }
}
BENCHMARK(BM_NewFileClose)->Arg(1)->Arg(16)->Arg(32)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
