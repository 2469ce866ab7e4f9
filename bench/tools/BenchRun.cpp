/*
 * Runs the registered cases and turns their outcome into the exit code: 0 when all passed, 1 when
 * a case failed or none ran, 2 for an unknown argument. The library's error flag links the parts:
 * mainFigure() sets it, FailureReporter collects it, and run() lists the failures after the normal
 * report.
 */
#include "bench/tools/BenchRun.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace BenchRun {

namespace {

// Passes everything on to the reporter --benchmark_format chose, remembering the cases that ended in an error.
class FailureReporter : public benchmark::BenchmarkReporter
{
public:
    // Takes ownership of the display reporter.
    explicit FailureReporter(benchmark::BenchmarkReporter* display)
        : m_display(display)
    {
    }
    bool ReportContext(const Context& context) override { return m_display->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred)
                m_failed.push_back(r.benchmark_name() + ": " + r.error_message);
        }
        m_display->ReportRuns(runs);
    }
    void Finalize() override { m_display->Finalize(); }
    const std::vector<std::string>& failed() const { return m_failed; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> m_display;
    std::vector<std::string> m_failed;
};

}

void mainFigure(benchmark::State& state, const std::string& name, double value)
{
    state.counters[name] = value;
    // Written as a negation so that NaN, as from 0 / 0, fails too.
    if (!(value > 0))
        state.SkipWithError((name + " is not above zero: the case measured nothing").c_str());
}

int run(int* argc, char** argv)
{
    // Must come first: it takes the flags it knows out of argv, and the display reporter below
    // depends on the chosen format.
    benchmark::Initialize(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(*argc, argv))
        return 2;
    FailureReporter reporter(benchmark::CreateDefaultDisplayReporter());
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (ran == 0) {
        // A filter that matches nothing measures nothing: that is no success either.
        std::fprintf(stderr, "FAILED: no case ran\n");
        return 1;
    }
    for (const std::string& f : reporter.failed())
        std::fprintf(stderr, "FAILED %s\n", f.c_str());
    return reporter.failed().empty() ? 0 : 1;
}

}
