#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

// Raised when an INI file cannot be read or saved, or a value cannot be written into one.
class IniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The INI format shared by settings.cfg, language files (.lng) and price files (.prc):
// - lines are trimmed; empty lines and lines starting with ';' carry nothing;
// - "[name]" starts a section; lines before the first section are ignored;
// - inside a section a line is key=value split at the first '=', both trimmed; a value that starts and ends
//   with '"' loses those two quotes; a line without '=' is a key with an empty name (its value is the line);
// - section and key names are compared ignoring ASCII case; the first key of a name wins.
// Bytes are taken as they are (no character-set conversion). Writing keeps every other line of the file
// as it was (other sections, keys, comments) and rewrites the whole file on Save.
class IniFile {
public:
    IniFile() = default;
    // Loads the file; a missing file gives an empty INI. A file that exists but cannot be read raises.
    explicit IniFile(std::filesystem::path file);

    // Parses text as the contents of a file (Save then needs a file name given to it).
    static IniFile FromText(std::string_view text);

    const std::filesystem::path& FileName() const { return file_; }

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;

    // The key lines of a section as "name=value" (value unquoted), in file order. A line without '='
    // comes as it stands. Several sections of the same name are read one after the other.
    std::vector<std::string> ReadSectionValues(std::string_view section) const;

    // The same lines without a copy: name and value as ReadString reads them (a line without '=' has the
    // empty name, the line as its value and hasEquals false). The views stay valid until the next write.
    struct KeyLine {
        std::string_view name;
        std::string_view value;
        bool hasEquals = true;
    };
    void ForEachKeyLine(std::string_view section, const std::function<void(const KeyLine&)>& visit) const;

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // A value that is not a whole number (optional sign, decimal digits, 32-bit range) reads as the default.
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const;

    // Replaces the first key of that name in the section, or appends the key to the section, or appends the
    // section to the file. Values with surrounding blanks or quotes, or that would make the line read as a
    // section header, are written quoted so they read back unchanged. A section, key or value holding a
    // line break (or a key holding '=' or starting with ';') cannot be written and raises, so a bad value
    // never corrupts the file.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    // True when WriteString takes the text as a key, one that reads back (trimmed) as itself: it holds no
    // line break and no '=', and does not start with ';' (after blanks), which would make its line a
    // comment.
    static bool IsWritableKey(std::string_view key);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

    // The whole file as it would be saved.
    std::string Text() const;
    // Saves through a temporary file in the same folder and a rename, so a failed write never destroys the
    // file that was there. An existing file that is not writable is not replaced. Raises on failure.
    void Save() const;
    void SaveAs(const std::filesystem::path& file) const;

private:
    // A piece of text_: the loaded file and every text written since are kept in that one string, so
    // reading a large file makes no allocation per line.
    struct Span {
        std::size_t at = 0;
        std::size_t size = 0;
    };
    struct Line {
        Span raw;           // the line as in the file, without its line ending
        int section = -1;   // index into sections_ of the section the line belongs to, -1 before the first
        bool isKey = false; // a key line (not a header, comment or blank line)
        bool hasEquals = false;
        Span name;  // key name (trimmed) of a key line
        Span value; // value (trimmed, unquoted) of a key line
    };
    struct Section {
        Span name;
        std::size_t headerLine = 0;
    };

    std::string_view View(Span span) const { return std::string_view(text_).substr(span.at, span.size); }
    Span Append(std::string_view text);
    void Parse();
    const Line* FindKey(std::string_view section, std::string_view key) const;
    int FindSection(std::string_view section) const;
    bool InSection(const Line& line, std::string_view section) const;

    std::filesystem::path file_;
    std::string text_;
    std::vector<Line> lines_;
    std::vector<Section> sections_;
    bool bom_ = false;       // the file started with a UTF-8 byte order mark; kept on save
    std::string eol_ = "\n"; // line ending of the file as loaded ("\r\n" when its first line had it)
};

} // namespace fluvora
