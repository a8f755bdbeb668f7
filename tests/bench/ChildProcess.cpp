/*
 * Starts a program with fork and execve, with the given folder as both its working folder and its
 * TMPDIR, and with its standard input and output joined to two pipes that the parent wraps in
 * stdio streams. Tell writes to the child's input, and ReadLine and ReadRest read its output. Wait
 * closes the input, reaps the child and describes how it ended, then sets pid_ to -1 so that the
 * destructor neither kills nor reaps it again.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace fluvora::test {

ChildProcess::ChildProcess(const std::vector<std::string>& args, const std::filesystem::path& folder) {
    int toChild[2], fromChild[2];
    // With O_CLOEXEC, no pipe end survives into the started program except the two that dup2
    // places on descriptors 0 and 1, because dup2 clears the flag on its copies.
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make the pipes");
    std::vector<char*> argv;
    // args must not be empty: argv[0] is handed to execve as the program's path, with no PATH
    // search. The pointers stay valid while args lives, which covers the fork.
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The environment is made before the fork: between fork and exec only async-signal-safe calls.
    const std::string tmpdir = "TMPDIR=" + folder.string();
    // The new TMPDIR comes first and every inherited TMPDIR entry is dropped, so the child sees
    // exactly one.
    std::vector<char*> env{const_cast<char*>(tmpdir.c_str())};
    for (char** var = environ; *var != nullptr; ++var)
        if (std::string_view(*var).substr(0, 7) != "TMPDIR=")
            env.push_back(*var);
    env.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0)
        throw std::runtime_error("cannot start " + args.front());
    // In the child, a failing chdir or execve ends it with status 127, which Wait reports as "exit
    // 127". _exit skips destructors and stdio flushing of the copied parent state.
    if (pid_ == 0) {
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        if (::chdir(folder.c_str()) == 0)
            ::execve(argv[0], argv.data(), env.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    input_ = ::fdopen(toChild[1], "w");
    output_ = ::fdopen(fromChild[0], "r");
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (input_ != nullptr)
        std::fclose(input_);
    std::fclose(output_);
}

// Blocks until a line end or the end of output. An empty line and the end of output both return
// "".
std::string ChildProcess::ReadLine() {
    std::string line;
    for (int c; (c = std::fgetc(output_)) != EOF && c != '\n';)
        line += static_cast<char>(c);
    return line;
}

std::string ChildProcess::ReadRest() {
    std::string rest;
    for (int c; (c = std::fgetc(output_)) != EOF;)
        rest += static_cast<char>(c);
    return rest;
}

// The flush sends the line at once, rather than when the stream's buffer fills.
void ChildProcess::Tell(const std::string& line) {
    std::fputs((line + "\n").c_str(), input_);
    std::fflush(input_);
}

void ChildProcess::Signal(int signal) {
    ::kill(pid_, signal);
}

std::string ChildProcess::Wait() {
    if (input_ != nullptr) {
        std::fclose(input_); // a child that reads its input sees the end
        input_ = nullptr;
    }
    int status = 0;
    // waitpid is retried when a signal interrupts it. Any other failure leaves status at 0, so the
    // result reads "exit 0".
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    // For example, a child ended by std::terminate gives "signal 6", and one ended by std::exit(4)
    // gives "exit 4".
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

} // namespace fluvora::test
