#pragma once

// What every benchmark program shares: its figures are checked, so that a run which measured nothing fails (ctest
// runs each program once and reads only its exit status).

#include <benchmark/benchmark.h>

#include <string>

namespace BenchRun {

// Sets the case's main figure. One that is not above zero means the case measured nothing (no frame, no byte):
// the case then ends in an error naming the figure, and the program fails.
void mainFigure(benchmark::State& state, const std::string& name, double value);

// Runs the cases the command line chooses, reported as --benchmark_format asks. Returns the program's exit status:
// non-zero when a case ended in an error, whatever it was, also in one repetition of several
// (--benchmark_repetitions; such a case gets no statistics, see RepetitionStats.cpp).
int run(int* argc, char** argv);

}
