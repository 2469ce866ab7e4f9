// Not a measurement: the check that a case whose first repetition fails still fails the program with its reason
// when it is repeated (--benchmark_repetitions), instead of crashing before anything is reported. One case ends
// in an error in its first repetition only, the other has a main figure of zero there.
#include "bench/tools/BenchRun.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ErrorInTheFirstRepetition(benchmark::State &state)
{
    static int repetition = 0;
    if (repetition++ == 0) {
        state.SkipWithError("the first repetition failed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(repetition);
    BenchRun::mainFigure(state, "runs", double(state.iterations()));
}
BENCHMARK(BM_ErrorInTheFirstRepetition);

void BM_NothingInTheFirstRepetition(benchmark::State &state)
{
    static int repetition = 0;
    const bool first = repetition++ == 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(repetition);
    BenchRun::mainFigure(state, "runs", first ? 0.0 : double(state.iterations()));
}
BENCHMARK(BM_NothingInTheFirstRepetition)->UseManualTime();

} // namespace
