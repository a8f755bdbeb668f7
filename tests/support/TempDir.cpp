/*
 * Gives tests a private scratch folder, a scoped change of working directory, and the source and
 * build folders. Each TempDir makes its own folder on construction and deletes it with all its
 * contents on destruction. WorkingDirScope records the current directory before switching, and its
 * destructor switches back.
 */
#include "support/TempDir.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fluvora::test {

namespace {
// Shared by every TempDir in the process, so that two folders made by one process never try the
// same name.
std::atomic<unsigned> counter{0};
}

TempDir::TempDir() {
    const auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the name already exists, and the loop then moves on to
    // the next counter value. After 1000 taken names it gives up.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        auto candidate =
            base / ("fluvora-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::error_code ec;
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // Owner rights are added back to the top folder first, so remove_all can still go into it if a
    // test narrowed them. Errors are caught in ec so the destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& name, const std::string& bytes) const {
    const auto p = path_ / name;
    // The name may contain subfolders, which are created here; this overload throws if it cannot
    // create them.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + p.string());
    return p;
}

std::string TempDir::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    // A file that cannot be opened inserts nothing, so read returns an empty string rather than
    // throwing.
    ss << in.rdbuf();
    return ss.str();
}

WorkingDirScope::WorkingDirScope(const std::filesystem::path& dir)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

WorkingDirScope::~WorkingDirScope() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
}

#ifndef FLUVORA_SOURCE_DIR
#define FLUVORA_SOURCE_DIR "."
#endif
#ifndef FLUVORA_BINARY_DIR
#define FLUVORA_BINARY_DIR "."
#endif

std::filesystem::path SourceDir() {
    // An environment variable of the same name overrides the folder fixed at build time, and "."
    // is the last fallback.
    if (const char* env = std::getenv("FLUVORA_SOURCE_DIR"))
        return env;
    return FLUVORA_SOURCE_DIR;
}

std::filesystem::path BinaryDir() {
    if (const char* env = std::getenv("FLUVORA_BINARY_DIR"))
        return env;
    return FLUVORA_BINARY_DIR;
}

} // namespace fluvora::test
