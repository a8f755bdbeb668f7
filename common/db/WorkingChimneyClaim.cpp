#include "common/db/WorkingChimneyClaim.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace fluvora {

namespace {

// More copies than anyone runs on one file; past it the copy works as the first one.
constexpr std::int32_t kMostCopies = 4096;

// Open-file-description locks: tied to the descriptor, not to the process, so two claims in one process
// exclude each other as two processes do, and closing another descriptor of the file releases nothing.
bool TryLockByte(int fd, std::int64_t number, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(number);
    lock.l_len = 1;
    while (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

std::string CopiesFileOf(const std::string& databaseFile) {
    return databaseFile + ".copies";
}

WorkingChimneyClaim WorkingChimneyClaim::Claim(const std::string& databaseFile) {
    const int fd = open(CopiesFileOf(databaseFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return {};
    for (std::int32_t n = 1; n <= kMostCopies; ++n)
        if (TryLockByte(fd, n, F_WRLCK))
            return WorkingChimneyClaim(fd, n);
    close(fd);
    return {};
}

WorkingChimneyClaim::~WorkingChimneyClaim() {
    if (fd_ >= 0)
        close(fd_);
}

WorkingChimneyClaim::WorkingChimneyClaim(WorkingChimneyClaim&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), number_(std::exchange(other.number_, 1)) {}

WorkingChimneyClaim& WorkingChimneyClaim::operator=(WorkingChimneyClaim&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        number_ = std::exchange(other.number_, 1);
    }
    return *this;
}

bool WorkingChimneyClaim::ClearAbandoned(std::int32_t key, const std::function<void()>& clear) const {
    if (fd_ < 0 || key >= 0 || key == Key())
        return false;
    // The number is held on this copy's own descriptor, beside its own number, and given back afterwards;
    // a running copy's lock refuses it.
    const std::int64_t number = -static_cast<std::int64_t>(key);
    if (!TryLockByte(fd_, number, F_WRLCK))
        return false;
    struct Release {
        int fd;
        std::int64_t number;
        ~Release() { TryLockByte(fd, number, F_UNLCK); }
    } release{fd_, number};
    clear();
    return true;
}

} // namespace fluvora
