#include "common/db/WorkingChimneyClaim.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <random>

namespace fluvora {

namespace {

std::int64_t OffsetOf(std::int32_t number) {
    return kCopyNumbersOffset + number;
}

// A key below every number a claim gives, drawn at random: two copies that could not claim a number are
// unlikely to draw the same one of about two thousand million.
std::int32_t UnclaimedKey() {
    std::uint64_t seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(getpid()) << 32);
    try {
        seed ^= std::random_device{}();
    } catch (const std::exception&) {
        // No source of randomness: the clock and the process id still differ between copies.
    }
    std::mt19937_64 draw(seed);
    return std::uniform_int_distribution<std::int32_t>(std::numeric_limits<std::int32_t>::min() + 1,
                                                       -kMostCopies - 1)(draw);
}

std::string SystemText(int error) {
    return std::strerror(error);
}

} // namespace

int SystemByteLock(int fd, std::int64_t offset, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(offset);
    lock.l_len = 1;
    while (fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

WorkingChimneyClaim WorkingChimneyClaim::Claim(const std::string& databaseFile, ByteLockCall lock) {
    // Never created here: the start has made sure the database exists.
    const int fd = open(databaseFile.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return WorkingChimneyClaim(-1, UnclaimedKey(), false, SystemText(errno), lock);
    int refused = 0;
    for (std::int32_t n = 1; n <= kMostCopies; ++n) {
        const int error = lock(fd, OffsetOf(n), F_WRLCK);
        if (error == 0)
            return WorkingChimneyClaim(fd, -n, true, {}, lock);
        // A running copy holds n; anything else is a refusal of the file system, which the next number
        // meets as well.
        if (error != EAGAIN && error != EACCES) {
            refused = error;
            break;
        }
    }
    // The descriptor stays open with the claim, as a held one does: closing it now would release the locks
    // the engine may hold on the file in this process.
    return WorkingChimneyClaim(fd, UnclaimedKey(), false, SystemText(refused != 0 ? refused : EUSERS), lock);
}

WorkingChimneyClaim::~WorkingChimneyClaim() {
    Close();
}

void WorkingChimneyClaim::Close() noexcept {
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}

WorkingChimneyClaim::WorkingChimneyClaim(WorkingChimneyClaim&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), key_(std::exchange(other.key_, -1)),
      held_(std::exchange(other.held_, false)), refusal_(std::move(other.refusal_)), lock_(other.lock_) {}

WorkingChimneyClaim& WorkingChimneyClaim::operator=(WorkingChimneyClaim&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        key_ = std::exchange(other.key_, -1);
        held_ = std::exchange(other.held_, false);
        refusal_ = std::move(other.refusal_);
        lock_ = other.lock_;
    }
    return *this;
}

void WorkingChimneyClaim::ClearAbandoned(
    const std::vector<std::int32_t>& keys,
    const std::function<void(const std::vector<std::int32_t>&)>& clear) const {
    // The numbers are held on this copy's own descriptor, beside its own number, and given back at the end
    // however `clear` ends; a running copy's lock refuses its number.
    struct Held {
        const WorkingChimneyClaim& claim;
        std::vector<std::int32_t> keys;
        ~Held() {
            for (const std::int32_t key : keys)
                claim.lock_(claim.fd_, OffsetOf(-key), F_UNLCK);
        }
    } abandoned{*this, {}};
    if (held_) {
        // Each number once: a second lock of a number this descriptor holds already would be granted.
        std::vector<std::int32_t> asked = keys;
        std::sort(asked.begin(), asked.end());
        asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
        for (const std::int32_t key : asked) {
            if (key >= 0 || key < -kMostCopies || key == key_)
                continue;
            if (lock_(fd_, OffsetOf(-key), F_WRLCK) == 0)
                abandoned.keys.push_back(key);
        }
    }
    clear(abandoned.keys);
}

} // namespace fluvora
