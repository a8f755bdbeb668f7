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

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Blanks are every byte up to and including the space (tabs, CR, other control bytes).
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        return v.substr(1, v.size() - 2);
    return v;
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// The text to put after "key=" so that reading it back gives exactly `value`.
std::string EncodeValue(std::string_view value) {
    const bool needsQuotes =
        !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                           (value.size() >= 2 && value.front() == '"' && value.back() == '"'));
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
    if (fd < 0) {
        if (errno == ENOENT)
            return;
        throw IniFileError("cannot read " + file_.string() + ": " + ErrnoText());
    }
    std::string bytes;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const std::string why = ErrnoText();
            ::close(fd);
            throw IniFileError("cannot read " + file_.string() + ": " + why);
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    Parse(bytes);
}

IniFile IniFile::FromText(std::string_view text) {
    IniFile ini;
    ini.Parse(text);
    return ini;
}

void IniFile::Parse(std::string_view text) {
    lines_.clear();
    sections_.clear();
    bom_ = text.substr(0, kBom.size()) == kBom;
    if (bom_)
        text.remove_prefix(kBom.size());
    const std::size_t firstBreak = text.find('\n');
    eol_ = (firstBreak != std::string_view::npos && firstBreak > 0 && text[firstBreak - 1] == '\r') ? "\r\n"
                                                                                                    : "\n";

    int current = -1;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);

        Line line;
        line.raw = std::string(raw);
        const std::string_view s = Trim(raw);
        if (!s.empty() && s.front() == '[' && s.back() == ']' && s.size() >= 2) {
            sections_.push_back(Section{std::string(Trim(s.substr(1, s.size() - 2))), lines_.size()});
            current = static_cast<int>(sections_.size()) - 1;
        } else if (!s.empty() && s.front() != ';' && current >= 0) {
            line.isKey = true;
            const std::size_t eq = s.find('=');
            if (eq == std::string_view::npos) {
                line.value = std::string(s);
            } else {
                line.name = std::string(Trim(s.substr(0, eq)));
                line.value = std::string(Unquote(Trim(s.substr(eq + 1))));
            }
        }
        line.section = current;
        lines_.push_back(std::move(line));
    }
}

int IniFile::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (EqualsIgnoreAsciiCase(sections_[i].name, section))
            return static_cast<int>(i);
    return -1;
}

const IniFile::Line* IniFile::FindKey(std::string_view section, std::string_view key) const {
    for (const Line& line : lines_)
        if (line.isKey && EqualsIgnoreAsciiCase(line.name, key) &&
            EqualsIgnoreAsciiCase(sections_[static_cast<std::size_t>(line.section)].name, section))
            return &line;
    return nullptr;
}

bool IniFile::SectionExists(std::string_view section) const {
    return FindSection(section) >= 0;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    return FindKey(section, key) != nullptr;
}

std::vector<std::string> IniFile::ReadSectionValues(std::string_view section) const {
    std::vector<std::string> out;
    for (const Line& line : lines_) {
        if (!line.isKey ||
            !EqualsIgnoreAsciiCase(sections_[static_cast<std::size_t>(line.section)].name, section))
            continue;
        if (Trim(line.raw).find('=') == std::string_view::npos)
            out.push_back(line.value);
        else
            out.push_back(line.name + "=" + line.value);
    }
    return out;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    const Line* line = FindKey(section, key);
    return line ? line->value : std::string(defaultValue);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t defaultValue) const {
    const Line* line = FindKey(section, key);
    if (!line)
        return defaultValue;
    std::string_view v = line->value;
    if (!v.empty() && v.front() == '+')
        v.remove_prefix(1);
    if (v.empty() || v.front() == '+')
        return defaultValue;
    std::int32_t result = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), result);
    if (ec != std::errc() || end != v.data() + v.size())
        return defaultValue;
    return result;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) ||
        key.find('=') != std::string_view::npos)
        throw IniFileError("cannot write a line break or '=' into an INI name or value");
    const std::string trimmedKey(Trim(key));
    const std::string raw = trimmedKey + "=" + EncodeValue(value);

    for (Line& line : lines_) {
        if (line.isKey && EqualsIgnoreAsciiCase(line.name, trimmedKey) &&
            EqualsIgnoreAsciiCase(sections_[static_cast<std::size_t>(line.section)].name, section)) {
            line.raw = raw;
            line.name = trimmedKey;
            line.value = std::string(value);
            return;
        }
    }

    Line line;
    line.raw = raw;
    line.isKey = true;
    line.name = trimmedKey;
    line.value = std::string(value);

    int idx = FindSection(section);
    if (idx < 0) {
        const std::string name(Trim(section));
        sections_.push_back(Section{name, lines_.size()});
        idx = static_cast<int>(sections_.size()) - 1;
        Line header;
        header.raw = std::string("[").append(name).append("]");
        header.section = idx;
        lines_.push_back(std::move(header));
        line.section = idx;
        lines_.push_back(std::move(line));
        return;
    }

    // Behind the last key of the section, or right behind its header.
    std::size_t pos = sections_[static_cast<std::size_t>(idx)].headerLine + 1;
    for (std::size_t i = pos; i < lines_.size() && lines_[i].section == idx; ++i)
        if (lines_[i].isKey)
            pos = i + 1;
    line.section = idx;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(line));
    for (Section& s : sections_)
        if (s.headerLine >= pos)
            ++s.headerLine;
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    char buf[16];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    WriteString(section, key, std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

std::string IniFile::Text() const {
    std::string out;
    if (bom_)
        out.append(kBom);
    for (const Line& line : lines_)
        out.append(line.raw).append(eol_);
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
