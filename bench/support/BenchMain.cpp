// The main every benchmark program shares. It makes the run's folder, runs the program and removes the
// folder with everything in it on every way out: the end of main and std::exit (the folder is a static
// object made before anything else of the run, so it goes after all of it), an exception (caught here; the
// program ends with 1), std::terminate (its handler removes the folder, then reports as before) and
// SIGINT, SIGTERM or SIGHUP (InterruptCleanup). Only SIGKILL, a crash, abort and _exit leave it behind.
#include "bench/support/BenchMain.h"
#include "bench/support/InterruptCleanup.h"
#include "bench/support/RunFolder.h"
#include "bench/support/TempFolder.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>

namespace fluvora::bench {

namespace {

struct Run;
const Run* theRun = nullptr; // while main's run lasts

// The run's folder, which an interrupt removes too.
struct Run {
    explicit Run(const std::string& prefix) : folder(prefix), interrupts([this] { folder.Remove(); }) {
        theRun = this;
    }
    // The folder goes before the interrupts stop being watched, so no moment is left without either.
    ~Run() {
        theRun = nullptr;
        folder.Remove();
    }
    TempFolder folder;
    InterruptCleanup interrupts;
};

std::terminate_handler terminateBefore = nullptr;

[[noreturn]] void RemoveFolderAndTerminate() {
    if (theRun != nullptr)
        theRun->folder.Remove();
    if (terminateBefore != nullptr)
        terminateBefore(); // the runtime's own: it names the exception and aborts
    std::abort();
}

void OpenRun(const std::string& program) {
    static const Run run("fluvora-" + program + "-");
    terminateBefore = std::set_terminate(RemoveFolderAndTerminate);
    // What the measured code or a library puts in the temporary folder on its own (Qt's runtime folder
    // when XDG_RUNTIME_DIR is not set, for one) lands in the run's folder too.
    ::setenv("TMPDIR", run.folder.path().c_str(), 1);
}

} // namespace

const std::filesystem::path& RunFolder() {
    if (theRun == nullptr)
        throw std::logic_error("the run's folder exists only while main runs");
    return theRun->folder.path();
}

} // namespace fluvora::bench

int main(int argc, char** argv) {
    const std::string program = std::filesystem::path(argc > 0 ? argv[0] : "bench").filename().string();
    try {
        fluvora::bench::OpenRun(program);
        return fluvora::bench::RunBenchmarks(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << program << ": " << e.what() << '\n';
    } catch (...) {
        std::cerr << program << ": an exception of unknown type\n";
    }
    return 1;
}
