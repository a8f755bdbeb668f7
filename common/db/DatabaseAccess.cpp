/*
 * Uses access(2) to test that the file is writable and that its folder ("." for a bare name) is
 * writable and searchable.
 */
#include "common/db/DatabaseAccess.h"

#include <filesystem>

#include <unistd.h>

namespace fluvora {

bool DatabaseWritable(const std::string& fileName) {
    const std::filesystem::path file(fileName);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    return ::access(file.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

} // namespace fluvora
