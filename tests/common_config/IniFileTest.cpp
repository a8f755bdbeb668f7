/*
 * Tests IniFile's reading, writing and saving rules against in-memory text built by FromText and
 * against real files in a TempDir. Reading tests share kSample, which packs comment lines, quoting
 * cases, duplicate keys and two sections differing only in case into one text. Writing tests check
 * the exact Text() after each change, so every untouched byte must stay as it was. File tests
 * cover a missing file, a folder in place of the file, a save that fails partway, and kept
 * permissions.
 */
#include "common/config/IniFile.h"

#include "support/TempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace fluvora;
using fluvora::test::TempDir;

namespace {

// The [Main] and [main] headers differ only in case, so reads of "Main" must see the keys of both.
// The values in [Other] feed the integer test.
const char* const kSample = "; leading comment\n"
                            "orphan=before any section\n"
                            "[Main]\n"
                            "  Plain = value with blanks  \n"
                            "Quoted=\"  kept blanks \"\n"
                            "HalfQuoted=\"open\n"
                            "Lone=\"\n"
                            "Inner=a \"b\" c\n"
                            "Eq=a=b=c\n"
                            "Empty=\n"
                            "; Commented=out\n"
                            "\t\n"
                            "just a line\n"
                            "Dup=first\n"
                            "dup=second\n"
                            "[ Other ]\n"
                            "Plain=other section\n"
                            "Number=  -42 \n"
                            "Plus=+7\n"
                            "Frac=1.5\n"
                            "Word=abc\n"
                            "Big=2147483648\n"
                            "[main]\n"
                            "Late=from the second [main]\n";

} // namespace

// Every lookup passes "<default>" as its fallback, so a key the reader skips or never finds shows
// up as that marker. "Late" is found under "Main" although it was written under the second [main]
// header.
TEST(IniFile, ReadingRulesTable) {
    const IniFile ini = IniFile::FromText(kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Main", "Plain", "value with blanks"},
        {"MAIN", "plain", "value with blanks"}, // names ignore ASCII case
        {"Main", "Quoted", "  kept blanks "},   // quotes removed after trimming
        {"Main", "HalfQuoted", "\"open"},       // only a pair of quotes is removed
        {"Main", "Lone", "\""},                 // a single quote is not a pair
        {"Main", "Inner", "a \"b\" c"},
        {"Main", "Eq", "a=b=c"}, // key ends at the first '='
        {"Main", "Empty", ""},
        {"Main", "Commented", "<default>"},
        {"Main", "; Commented", "<default>"},
        {"Main", "", "just a line"},         // a line without '=' is a key with an empty name
        {"Main", "Dup", "first"},            // the first key of a name wins
        {"Other", "Plain", "other section"}, // section name trimmed inside the brackets
        {"Main", "Late", "from the second [main]"},
        {"Main", "orphan", "<default>"}, // lines before the first section are ignored
        {"Missing", "Plain", "<default>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.expected) << c.section << "." << c.key;
}

// Blanks and a sign are accepted, so "  -42 " gives -42 and "+7" gives 7. A fraction, a word and
// 2147483648, one past the largest int32, all fall back to 99, as does a missing key.
TEST(IniFile, IntegersThatAreNotWholeNumbersReadAsTheDefault) {
    const IniFile ini = IniFile::FromText(kSample);
    struct Case {
        const char* key;
        std::int32_t expected;
    } cases[] = {{"Number", -42}, {"Plus", 7}, {"Frac", 99}, {"Word", 99}, {"Big", 99}, {"Missing", 99}};
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadInteger("Other", c.key, 99), c.expected) << c.key;
    // An empty value is not a number, so the default 5 comes back.
    EXPECT_EQ(ini.ReadInteger("Main", "Empty", 5), 5);
}

// The lookup with "main" gathers the lines of both [Main] and [main] in file order. Values are
// trimmed and unquoted as ReadString gives them, and a line without '=' comes back as its bare
// text. Both Dup and dup are listed even though ReadString returns only the first.
TEST(IniFile, SectionValuesComeInFileOrderWithTrimmedUnquotedValues) {
    const IniFile ini = IniFile::FromText(kSample);
    const std::vector<std::string> expected = {"Plain=value with blanks",
                                               "Quoted=  kept blanks ",
                                               "HalfQuoted=\"open",
                                               "Lone=\"",
                                               "Inner=a \"b\" c",
                                               "Eq=a=b=c",
                                               "Empty=",
                                               "just a line",
                                               "Dup=first",
                                               "dup=second",
                                               "Late=from the second [main]"};
    EXPECT_EQ(ini.ReadSectionValues("main"), expected);
    // An unknown section gives an empty list rather than an error.
    EXPECT_TRUE(ini.ReadSectionValues("Nothing").empty());
}

TEST(IniFile, KeyLinesAreVisitedInFileOrderAsTheyRead) {
    const IniFile ini = IniFile::FromText(kSample);
    std::vector<std::string> seen;
    // '|' marks lines without an equals sign. Such a line has an empty name and carries its whole
    // text as the value, which is why ReadString with an empty key finds "just a line".
    ini.ForEachKeyLine("MAIN", [&seen](const IniFile::KeyLine& line) {
        seen.push_back(std::string(line.name) + (line.hasEquals ? "=" : "|") + std::string(line.value));
    });
    const std::vector<std::string> expected = {"Plain=value with blanks",
                                               "Quoted=  kept blanks ",
                                               "HalfQuoted=\"open",
                                               "Lone=\"",
                                               "Inner=a \"b\" c",
                                               "Eq=a=b=c",
                                               "Empty=",
                                               "|just a line",
                                               "Dup=first",
                                               "dup=second",
                                               "Late=from the second [main]"};
    EXPECT_EQ(seen, expected);
    // A line holding nothing but "=value" has an empty name and an equals sign.
    seen.clear();
    // "=5" and "5" yield the same empty name and the same value. Only hasEquals tells them apart.
    IniFile::FromText("[S]\n=5\n5\n").ForEachKeyLine("S", [&seen](const IniFile::KeyLine& line) {
        seen.push_back(std::string(line.name) + (line.hasEquals ? "=" : "|") + std::string(line.value));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"=5", "|5"}));
}

TEST(IniFile, AValueWrittenFromTheFilesOwnTextIsCopiedWhole) {
    // The value is a string_view into ini's own text and stays so until the write. Reading back
    // longValue under both keys shows the write took a whole copy of it.
    const std::string longValue(5000, 'v');
    IniFile ini = IniFile::FromText("[S]\nk=" + longValue + "\n");
    std::string_view own;
    ini.ForEachKeyLine("S", [&own](const IniFile::KeyLine& line) { own = line.value; });
    // The write grows the file's text; the value it was given lives in that text.
    ini.WriteString("New section", "copy", own);
    EXPECT_EQ(ini.ReadString("new section", "copy", ""), longValue);
    EXPECT_EQ(ini.ReadString("S", "k", ""), longValue);
    // The copy has its own text. Rewriting S.k in again leaves ini's value untouched, and again's
    // text shows the new section appended at the end with LF endings.
    IniFile again = ini;
    again.WriteString("S", "k", "short");
    EXPECT_EQ(again.Text(), "[S]\nk=short\n[New section]\ncopy=" + longValue + "\n");
    EXPECT_EQ(ini.ReadString("S", "k", ""), longValue); // the copy is its own
}

TEST(IniFile, CrLfFilesAndByteOrderMarkAreRead) {
    // The byte order mark sits before the first header and must not hide [S]. CR is stripped from
    // values on reading.
    const IniFile ini = IniFile::FromText("\xEF\xBB\xBF[S]\r\nK=v\r\nL=\xC3\xA1rv\xC3\xADz\r\n");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "v");
    EXPECT_EQ(ini.ReadString("S", "L", ""), "\xC3\xA1rv\xC3\xADz"); // bytes as they are
    IniFile copy = ini;
    copy.WriteString("S", "K", "w");
    // After the write the BOM and the CR LF endings are still there. The replaced line keeps its
    // CR LF too.
    EXPECT_EQ(copy.Text(), "\xEF\xBB\xBF[S]\r\nK=w\r\nL=\xC3\xA1rv\xC3\xADz\r\n");
}

TEST(IniFile, WritingKeepsEverythingElse) {
    // The text has a mid-line semicolon, a blank line before the "; about B" comment, a spaced "y
    // = 2", and a second section [a] that differs from [A] only in case.
    IniFile ini = IniFile::FromText("; top\n[A]\nx=1 ; not a comment\n\n; about B\n[B]\ny = 2\n[a]\nz=3\n");
    ini.WriteString("a", "X", "10");   // replaces the first key of that name, its spelling as written
    ini.WriteString("B", "new", "n");  // appended behind the section's last key
    ini.WriteString("A", "more", "m"); // first section of that name
    ini.WriteInteger("C", "k", -5);    // a new section at the end
    // Tracing the expected text: "x=1 ; not a comment" in the first [A] is replaced whole by
    // "X=10". "more" goes right after it, ahead of the blank line, so the blank line and "; about
    // B" stay with [B]. "y = 2" keeps its blanks, and [C] is added last.
    EXPECT_EQ(ini.Text(), "; top\n[A]\nX=10\nmore=m\n\n; about B\n[B]\ny = 2\nnew=n\n[a]\nz=3\n[C]\nk=-5\n");
    EXPECT_EQ(ini.ReadString("a", "z", ""), "3");
    EXPECT_EQ(ini.ReadInteger("c", "K", 0), -5);
}

TEST(IniFile, WrittenValuesReadBackUnchanged) {
    // These values begin or end with blanks, quotes, '=', ';' or brackets, or are empty. The round
    // trip passes only if WriteString puts them in a form that trimming and quote removal turn
    // back into the original. For example, "  blanks  " written bare would lose its blanks.
    IniFile ini;
    const std::string values[] = {"  blanks  ", "\"quoted\"", "\"", "a=b", "", "; semicolon", "[x]"};
    int i = 0;
    for (const std::string& v : values)
        ini.WriteString("S", "k" + std::to_string(i++), v);
    const IniFile again = IniFile::FromText(ini.Text());
    i = 0;
    for (const std::string& v : values)
        EXPECT_EQ(again.ReadString("S", "k" + std::to_string(i++), "<none>"), v);
}

// A line break in a value, '=' or a leading ';' in a key, and CR in a section name each throw. The
// unchanged Text() shows that nothing was written before the refusal.
TEST(IniFile, LineBreaksAndEqualsInNamesAreRefused) {
    IniFile ini = IniFile::FromText("[S]\nk=v\n");
    EXPECT_THROW(ini.WriteString("S", "k", "two\nlines"), IniFileError);
    EXPECT_THROW(ini.WriteString("S", "a=b", "v"), IniFileError);
    EXPECT_THROW(ini.WriteString("S\r", "k", "v"), IniFileError);
    EXPECT_THROW(ini.WriteString("S", ";k", "v"), IniFileError);
    EXPECT_EQ(ini.Text(), "[S]\nk=v\n");
}

// Every key WriteString takes reads back, trimmed, as itself with its value; the keys whose line would be
// read otherwise (a comment, a section header) are either written so that it is not, or refused.
TEST(IniFile, EveryWritableKeyReadsBackAsItself) {
    // These keys look like headers, comments, quoted or blank text, yet IsWritableKey accepts each
    // of them, and they must come back as keys with their values after a reparse.
    const std::pair<std::string, std::string> written[] = {
        {"#hash", "1"}, {"[open", "1"}, {"[a", "b]"},   {"[a]", "]"}, {"  blanks  ", "1"},
        {"\tx\v", "1"}, {"a;b", "1"},   {"\"q\"", "1"}, {"", "1"},    {"x]", "[y]"},
    };
    IniFile ini;
    for (const auto& [key, value] : written) {
        ASSERT_TRUE(IniFile::IsWritableKey(key)) << key;
        ini.WriteString("S", key, value);
    }
    std::vector<std::string> read;
    IniFile::FromText(ini.Text()).ForEachKeyLine("S", [&read](const IniFile::KeyLine& line) {
        read.push_back(std::string(line.name) + "=" + std::string(line.value));
    });
    std::vector<std::string> expected;
    for (const auto& [key, value] : written) {
        // Mirrors the reader's trimming, which drops every byte up to and including ' ' at both
        // ends, so "\tx\v" is expected to read back as "x".
        std::string_view trimmed = key;
        while (!trimmed.empty() && static_cast<unsigned char>(trimmed.front()) <= ' ')
            trimmed.remove_prefix(1);
        while (!trimmed.empty() && static_cast<unsigned char>(trimmed.back()) <= ' ')
            trimmed.remove_suffix(1);
        expected.push_back(std::string(trimmed) + "=" + value);
    }
    EXPECT_EQ(read, expected);
    // These stay refused even with blanks or a tab in front, because trimming would leave a line
    // starting with ';'. '=' and a line break are refused outright.
    for (const char* key : {";k", "  ;k", "\t;k", "a=b", "a\nb"})
        EXPECT_FALSE(IniFile::IsWritableKey(key)) << key;
}

TEST(IniFile, MissingFileIsEmptyAndSaveCreatesIt) {
    TempDir dir;
    // A path that does not exist yet gives an empty IniFile instead of an error.
    IniFile ini(dir.file("new.ini"));
    EXPECT_FALSE(ini.SectionExists("S"));
    ini.WriteString("S", "k", "v");
    ini.Save();
    EXPECT_EQ(TempDir::read(dir.file("new.ini")), "[S]\nk=v\n");
    // A fresh IniFile reads the saved file with the section and key in a different case.
    EXPECT_EQ(IniFile(dir.file("new.ini")).ReadString("s", "K", ""), "v");
    // Nothing but the file is left in the folder (no temporary file).
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(IniFile, UnreadableFileRaises) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("folder.ini"));
    // A folder cannot be read as a file, so the constructor throws.
    EXPECT_THROW(IniFile(dir.file("folder.ini")), IniFileError);
}

TEST(IniFile, FailedSaveLeavesTheOldFileIntact) {
    TempDir dir;
    const std::string old = "[S]\nk=old\n";
    const auto file = dir.write("keep.ini", old);
    IniFile ini(file);
    ini.WriteString("S", "long", std::string(4096, 'x'));

    // The disk "fills up" while the new contents are written.
    struct rlimit saved {};
    // Saves the current file-size limit so it can be restored after the failing save.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignoring it makes
    // the write fail with an error instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // With a 1024-byte cap, the 4096 'x' value cannot be written in full.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(ini.Save(), IniFileError);
    // The limit and the handler are restored before the checks, so a failing check does not leave
    // them in place for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(TempDir::read(file), old);
    // A single folder entry shows the failed save left no half-written file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(IniFile, SaveKeepsTheFilesPermissions) {
    TempDir dir;
    const auto file = dir.write("p.ini", "[S]\n");
    // This is owner read and write plus group read. Save must leave exactly this mode, not
    // whatever a newly created file would get.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    IniFile ini(file);
    ini.WriteString("S", "k", "v");
    ini.Save();
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);
}
