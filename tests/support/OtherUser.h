#pragma once
// File permissions do not bind the super-user, and the test runs may run as root: a check of what a user
// may write runs in a child process that has given up root for the unprivileged "nobody" (uid and gid
// 65534). Run as another user already, the work runs in the child as that user.
#include <functional>

namespace fluvora::test {

// Runs the work in a child process without root; returns what it returned, or -1 when the child could
// not drop root or ended abnormally.
int RunUnprivileged(const std::function<int()>& work);

} // namespace fluvora::test
