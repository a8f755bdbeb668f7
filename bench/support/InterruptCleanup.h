#pragma once
// A clean-up that runs also when an interrupt ends the program: SIGINT (Ctrl-C), SIGTERM or SIGHUP.
// The signal handler only writes the signal's number to a pipe; a thread of this object's own reads it,
// runs the clean-up there, where it may allocate and take locks as any code may, and then ends the program
// by the same signal with its default action, so the caller sees what stopped it. The handler does not
// wait for the clean-up: the interrupted thread goes on meanwhile and may let go of a lock the clean-up
// needs. A signal ignored when the object is made (nohup, a background job) stays ignored. One object at a
// time.
#include <csignal>
#include <functional>
#include <iterator>
#include <thread>

namespace fluvora::bench {

class InterruptCleanup {
public:
    explicit InterruptCleanup(std::function<void()> cleanup);
    // Gives the signals back to their handlers of before and stops the thread.
    ~InterruptCleanup();
    InterruptCleanup(const InterruptCleanup&) = delete;
    InterruptCleanup& operator=(const InterruptCleanup&) = delete;

private:
    void Watch();

    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    std::function<void()> cleanup_;
    int pipe_[2] = {-1, -1};
    struct sigaction before_[std::size(kSignals)] = {};
    bool handled_[std::size(kSignals)] = {};
    std::thread watcher_;
};

} // namespace fluvora::bench
