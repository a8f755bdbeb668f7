#pragma once
// A program started in a folder of the test's choosing, which is also its TMPDIR, with pipes to its
// standard input and output: the tests of what a benchmark run leaves behind talk to it and signal it.
#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fluvora::test {

class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& args, const std::filesystem::path& folder);
    // A child still running is killed and waited for.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // One line of its output without the line end; empty at the end of its output.
    std::string ReadLine();
    // The rest of its output, up to its end.
    std::string ReadRest();
    // Writes a line to its input.
    void Tell(const std::string& line);
    void Signal(int signal);
    // How it ended: "exit N" or "signal N".
    std::string Wait();

private:
    pid_t pid_ = -1;
    FILE* input_ = nullptr;
    FILE* output_ = nullptr;
};

} // namespace fluvora::test
