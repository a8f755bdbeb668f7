#pragma once
// What a benchmark program runs inside its run's folder, called by the main every program shares
// (BenchMain.cpp). PlainRun.cpp's runs the benchmarks alone; a program that needs more around them (an
// application object, texts, a database made before the first benchmark) defines its own and says OWN_RUN
// in its fluvora_bench call.
namespace fluvora::bench {

int RunBenchmarks(int argc, char** argv);

} // namespace fluvora::bench
