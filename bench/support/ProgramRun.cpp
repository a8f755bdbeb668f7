// The run of the benchmarks that start the program: the offscreen platform unless one is chosen
// (QT_QPA_PLATFORM=xcb under xvfb-run measures on an X server), a private runtime folder inside the run's
// folder, so a run warns of nothing and depends on no desktop session, and one application object for
// every benchmark of the run.
#include "bench/support/BenchMain.h"
#include "bench/support/RunFolder.h"

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

int fluvora::bench::RunBenchmarks(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::filesystem::path runtime = RunFolder() / "runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.string()));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
