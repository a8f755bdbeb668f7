/*
 * Three-way and equality comparisons of texts, each result brought to -1, 0 or 1 through sign. The
 * number comparisons left-pad both texts with '0' to the same length and then compare bytes. The
 * trimmed variants compare TrimView results, either exactly or with only A-Z folded.
 */
#include "common/core/TextCompare.h"

#include "common/core/ResourceStrings.h"
#include "common/core/TextCase.h"
#include "common/core/TextTrim.h"

#include <algorithm>
#include <string>

namespace fluvora {

namespace {
// std::string_view::compare may return any magnitude; this reduces it to -1, 0 or 1.
int sign(int v) {
    return (v > 0) - (v < 0);
}

int compareBytes(std::string_view a, std::string_view b) {
    return sign(a.compare(b));
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Bytes are compared as unsigned, so non-ASCII bytes sort after ASCII, and when one text is a
// prefix of the other the shorter sorts first.
int compareAsciiNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(lowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(lowerAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
} // namespace

int CompareNumStr(std::string_view a, std::string_view b) {
    const std::size_t n = std::max(a.size(), b.size());
    // Example: "9" and "10" become "09" and "10", giving -1. Characters are padded, not parsed, so
    // signs and blanks take part as plain bytes.
    const std::string pa = std::string(n - a.size(), '0') + std::string(a);
    const std::string pb = std::string(n - b.size(), '0') + std::string(b);
    return compareBytes(pa, pb);
}

int CompareNumText(std::string_view a, std::string_view b) {
    // UpperText keeps byte lengths, so the padding lines up the same way as on the original texts.
    return CompareNumStr(UpperText(a), UpperText(b));
}

int CompareTrimmed(std::string_view a, std::string_view b) {
    return compareBytes(TrimView(a), TrimView(b));
}

int CompareTrimmedText(std::string_view a, std::string_view b) {
    return compareAsciiNoCase(TrimView(a), TrimView(b));
}

bool SameTrimmed(std::string_view a, std::string_view b) {
    return TrimView(a) == TrimView(b);
}

bool SameTrimmedText(std::string_view a, std::string_view b) {
    return EqualsIgnoreAsciiCase(TrimView(a), TrimView(b));
}

} // namespace fluvora
