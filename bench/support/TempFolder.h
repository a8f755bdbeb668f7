#pragma once
// A folder of its own under the system's temporary folder (TMPDIR when set), with a name no other folder
// there has, removed with everything in it when the object goes.
#include <filesystem>
#include <string>

namespace fluvora::bench {

class TempFolder {
public:
    // The folder is `<temp>/<prefix>XXXXXX`, the X's made unique as mkdtemp makes them; throws when it
    // cannot be made.
    explicit TempFolder(const std::string& prefix);
    ~TempFolder() { Remove(); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Removes the folder now; again later is harmless. Safe to call from another thread while this one
    // still writes in it: it goes on until the folder is gone.
    void Remove() const noexcept;

private:
    std::filesystem::path path_;
};

} // namespace fluvora::bench
