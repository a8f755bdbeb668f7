#include "output/tablecell/WordWrap.h"

#include <algorithm>
#include <cstddef>

namespace fluvora {

namespace {

bool IsBreakByte(char c) {
    return static_cast<unsigned char>(c) <= 32;
}
bool IsLeadByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

std::string_view RightTrim(std::string_view s) {
    while (!s.empty() && IsBreakByte(s.back()))
        s.remove_suffix(1);
    return s;
}

// The first character boundary at or after pos.
std::size_t Boundary(std::string_view s, std::size_t pos) {
    while (pos < s.size() && !IsLeadByte(s[pos]))
        ++pos;
    return pos < s.size() ? pos : s.size();
}

// A line up to this many bytes is first measured whole: most lines of a document fit their cell, and one
// measurement then replaces the galloping's several.
constexpr std::size_t kWholeLineProbe = 256;

// Byte length of the longest prefix (whole characters) no wider than innerWidth; the line's length when
// all of it fits. Galloping from the start keeps the measured texts about as long as one output line.
std::size_t LongestFit(std::string_view line, int innerWidth, const TextWidthFn& width) {
    if (line.size() <= kWholeLineProbe && width(line) <= innerWidth)
        return line.size();
    std::size_t good = 0;
    std::size_t bad = line.size() + 1;
    std::size_t step = 1;
    while (true) {
        const std::size_t probe = Boundary(line, good + step);
        if (probe <= good)
            return good;
        if (width(line.substr(0, probe)) <= innerWidth) {
            good = probe;
            if (probe == line.size())
                return good;
            step *= 2;
        } else {
            bad = probe;
            break;
        }
    }
    while (true) {
        std::size_t mid = Boundary(line, good + (bad - good) / 2);
        if (mid <= good)
            mid = Boundary(line, good + 1);
        if (mid >= bad)
            return good;
        if (width(line.substr(0, mid)) <= innerWidth)
            good = mid;
        else
            bad = mid;
    }
}

// Splits a too-wide line (of fit bytes fitting) into a head and the rest: at the last word end that fits,
// else between characters of the first word, keeping at least one character.
void SplitLine(std::string_view line, std::size_t fit, std::string_view& head, std::string_view& rest) {
    std::size_t cut = 0;
    for (std::size_t e = std::min(fit, line.size() - 1); e >= 1; --e) {
        if (IsBreakByte(line[e]) && !IsBreakByte(line[e - 1])) {
            cut = e;
            break;
        }
    }
    if (cut == 0)
        cut = fit > 0 ? fit : Boundary(line, 1);
    head = line.substr(0, cut);
    if (cut < line.size() && IsBreakByte(line[cut]) && !IsBreakByte(line[cut - 1])) {
        // The blanks between the head and the next word go with neither.
        std::size_t p = cut;
        while (p + 1 < line.size() && IsBreakByte(line[p + 1]))
            ++p;
        rest = line.substr(p + 1);
    } else {
        rest = line.substr(cut);
    }
}

} // namespace

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> KeptTextLines(std::string_view text) {
    std::vector<std::string> lines = SplitTextLines(text);
    for (std::string& line : lines)
        line.resize(RightTrim(line).size());
    return lines;
}

std::vector<std::string> WrapTextLines(std::string_view text, int innerWidth, const TextWidthFn& width) {
    std::vector<std::string> out;
    for (const std::string& source : SplitTextLines(text)) {
        std::string_view line = RightTrim(source);
        while (Boundary(line, 1) < line.size()) { // more than one character
            const std::size_t fit = LongestFit(line, innerWidth, width);
            if (fit == line.size())
                break;
            std::string_view head;
            std::string_view rest;
            SplitLine(line, fit, head, rest);
            out.emplace_back(head);
            line = rest;
        }
        out.emplace_back(line);
    }
    return out;
}

} // namespace fluvora
