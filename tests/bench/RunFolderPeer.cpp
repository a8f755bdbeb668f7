// A benchmark program as any other (the shared main, Google Benchmark's run) whose one benchmark writes a
// file in the run's folder, names the folder on its output, waits for a line on its input and then ends
// the way its argument says: end, return (3), exit (4), throw or terminate. A test may signal it instead
// while it waits.
#include "bench/support/BenchMain.h"
#include "bench/support/RunFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

void WriteAndWait() {
    std::ofstream(fluvora::bench::RunFolder() / "rows.sdb") << "rows";
    std::cout << fluvora::bench::RunFolder().string() << std::endl; // before the first line of results
    std::string go;
    std::getline(std::cin, go);
}

void EndAs(const std::string& way) {
    if (way == "exit")
        std::exit(4);
    if (way == "throw")
        throw std::runtime_error("the benchmark failed");
    if (way == "terminate")
        std::terminate();
}

} // namespace

int fluvora::bench::RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::string way = argc > 1 ? argv[1] : "end";
    benchmark::RegisterBenchmark("BM_EndsAsTold", [way](benchmark::State& state) {
        for (auto _ : state) {
        }
        WriteAndWait();
        EndAs(way);
    })->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return way == "return" ? 3 : 0;
}
