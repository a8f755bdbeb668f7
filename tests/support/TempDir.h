#pragma once
#include <filesystem>
#include <string>

namespace fluvora::test {

// A fresh folder under the system's temporary folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }
    // Writes bytes to a file inside the folder and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;
    static std::string read(const std::filesystem::path& file);

private:
    std::filesystem::path path_;
};

// Makes the folder the process's working directory while the object lives.
class WorkingDirScope {
public:
    explicit WorkingDirScope(const std::filesystem::path& dir);
    ~WorkingDirScope();
    WorkingDirScope(const WorkingDirScope&) = delete;
    WorkingDirScope& operator=(const WorkingDirScope&) = delete;

private:
    std::filesystem::path previous_;
};

// Folder of the source tree and of the build, for fixtures and generated files.
std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();

} // namespace fluvora::test
