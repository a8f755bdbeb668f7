#pragma once
// Which working chimney is this copy's. Several copies of the program may share one database file (an
// office shares it from a folder), and each keeps the chimney it is pricing under a working-chimney key of
// its own: -n, where n is the number this copy holds on the database file.
//
// Holding number n is an open-file-description write lock on one byte of the database file itself, at
// kCopyNumbersOffset + n. Every user who may write the database can open it for writing and take such a
// lock, and no file beside it can be deleted or made unusable under the running copies. The system releases
// the lock however the copy ends, so a copy can tell whether the rows under another key belong to a running
// copy (its number is locked) or were left behind by one that ended (the number is free), and clears only
// the latter.
//
// Traps, each of which would let two copies meet:
// - The engine locks bytes of the same file itself, from 1 GiB on (the pending byte, the reserved byte and
//   510 shared bytes), and a lock of ours there would fight its locking. A file server that enforces locks
//   on reads and writes would refuse the engine's I/O in a range we lock. The numbers therefore lie far
//   beyond any size the file can reach (the engine's largest file is below 2^48 bytes) and far from its
//   lock bytes.
// - The engine's locks are traditional record locks, owned by the process: closing ANY descriptor of the
//   file in this process releases all of them, whatever descriptor took them. The claim's descriptor is
//   therefore closed only when the claim ends, and the claim must end only after every connection of this
//   process to the file has been closed (the main window keeps it beyond its datasets).
// - Open-file-description locks and traditional locks conflict with each other even inside one process:
//   the separate range keeps ours apart from the engine's. Unlike traditional ones, ours belong to the
//   descriptor, so two claims in one process exclude each other as two processes do, and closing another
//   descriptor of the file releases none of them.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fluvora {

// The numbers a claim can give: 1 to kMostCopies, each the byte kCopyNumbersOffset + n of the database file.
inline constexpr std::int32_t kMostCopies = 4096;
inline constexpr std::int64_t kCopyNumbersOffset = std::int64_t{1} << 56;

// How a claim locks (F_WRLCK) or unlocks (F_UNLCK) one byte of the file: 0, or the system's error number
// of the refusal. The system's open-file-description locks unless a test stands in a file system that
// refuses them.
using ByteLockCall = int (*)(int fd, std::int64_t offset, short type);
int SystemByteLock(int fd, std::int64_t offset, short type);

class WorkingChimneyClaim {
public:
    // The first free number on the database file, from 1 up, and with it the key -n. Where no number can
    // be claimed (the file cannot be opened for writing, its file system refuses the lock, every number is
    // held), nothing is held (Held() false) and the key is one no claim gives, drawn at random below
    // -kMostCopies, so that no other copy is likely to share it: the copies cannot then be told apart, and
    // only this copy's own key is ever cleared.
    static WorkingChimneyClaim Claim(const std::string& databaseFile, ByteLockCall lock = SystemByteLock);
    // Nothing held, key -1 (a program whose database is not open yet).
    WorkingChimneyClaim() = default;
    // Closes the descriptor: only after this process's connections to the file are closed (see above).
    ~WorkingChimneyClaim();
    WorkingChimneyClaim(WorkingChimneyClaim&& other) noexcept;
    WorkingChimneyClaim& operator=(WorkingChimneyClaim&& other) noexcept;
    WorkingChimneyClaim(const WorkingChimneyClaim&) = delete;
    WorkingChimneyClaim& operator=(const WorkingChimneyClaim&) = delete;

    // This copy's working-chimney key: negative, -1 for the first copy.
    std::int32_t Key() const { return key_; }
    // A number is held (the copies can be told apart).
    bool Held() const { return held_; }
    // Why no number is held: the system's text of the refusal; empty while one is held.
    const std::string& Refusal() const { return refusal_; }

    // Of the working-chimney keys `keys`, those whose number no running copy holds: holds them all while
    // `clear` runs once with them, so that a copy starting meanwhile cannot take one before its rows are
    // gone, then gives them back. Never among them: this copy's own key, a key that is not negative, a key
    // no claim gives, and any key when nothing is held (Held() false). `clear` runs also with none.
    void ClearAbandoned(const std::vector<std::int32_t>& keys,
                        const std::function<void(const std::vector<std::int32_t>&)>& clear) const;

private:
    WorkingChimneyClaim(int fd, std::int32_t key, bool held, std::string refusal, ByteLockCall lock)
        : fd_(fd), key_(key), held_(held), refusal_(std::move(refusal)), lock_(lock) {}
    void Close() noexcept;

    int fd_ = -1;
    std::int32_t key_ = -1;
    bool held_ = false;
    std::string refusal_;
    ByteLockCall lock_ = SystemByteLock;
};

} // namespace fluvora
