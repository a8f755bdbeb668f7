/*
 * Replaces a file's contents by writing them to a hidden temporary file beside it and renaming
 * that file over the target, so the old file stays whole until the new one is complete. The
 * constructor checks the target and creates the temporary file, Write appends bytes, and Commit
 * flushes and renames. Any failure closes and removes the temporary file and raises
 * AtomicFileError, and without Commit the destructor removes it. WriteFileAtomically runs the
 * three steps in order.
 */
#include "common/core/AtomicFile.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fluvora {

std::string SystemErrorText(int error) {
    return std::generic_category().message(error);
}

AtomicFileError::AtomicFileError(const std::string& fileName, int error)
    : std::runtime_error("Cannot write file \"" + fileName + "\": " + SystemErrorText(error)),
      fileName_(fileName), error_(error) {}

AtomicFile::AtomicFile(std::string fileName) : fileName_(std::move(fileName)) {
    namespace fs = std::filesystem;
    // An empty name is reported as ENOENT.
    if (fileName_.empty())
        throw AtomicFileError(fileName_, ENOENT);
    struct stat st {};
    // A missing target is accepted. An existing one must be a writable regular file, and its
    // permission bits are kept for the new file.
    if (::stat(fileName_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            throw AtomicFileError(fileName_, EISDIR);
        if (!S_ISREG(st.st_mode) || ::access(fileName_.c_str(), W_OK) != 0)
            throw AtomicFileError(fileName_, EACCES);
        mode_ = st.st_mode & 07777;
    }
    const fs::path target(fileName_);
    // The temporary file goes in the target's folder, so the rename stays on one file system and
    // replaces the file in a single step.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string name = target.filename().string();
    name.insert(0, 1, '.'); // built in place: GCC 12 at -O3 warns falsely about "." + string
    name.append(".XXXXXX");
    tempName_ = (dir / name).string();
    // mkostemp fills in the XXXXXX of tempName_ in place and creates a file with that unique name.
    fd_ = ::mkostemp(tempName_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        // Cleared so the destructor does not unlink a name that was never created.
        tempName_.clear();
        throw AtomicFileError(fileName_, error);
    }
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!tempName_.empty())
        ::unlink(tempName_.c_str());
}

void AtomicFile::Fail(int error) {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!tempName_.empty())
        ::unlink(tempName_.c_str());
    tempName_.clear();
    throw AtomicFileError(fileName_, error);
}

void AtomicFile::Write(std::string_view bytes) {
    if (fd_ < 0)
        Fail(EBADF);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is reported as EIO, so the loop cannot spin forever.
        if (n <= 0)
            Fail(n < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void AtomicFile::Commit() {
    if (fd_ < 0)
        Fail(EBADF);
    // fchmod is needed because mkostemp creates the file with owner-only permissions; fsync puts
    // the bytes on disk before the rename makes them the file.
    if (::fchmod(fd_, static_cast<mode_t>(mode_)) != 0 || ::fsync(fd_) != 0)
        Fail(errno);
    const int fd = fd_;
    // fd_ is cleared first so that Fail, after a failed close, does not close the descriptor
    // again.
    fd_ = -1;
    if (::close(fd) != 0)
        Fail(errno);
    if (::rename(tempName_.c_str(), fileName_.c_str()) != 0)
        Fail(errno);
    tempName_.clear(); // in place: nothing left to remove
}

void WriteFileAtomically(const std::string& fileName, std::string_view bytes) {
    AtomicFile file(fileName);
    file.Write(bytes);
    file.Commit();
}

} // namespace fluvora
