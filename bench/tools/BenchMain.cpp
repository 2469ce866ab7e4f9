// The main of benchmarks that make their own application object when they need one.
#include "bench/tools/BenchRun.h"

int main(int argc, char** argv)
{
    return BenchRun::run(&argc, argv);
}
