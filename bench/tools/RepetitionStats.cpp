// The statistics over a case's repetitions (--benchmark_repetitions), taken over from the library for one case:
// Debian's Google Benchmark 1.7.1 computes them even when a repetition ended in an error, and then fails a check
// or reads past a run's missing counters, so that a case whose first repetition failed crashed the program before
// anything was reported. The library calls this function through its own symbol table, so this program's
// definition is the one called: a case with an error in any repetition gets no statistics (each repetition is
// reported, the error among them, and BenchRun fails the program); any other case gets the library's own.
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <vector>

namespace benchmark {

std::vector<BenchmarkReporter::Run> ComputeStats(const std::vector<BenchmarkReporter::Run> &reports)
{
    using Stats = std::vector<BenchmarkReporter::Run> (*)(const std::vector<BenchmarkReporter::Run> &);
    for (const BenchmarkReporter::Run &run : reports) {
        if (run.error_occurred)
            return {};
    }
    // The library's definition, found past this program's own.
    static const Stats library = reinterpret_cast<Stats>(
        ::dlsym(RTLD_NEXT, "_ZN9benchmark12ComputeStatsERKSt6vectorINS_17BenchmarkReporter3RunESaIS2_EE"));
    return library ? library(reports) : std::vector<BenchmarkReporter::Run> {};
}

} // namespace benchmark
