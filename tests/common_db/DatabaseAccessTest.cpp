#include "common/db/DatabaseAccess.h"
#include "support/OtherUser.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fluvora {
namespace {

namespace fs = std::filesystem;

// The file and its folder, each read-only or not, as an unprivileged user sees them.
TEST(DatabaseAccess, TheFileAndItsFolderMustBothBeWritable) {
    struct Case {
        unsigned fileMode;
        unsigned folderMode;
        bool writable;
    };
    const Case cases[] = {
        {0666, 0777, true},
        {0444, 0777, false}, // the file is read-only
        {0666, 0555, false}, // the journal cannot be made beside it
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const fs::path folder = dir.file("data");
        fs::create_directory(folder);
        const fs::path file = folder / "dravolit.sdb";
        test::TempDir::read(dir.write("data/dravolit.sdb", "x"));
        ::chmod(file.c_str(), c.fileMode);
        ::chmod(folder.c_str(), c.folderMode);
        const int result = test::RunUnprivileged([&] { return DatabaseWritable(file.string()) ? 1 : 0; });
        ::chmod(folder.c_str(), 0777);
        EXPECT_EQ(result, c.writable ? 1 : 0) << std::oct << c.fileMode << " " << c.folderMode;
    }
    EXPECT_FALSE(DatabaseWritable((fs::temp_directory_path() / "no-such-folder/dravolit.sdb").string()));
}

} // namespace
} // namespace fluvora
