/*
 * Keeps a whole INI file as one string, text_, and describes it by Line and Section records that
 * hold offsets into that string rather than pointers, so the string may grow. Loading reads the
 * file into text_, and Parse splits it once into line records. Every lookup walks those records
 * and compares names without ASCII case. Writing appends the new line's text to the end of text_
 * and places a Line record where the old key was, after the section's last key, or after a new
 * header. Text rebuilds the file in record order, with every untouched line as it was, and Save
 * hands that text to the atomic file writer.
 */
#include "common/config/IniFile.h"

#include "common/core/AtomicFile.h"
#include "common/core/ResourceStrings.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fluvora {

namespace {

// The UTF-8 byte order mark; Parse keeps it out of the lines and Text writes it back.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Blanks are every byte up to and including the space (tabs, CR, other control bytes).
bool IsBlank(char c) {
    // The cast to unsigned keeps bytes of 0x80 and above, such as UTF-8 sequences, from ever
    // counting as blanks.
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Only a matching pair is taken off: a lone '"' (size 1), or a quote at only one end, stays as it
// is.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        return v.substr(1, v.size() - 2);
    return v;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// The text to put after "key=" so that reading it back gives exactly `value`: quoted where blanks around
// it would be trimmed, quotes around it taken off, or the whole line, from a key starting with '[' to a
// value ending with ']', read as a section header.
std::string EncodeValue(std::string_view key, std::string_view value) {
    // Example: key "a" with value " x" is written as "\" x\"", since trimming would drop the
    // leading blank. Value "[x]" with key "[k" is quoted too, since the line "[k=[x]" would read
    // as a section header. An empty value is never quoted.
    const bool needsQuotes =
        !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                           (value.size() >= 2 && value.front() == '"' && value.back() == '"') ||
                           (value.back() == ']' && !key.empty() && key.front() == '['));
    if (!needsQuotes)
        return std::string(value);
    std::string out;
    out.reserve(value.size() + 2);
    out.append(1, '"').append(value).append(1, '"');
    return out;
}

std::string ErrnoText() {
    return SystemErrorText(errno);
}

} // namespace

IniFile::IniFile(std::filesystem::path file) : file_(std::move(file)) {
    const int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    // Only a missing file gives an empty INI; any other open failure raises.
    if (fd < 0) {
        if (errno == ENOENT)
            return;
        throw IniFileError("cannot read " + file_.string() + ": " + ErrnoText());
    }
    struct stat info {};
    // The size is only a hint for reserve; the loop below reads until end of file whatever it
    // says.
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        text_.reserve(static_cast<std::size_t>(info.st_size));
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A read interrupted by a signal is retried, not reported.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // The error text is taken before close, which may change errno.
            const std::string why = ErrnoText();
            ::close(fd);
            throw IniFileError("cannot read " + file_.string() + ": " + why);
        }
        if (n == 0)
            break;
        text_.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    Parse();
}

// file_ stays empty, so Save raises until SaveAs is given a name.
IniFile IniFile::FromText(std::string_view text) {
    IniFile ini;
    ini.text_.assign(text);
    ini.Parse();
    return ini;
}

// Returns an offset into text_, which stays correct when append moves the string's storage, where
// a view or pointer would not.
IniFile::Span IniFile::Append(std::string_view text) {
    const Span span{text_.size(), text.size()};
    text_.append(text);
    return span;
}

void IniFile::Parse() {
    lines_.clear();
    sections_.clear();
    std::string_view text(text_);
    // Only the bytes after the mark become lines, so no key or header starts with it.
    bom_ = text.substr(0, kBom.size()) == kBom;
    if (bom_)
        text.remove_prefix(kBom.size());
    const std::size_t firstBreak = text.find('\n');
    // The first line's ending is used for every line in Text, so a file with mixed endings is
    // saved with one kind; a file without any break gets "\n".
    eol_ = (firstBreak != std::string_view::npos && firstBreak > 0 && text[firstBreak - 1] == '\r') ? "\r\n"
                                                                                                    : "\n";
    // Only valid for pieces that are views into text_: the offset is their distance from its
    // start.
    const auto spanOf = [this](std::string_view piece) {
        return Span{static_cast<std::size_t>(piece.data() - text_.data()), piece.size()};
    };

    int current = -1;
    // The loop stops once the text is used up, so a final line break adds no empty line. Text
    // writes eol_ after each line, so such a file round-trips, and a file without a final break
    // gains one.
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // A trailing CR is taken off each line, whatever eol_ is.
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);

        Line line;
        line.raw = spanOf(raw);
        const std::string_view s = Trim(raw);
        // This is checked before the comment test; "[]" gives a section with an empty name.
        // headerLine is the index this header line is about to get.
        if (!s.empty() && s.front() == '[' && s.back() == ']' && s.size() >= 2) {
            sections_.push_back(Section{spanOf(Trim(s.substr(1, s.size() - 2))), lines_.size()});
            current = static_cast<int>(sections_.size()) - 1;
        } else if (!s.empty() && s.front() != ';' && current >= 0) {
            line.isKey = true;
            const std::size_t eq = s.find('=');
            line.hasEquals = eq != std::string_view::npos;
            if (!line.hasEquals) {
                // A line without '=' keeps an empty name, so a key lookup matches it only for an
                // empty key.
                line.value = spanOf(s);
            } else {
                // The split is at the first '=', so "a=b=c" has name "a" and value "b=c".
                line.name = spanOf(Trim(s.substr(0, eq)));
                line.value = spanOf(Unquote(Trim(s.substr(eq + 1))));
            }
        }
        line.section = current;
        lines_.push_back(line);
    }
}

// Returns the first of several sections with the same name, which is where WriteString adds new
// keys.
int IniFile::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (EqualsIgnoreAsciiCase(View(sections_[i].name), section))
            return static_cast<int>(i);
    return -1;
}

bool IniFile::InSection(const Line& line, std::string_view section) const {
    return line.section >= 0 &&
           EqualsIgnoreAsciiCase(View(sections_[static_cast<std::size_t>(line.section)].name), section);
}

// The first matching line across all sections of that name wins, in file order.
const IniFile::Line* IniFile::FindKey(std::string_view section, std::string_view key) const {
    for (const Line& line : lines_)
        if (line.isKey && EqualsIgnoreAsciiCase(View(line.name), key) && InSection(line, section))
            return &line;
    return nullptr;
}

bool IniFile::SectionExists(std::string_view section) const {
    return FindSection(section) >= 0;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    return FindKey(section, key) != nullptr;
}

void IniFile::ForEachKeyLine(std::string_view section,
                             const std::function<void(const KeyLine&)>& visit) const {
    // Section names are compared once each, not once per line.
    std::vector<char> matches(sections_.size());
    for (std::size_t i = 0; i < sections_.size(); ++i)
        matches[i] = EqualsIgnoreAsciiCase(View(sections_[i].name), section);
    // Key lines always have a section index of 0 or more, so indexing matches is in range.
    for (const Line& line : lines_)
        if (line.isKey && matches[static_cast<std::size_t>(line.section)])
            visit(KeyLine{View(line.name), View(line.value), line.hasEquals});
}

std::vector<std::string> IniFile::ReadSectionValues(std::string_view section) const {
    std::vector<std::string> out;
    ForEachKeyLine(section, [&out](const KeyLine& line) {
        if (!line.hasEquals)
            out.emplace_back(line.value);
        else
            out.emplace_back(std::string(line.name).append("=").append(line.value));
    });
    return out;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    const Line* line = FindKey(section, key);
    return std::string(line ? View(line->value) : defaultValue);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t defaultValue) const {
    const Line* line = FindKey(section, key);
    if (!line)
        return defaultValue;
    std::string_view v = View(line->value);
    // from_chars accepts '-' but not '+', so one leading '+' is removed here; a second '+', or a
    // lone "+", reads as the default.
    if (!v.empty() && v.front() == '+')
        v.remove_prefix(1);
    if (v.empty() || v.front() == '+')
        return defaultValue;
    std::int32_t result = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), result);
    // A value out of 32-bit range, or one with trailing characters as in "12a" or "1.5", gives the
    // default.
    if (ec != std::errc() || end != v.data() + v.size())
        return defaultValue;
    return result;
}

bool IniFile::IsWritableKey(std::string_view key) {
    // A line whose first non-blank character is ';' is read as a comment.
    const std::string_view trimmed = Trim(key);
    // Blanks around the key are allowed, since WriteString trims them.
    return !HasLineBreak(key) && key.find('=') == std::string_view::npos &&
           (trimmed.empty() || trimmed.front() != ';');
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (HasLineBreak(section) || !IsWritableKey(key) || HasLineBreak(value))
        throw IniFileError("cannot write a line break or '=' into an INI name or value");
    // Built before anything is appended: the arguments may be views into text_.
    const std::string trimmedKey(Trim(key));
    // The quoting test sees the trimmed key, the one the written line starts with.
    const std::string encoded = EncodeValue(trimmedKey, value);
    const std::string sectionName(Trim(section));
    const std::string raw = trimmedKey + "=" + encoded;

    Line line;
    line.raw = Append(raw);
    line.isKey = true;
    line.hasEquals = true;
    // Name and value point into the appended raw text. Example: key "a" with value " x" gives raw
    // 'a=" x"', and (4 - 2) / 2 = 1 quote is skipped, so the value starts at at + 1 + 1 + 1 = 3
    // with size 2.
    line.name = Span{line.raw.at, trimmedKey.size()};
    // The value read back is the one given: inside the quotes that EncodeValue may have put around it.
    line.value =
        Span{line.raw.at + trimmedKey.size() + 1 + (encoded.size() - value.size()) / 2, value.size()};

    for (Line& existing : lines_) {
        if (existing.isKey && EqualsIgnoreAsciiCase(View(existing.name), trimmedKey) &&
            InSection(existing, section)) {
            line.section = existing.section;
            // Replacing the record in place keeps the line's position; the old text stays in text_
            // with nothing pointing at it.
            existing = line;
            return;
        }
    }

    int idx = FindSection(section);
    if (idx < 0) {
        // The header gets index lines_.size(), the slot it is pushed into next; its name span is
        // filled in once Append has placed the text.
        sections_.push_back(Section{Span{}, lines_.size()});
        idx = static_cast<int>(sections_.size()) - 1;
        Line header;
        header.raw = Append("[" + sectionName + "]");
        header.section = idx;
        sections_.back().name = Span{header.raw.at + 1, sectionName.size()};
        lines_.push_back(header);
        line.section = idx;
        lines_.push_back(line);
        return;
    }

    // Behind the last key of the section, or right behind its header.
    std::size_t pos = sections_[static_cast<std::size_t>(idx)].headerLine + 1;
    // The scan stops at the next section's first line; blank and comment lines after the last key
    // end up behind the new key.
    for (std::size_t i = pos; i < lines_.size() && lines_[i].section == idx; ++i)
        if (lines_[i].isKey)
            pos = i + 1;
    line.section = idx;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(pos), line);
    // The insert moves every later line down by one, so each header at or after pos moves with it.
    for (Section& s : sections_)
        if (s.headerLine >= pos)
            ++s.headerLine;
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    char buf[16];
    // 16 bytes hold any int32 (at most 11 characters), so to_chars cannot fail here.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    WriteString(section, key, std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

std::string IniFile::Text() const {
    std::string out;
    if (bom_)
        out.append(kBom);
    // Every line gets eol_, the last one included.
    for (const Line& line : lines_)
        out.append(View(line.raw)).append(eol_);
    return out;
}

void IniFile::Save() const {
    SaveAs(file_);
}

void IniFile::SaveAs(const std::filesystem::path& file) const {
    if (file.empty())
        throw IniFileError("no file name to save the INI file to");
    try {
        WriteFileAtomically(file.string(), Text());
    } catch (const AtomicFileError& e) {
        throw IniFileError("cannot write " + file.string() + ": " + SystemErrorText(e.Error()));
    }
}

} // namespace fluvora
