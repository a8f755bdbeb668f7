#include "bench/support/InterruptCleanup.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

namespace fluvora::bench {

namespace {

// The pipe's writing end, for the handler; -1 while no object watches.
std::atomic<int> writeEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads it");

// One number down the pipe; shorter than PIPE_BUF, so it arrives whole or not at all.
void Send(int fd, int number) {
    [[maybe_unused]] const ssize_t written = ::write(fd, &number, sizeof number);
}

void OnSignal(int signal) {
    const int saved = errno;
    if (const int fd = writeEnd.load(); fd >= 0)
        Send(fd, signal);
    errno = saved;
}

} // namespace

InterruptCleanup::InterruptCleanup(std::function<void()> cleanup) : cleanup_(std::move(cleanup)) {
    if (::pipe2(pipe_, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot make the interrupt pipe");
    watcher_ = std::thread([this] { Watch(); });
    writeEnd = pipe_[1];
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], nullptr, &before_[i]);
        handled_[i] = before_[i].sa_handler != SIG_IGN;
        if (handled_[i])
            ::sigaction(kSignals[i], &action, nullptr);
    }
}

InterruptCleanup::~InterruptCleanup() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        if (handled_[i])
            ::sigaction(kSignals[i], &before_[i], nullptr);
    writeEnd = -1;
    Send(pipe_[1], 0);
    watcher_.join();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void InterruptCleanup::Watch() {
    int signal = 0;
    ssize_t got = 0;
    do
        got = ::read(pipe_[0], &signal, sizeof signal);
    while (got < 0 && errno == EINTR);
    if (got != sizeof signal || signal == 0)
        return; // the object goes
    cleanup_();
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
    ::_exit(128 + signal); // not reached: the default action of these signals ends the program
}

} // namespace fluvora::bench
