// Reading and writing every category of a 100 KB, 16-channel configuration through the working copy,
// reported in milliseconds and as a ratio to QSettings (INI format) loading every key of the same file
// in the same run (ratio = our time / QSettings time).
#include "bench/tools/BenchRun.h"
#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/panel/ConfigWorkingCopy.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The test configuration, grown to 100 KB with a section of vendor keys the panel passes through.
QString makeConfig(const QTemporaryDir &dir)
{
    QFile sample(qEnvironmentVariable("TESSAR_SOURCE_DIR", QStringLiteral(TESSAR_SOURCE_DIR_BUILT_IN))
                 + QStringLiteral("/tests/corvo_hd/data/Config16.ini"));
    sample.open(QIODevice::ReadOnly);
    QByteArray text = sample.readAll() + "\r\n[VENDOR_BULK]\r\n";
    for (int k = 0; text.size() < 100 * 1024; ++k)
        text += "vendorKey" + QByteArray::number(k) + '=' + QByteArray::number(k * 7919) + "\r\n";
    const QString path = dir.filePath(QStringLiteral("Download.ini"));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(text);
    return path;
}

void BM_EveryCategoryReadAndWritten(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = makeConfig(dir);
    const corvo::ConfigCategory all[] = {corvo::ConfigCategory::System, corvo::ConfigCategory::Camera,
                                         corvo::ConfigCategory::Event, corvo::ConfigCategory::Record,
                                         corvo::ConfigCategory::Network, corvo::ConfigCategory::Playback,
                                         corvo::ConfigCategory::Monitor};
    double ours = 0, plain = 0;
    int keys = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        corvo::ConfigWorkingCopy copy(dir.path());
        corvo::ConfigModel model;
        model.modelCode = 1;
        copy.LoadConfigFile(model, path);
        for (auto c : all) {
            copy.Open(model, c);
            copy.Commit(model, c);
        }
        copy.SaveConfig(model, dir.filePath(QStringLiteral("Upload.ini")));
        ours += seconds(start);

        start = Clock::now();
        QSettings settings(path, QSettings::IniFormat);
        keys = 0;
        for (const QString &key : settings.allKeys()) {
            benchmark::DoNotOptimize(settings.value(key));
            ++keys;
        }
        plain += seconds(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = ours * 1000 / n;
    state.counters["qsettings_ms"] = plain * 1000 / n;
    BenchRun::mainFigure(state, "ratio", plain > 0 ? ours / plain : 0);
    state.counters["keys"] = keys;
}
BENCHMARK(BM_EveryCategoryReadAndWritten)->Unit(benchmark::kMillisecond);

} // namespace
