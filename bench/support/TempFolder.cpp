#include "bench/support/TempFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace fluvora::bench {

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& prefix) {
    const std::string pattern = (fs::temp_directory_path() / (prefix + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr)
        throw fs::filesystem_error("cannot make a temporary folder", fs::path(pattern),
                                   std::error_code(errno, std::generic_category()));
    path_ = name.data();
}

void TempFolder::Remove() const noexcept {
    // A writer that has not stopped yet may add a file between the walk and the last rmdir; a few rounds
    // outlast it.
    std::error_code ec;
    for (int round = 0; round < 100 && fs::exists(fs::symlink_status(path_, ec)); ++round)
        fs::remove_all(path_, ec);
}

} // namespace fluvora::bench
