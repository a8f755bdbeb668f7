#pragma once
// Files the program writes are replaced whole or not at all: the bytes go to a temporary file beside the
// target, are flushed to the disk, and the temporary is renamed over the target. A failure at any step
// leaves the old file as it was and no temporary behind.
#include <stdexcept>
#include <string>
#include <string_view>

namespace fluvora {

// A failed atomic write. what() names the file and the system's reason, ready to be shown to the user.
class AtomicFileError : public std::runtime_error {
public:
    AtomicFileError(const std::string& fileName, int error);
    const std::string& FileName() const { return fileName_; }
    // The errno value of the failed step.
    int Error() const { return error_; }

private:
    std::string fileName_;
    int error_;
};

// The system's text for an errno value ("No such file or directory").
std::string SystemErrorText(int error);

// One atomic write. The temporary file is created by the constructor; Commit puts it in place. A writer
// destroyed without Commit (an exception between) removes its temporary and the target keeps its old bytes.
// A target that exists but is not a regular file the user may write is refused, so a file made read-only
// on purpose is never replaced behind the user's back.
class AtomicFile {
public:
    explicit AtomicFile(std::string fileName);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void Write(std::string_view bytes);
    // The temporary's descriptor, for writers that write to a descriptor themselves (-1 after Commit).
    int Descriptor() const { return fd_; }
    // Flushes, gives the temporary the target's permissions (0644 for a new file), closes and renames.
    void Commit();

    const std::string& FileName() const { return fileName_; }
    const std::string& TemporaryName() const { return tempName_; }

private:
    [[noreturn]] void Fail(int error);

    std::string fileName_;
    std::string tempName_;
    int fd_ = -1;
    unsigned mode_ = 0644;
};

// Writes the bytes as the whole new content of the file (see AtomicFile).
void WriteFileAtomically(const std::string& fileName, std::string_view bytes);

} // namespace fluvora
