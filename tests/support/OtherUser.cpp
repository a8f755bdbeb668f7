/*
 * Runs the work in a forked child that gives up root, and returns the work's result through the
 * child's exit status.
 */
#include "support/OtherUser.h"

#include <sys/wait.h>
#include <unistd.h>

namespace fluvora::test {

int RunUnprivileged(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(255);
        ::_exit(work() & 0x7F);
    }
    int status = 0;
    // Work results are masked to 0..127 (200 becomes 72), so an exit status of 255 can only mean
    // the child failed to give up root.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

} // namespace fluvora::test
