#include "output/tablecell/WordWrap.h"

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

// Index of the last entry of an ascending sequence for which fits() holds, given that fits() holds for a
// prefix of the sequence only; -1 when it holds for none. Galloping keeps the measured texts short.
template <typename Fits>
long LastFitting(std::size_t count, Fits fits) {
    if (count == 0 || !fits(0))
        return -1;
    std::size_t good = 0;
    std::size_t step = 1;
    std::size_t bad = count;
    while (true) {
        const std::size_t probe = good + step;
        if (probe >= count)
            break;
        if (fits(probe)) {
            good = probe;
            step *= 2;
        } else {
            bad = probe;
            break;
        }
    }
    while (bad - good > 1) {
        const std::size_t mid = good + (bad - good) / 2;
        if (fits(mid))
            good = mid;
        else
            bad = mid;
    }
    return static_cast<long>(good);
}

std::size_t CodePointCount(std::string_view s) {
    std::size_t n = 0;
    for (char c : s)
        n += IsLeadByte(c) ? 1 : 0;
    return n;
}

// Splits one too-wide line into a head that fits (or a single character) and the rest.
void SplitLine(std::string_view line, int innerWidth, const TextWidthFn& width, std::string_view& head,
               std::string_view& rest) {
    // Word breaks: the last blank of every run of blanks that has text before it.
    std::vector<std::size_t> breaks;
    for (std::size_t p = 0; p + 1 < line.size(); ++p)
        if (IsBreakByte(line[p]) && !IsBreakByte(line[p + 1]) && !RightTrim(line.substr(0, p)).empty())
            breaks.push_back(p);
    const long lastWord = LastFitting(breaks.size(), [&](std::size_t i) {
        return width(RightTrim(line.substr(0, breaks[i]))) <= innerWidth;
    });
    if (lastWord >= 0) {
        const std::size_t p = breaks[static_cast<std::size_t>(lastWord)];
        head = RightTrim(line.substr(0, p));
        rest = line.substr(p + 1);
        return;
    }
    // The first word alone is too wide: break it between characters, keeping at least one.
    const std::string_view word = breaks.empty() ? line : RightTrim(line.substr(0, breaks.front()));
    std::vector<std::size_t> ends; // byte length of each prefix of 2, 3, ... characters
    for (std::size_t i = 1; i < word.size(); ++i)
        if (IsLeadByte(word[i]))
            ends.push_back(i);
    std::size_t firstEnd = word.size();
    if (!ends.empty()) {
        firstEnd = ends.front();
        ends.erase(ends.begin());
        ends.push_back(word.size());
    }
    const long longest =
        LastFitting(ends.size(), [&](std::size_t i) { return width(line.substr(0, ends[i])) <= innerWidth; });
    const std::size_t cut = longest >= 0 ? ends[static_cast<std::size_t>(longest)] : firstEnd;
    head = line.substr(0, cut);
    // A word kept whole (one character too wide for the cell) hands the text after its blank down.
    rest = (cut == word.size() && !breaks.empty()) ? line.substr(breaks.front() + 1) : line.substr(cut);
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

std::vector<std::string> WrapTextLines(std::string_view text, int innerWidth, const TextWidthFn& width) {
    std::vector<std::string> out;
    for (const std::string& source : SplitTextLines(text)) {
        std::string_view line = RightTrim(source);
        while (CodePointCount(line) > 1 && width(line) > innerWidth) {
            std::string_view head;
            std::string_view rest;
            SplitLine(line, innerWidth, width, head, rest);
            out.emplace_back(head);
            line = rest;
        }
        out.emplace_back(line);
    }
    return out;
}

} // namespace fluvora
