/*
 * Runs outside programs in a forked child whose stdout and stderr go to temporary files and whose
 * stdin is /dev/null, reading both files back after the child ends; also searches PATH and reads
 * the CI flag.
 */
#include "support/OutsideTools.h"

#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fluvora::test {

namespace {
// Reads from the current offset in 64 KiB chunks until end of file or a read error.
std::string Slurp(int fd) {
    std::string all;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        all.append(buf, static_cast<std::size_t>(n));
    }
    return all;
}
} // namespace

ToolResult RunTool(const std::vector<std::string>& args) {
    ToolResult result;
    char outName[] = "/tmp/fluvora-tool-out-XXXXXX";
    char errName[] = "/tmp/fluvora-tool-err-XXXXXX";
    int outFd = ::mkstemp(outName);
    int errFd = ::mkstemp(errName);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        int devnull = ::open("/dev/null", O_RDONLY);
        ::dup2(devnull, 0);
        // execvp looks argv[0] up on PATH and passes the arguments unchanged, with no shell; exit
        // code 127 means the program could not be started.
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1. The rewinds that follow are needed because the child's
    // writes through the shared descriptions left both offsets at the end.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ::lseek(outFd, 0, SEEK_SET);
    ::lseek(errFd, 0, SEEK_SET);
    result.out = Slurp(outFd);
    result.err = Slurp(errFd);
    ::close(outFd);
    ::close(errFd);
    ::unlink(outName);
    ::unlink(errName);
    return result;
}

bool HaveTool(const std::string& name) {
    const char* path = std::getenv("PATH");
    // Without PATH, only /usr/bin and /bin are searched; empty entries are skipped.
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0)
            return true;
    return false;
}

bool InCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}
} // namespace fluvora::test
