/*
 * Tests LoadConfig, SaveConfig and FileWritable on a settings.cfg in a TempDir. A FakeLanguages
 * loader stands in for language loading and records each path it is given. Load tests check which
 * keys change which Settings fields, in the order they are read. Save tests check that the written
 * keys replace or join the file's text while every other line is kept, and that a failed save
 * leaves the old file in place.
 */
#include "common/config/Settings.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

using namespace fluvora;
using fluvora::test::TempDir;

namespace {

// A language loader that knows a fixed set of files and records what it was asked for.
struct FakeLanguages {
    // These are the paths the loader reports as present.
    std::vector<std::string> existing;
    // Every path passed to the loader, in call order.
    std::vector<std::string> asked;
    LanguageLoader loader() {
        // The lambda captures this, so the FakeLanguages object must outlive every LoadConfig call
        // made with it.
        return [this](const std::string& file) {
            asked.push_back(file);
            return std::find(existing.begin(), existing.end(), file) != existing.end();
        };
    }
};

// Each call overwrites settings.cfg, so a table can reuse one TempDir. Loading goes into a freshly
// constructed Settings, and ok, when given, receives LoadConfig's result.
Settings LoadFrom(const TempDir& dir, const std::string& text, FakeLanguages& languages, bool* ok = nullptr) {
    const auto file = dir.write("settings.cfg", text);
    Settings s;
    const bool result = LoadConfig(file, s, languages.loader());
    if (ok)
        *ok = result;
    return s;
}

} // namespace

TEST(Settings, StorageOrderIsOnOnlyForUpperCaseIOrY) {
    TempDir dir;
    FakeLanguages langs;
    struct Case {
        const char* value;
        bool on;
    } cases[] = {{"I", true},    {"Y", true}, {"y", false}, {"i", false},
                 {"Yes", false}, {"", false}, {"N", false}};
    for (const auto& c : cases) {
        const Settings s = LoadFrom(dir, std::string("[Settings]\nStorageOrder=") + c.value + "\n", langs);
        EXPECT_EQ(s.StorageOrderMode, c.on) << c.value;
    }
}

TEST(Settings, KeysTable) {
    TempDir dir;
    FakeLanguages langs;
    struct Case {
        const char* text;
        std::string country;
        bool maximized;
        std::int32_t fontSize;
        std::string dbPath;
    } cases[] = {
        {"[Settings]\n", "HU", false, 0, ""},
        {"[Settings]\nCountry=\n", "HU", false, 0, ""},
        {"[Settings]\nCountry=ro\n", "ro", false, 0, ""},
        {"[Settings]\nCountry=RO\nWindowState=2\nFontSize=12\n", "RO", true, 12, ""},
        {"[Settings]\nWindowState=0\nFontSize=abc\n", "HU", false, 0, ""},
        {"[Settings]\nWindowState=-1\n", "HU", true, 0, ""},
        {"[Settings]\nWindowState=x\n", "HU", false, 0, ""},
        {"[settings]\ndatabasepath=data/\n", "HU", false, 0, "data/"},
        {"[Other]\nCountry=RO\n", "HU", false, 0, ""},
    };
    for (const auto& c : cases) {
        bool ok = false;
        const Settings s = LoadFrom(dir, c.text, langs, &ok);
        EXPECT_TRUE(ok) << c.text;
        EXPECT_EQ(s.ConfigCountry, c.country) << c.text;
        EXPECT_EQ(s.WindowStateMaximized, c.maximized) << c.text;
        EXPECT_EQ(s.UserFontSize, c.fontSize) << c.text;
        EXPECT_EQ(s.DatabasePathPrefix, c.dbPath) << c.text;
    }
}

TEST(Settings, LanguageIsSetOnlyWhenItsFileLoaded) {
    TempDir dir;
    FakeLanguages langs;
    langs.existing = {"Languages/Magyar.lng"};

    // The loader is asked for "Languages/<name>.lng", and CurrentLanguage is set only when it
    // returns true.
    Settings s = LoadFrom(dir, "[Settings]\nLanguage=Magyar\n", langs);
    EXPECT_EQ(s.CurrentLanguage, "Magyar");
    s = LoadFrom(dir, "[Settings]\nLanguage=Klingon\n", langs);
    EXPECT_EQ(s.CurrentLanguage, "");
    s = LoadFrom(dir, "[Settings]\n", langs);
    EXPECT_EQ(s.CurrentLanguage, "");
    // A missing Language key still asks the loader, with an empty name, "Languages/.lng".
    EXPECT_EQ(langs.asked,
              (std::vector<std::string>{"Languages/Magyar.lng", "Languages/Klingon.lng", "Languages/.lng"}));
    // A name pointing out of Languages/ is a missing file, even where that file exists.
    langs.existing.push_back("Languages/../Languages/Magyar.lng");
    s = LoadFrom(dir, "[Settings]\nLanguage=../Languages/Magyar\n", langs);
    EXPECT_EQ(s.CurrentLanguage, "");
    // For a name that climbs out of Languages/, the loader receives an empty path, so even a
    // matching entry in existing cannot be found.
    EXPECT_EQ(langs.asked.back(), "");
}

TEST(Settings, MissingFileChangesNothing) {
    TempDir dir;
    Settings s;
    s.ConfigCountry = "XX";
    s.UserFontSize = 9;
    bool called = false;
    // A missing file returns false before the loader is ever called, and the earlier field values
    // stay.
    EXPECT_FALSE(LoadConfig(dir.file("settings.cfg"), s, [&](const std::string&) { return called = true; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(s.ConfigCountry, "XX");
    EXPECT_EQ(s.UserFontSize, 9);
}

TEST(Settings, UnreadableFileGivesFalse) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("settings.cfg"));
    Settings s;
    // A folder in place of the file gives false, and no language is set.
    EXPECT_FALSE(LoadConfig(dir.file("settings.cfg"), s, [](const std::string&) { return true; }));
    EXPECT_EQ(s.CurrentLanguage, "");
}

TEST(Settings, LanguageLoaderErrorIsSwallowedAndEarlierValuesStay) {
    TempDir dir;
    const auto file =
        dir.write("settings.cfg", "[Settings]\nStorageOrder=I\nLanguage=Bad\nFontSize=14\nCountry=RO\n");
    Settings s;
    // The loader throws on Language. Keys read before it keep their values, and keys after it
    // never apply, so FontSize stays 0 and Country stays HU.
    const bool ok =
        LoadConfig(file, s, [](const std::string&) -> bool { throw std::runtime_error("broken"); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(s.StorageOrderMode); // read before the error
    EXPECT_EQ(s.CurrentLanguage, "");
    EXPECT_EQ(s.UserFontSize, 0); // not reached
    EXPECT_EQ(s.ConfigCountry, "HU");
}

TEST(Settings, SaveWritesThreeKeysAndKeepsTheRest) {
    TempDir dir;
    const auto file =
        dir.write("settings.cfg", "; user settings\n[Settings]\nStorageOrder=I\nLanguage=Klingon\n"
                                  "WindowState=2\nCountry=RO\n\n[Extra]\nKey=kept\n");
    FakeLanguages langs; // Klingon does not exist
    Settings s;
    ASSERT_TRUE(LoadConfig(file, s, langs.loader()));
    EXPECT_TRUE(s.WindowStateMaximized);
    s.UserFontSize = 11;
    // Klingon did not load, so Language is written empty. Maximized is written as WindowState=1,
    // not the original 2, and FontSize, absent before, joins after the last [Settings] key.
    // StorageOrder, Country, the comment and [Extra] stay as they were.
    ASSERT_TRUE(SaveConfig(file, s));
    EXPECT_EQ(TempDir::read(file), "; user settings\n[Settings]\nStorageOrder=I\nLanguage=\nWindowState=1\n"
                                   "Country=RO\nFontSize=11\n\n[Extra]\nKey=kept\n");
}

TEST(Settings, SaveCreatesAMissingFile) {
    TempDir dir;
    Settings s;
    s.CurrentLanguage = "Magyar";
    ASSERT_TRUE(SaveConfig(dir.file("settings.cfg"), s));
    // A fresh file holds only [Settings] and the three saved keys, with Language first.
    EXPECT_EQ(TempDir::read(dir.file("settings.cfg")),
              "[Settings]\nLanguage=Magyar\nWindowState=0\nFontSize=0\n");
}

TEST(Settings, FailedSaveReportsFalseAndKeepsTheOldFile) {
    TempDir dir;
    // A folder where the file should be: nothing can be written, nothing is destroyed.
    std::filesystem::create_directory(dir.file("settings.cfg"));
    EXPECT_FALSE(SaveConfig(dir.file("settings.cfg"), Settings{}));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("settings.cfg")));

    // The file's folder is gone.
    EXPECT_FALSE(SaveConfig(dir.file("missing/settings.cfg"), Settings{}));
}

TEST(Settings, ReadOnlyFileIsNotWritableAndNotReplaced) {
    // Root ignores file permissions, so the read-only check would not hold for it.
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the super-user";
    TempDir dir;
    const auto file = dir.write("settings.cfg", "[Settings]\nLanguage=Old\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_FALSE(FileWritable(file));
    Settings s;
    s.CurrentLanguage = "New";
    // The save is refused, and the old contents remain byte for byte.
    EXPECT_FALSE(SaveConfig(file, s));
    EXPECT_EQ(TempDir::read(file), "[Settings]\nLanguage=Old\n");
}

TEST(Settings, FileWritableCases) {
    TempDir dir;
    EXPECT_TRUE(FileWritable(dir.write("settings.cfg", "[Settings]\n")));
    // An existing empty file is writable, while a missing path or a folder is not.
    EXPECT_TRUE(FileWritable(dir.write("empty.cfg", "")));
    EXPECT_FALSE(FileWritable(dir.file("missing.cfg")));
    std::filesystem::create_directory(dir.file("folder.cfg"));
    EXPECT_FALSE(FileWritable(dir.file("folder.cfg")));
}
