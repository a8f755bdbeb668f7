#pragma once
// A copy of a generated database fixture in a fresh folder, the seven datasets pointed at it, and raw
// SQLite access from outside the dataset layer to judge what was written.
#include "common/db/Datasets.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>

namespace fluvora::test {

class EditorsDb {
public:
    // fixture: a name of build/fixtures/db (installed_hu_userdata has customers, vendors, offers).
    explicit EditorsDb(const std::string& fixture = "installed_hu_userdata");

    Datasets& ds() { return datasets_; }
    const std::filesystem::path& file() const { return file_; }

    // The first column of the first row as text ("<none>" without rows, "<null>" for NULL).
    std::string Scalar(const std::string& sql) const;
    void Exec(const std::string& sql) const;

private:
    TempDir dir_;
    std::filesystem::path file_;
    Datasets datasets_;
};

// Registers the built-in texts once (the registry is the process's one table of texts).
void RegisterTexts();

} // namespace fluvora::test
