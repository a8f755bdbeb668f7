// The run of a benchmark program that needs nothing around its benchmarks.
#include "bench/support/BenchMain.h"

#include <benchmark/benchmark.h>

int fluvora::bench::RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
