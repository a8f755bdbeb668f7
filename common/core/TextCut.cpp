/*
 * Cuts, splits, deletes, inserts and pads byte strings at 1-based positions, and fits text into a
 * length counted in UTF-16 units. copyRange clamps its range as Delphi Copy does and serves most
 * of the routines. The separator routines take a TFindFunc that returns a 1-based position or 0;
 * the plain forms pass PosDefault. FieldLength and CutToFieldLength walk the text by code points
 * with NextCodePoint.
 */
#include "common/core/TextCut.h"

#include "common/core/Utf8.h"

#include <algorithm>

namespace fluvora {

namespace {
// Delphi-style Copy(s, index, count) with 1-based index; anything out of range shortens the copy.
std::string copyRange(std::string_view s, std::ptrdiff_t index, std::ptrdiff_t count) {
    // A low index moves up to 1 but count stays as given: copyRange("abcdef", 0, 3) gives "abc".
    if (index < 1)
        index = 1;
    const auto size = static_cast<std::ptrdiff_t>(s.size());
    if (index > size || count <= 0)
        return {};
    // Example: size 6, index 5, count 10 gives count 2, which is "ef".
    count = std::min(count, size - index + 1);
    return std::string(s.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count)));
}
} // namespace

std::string CopyFromTo(std::string_view s, std::ptrdiff_t from, std::ptrdiff_t to) {
    // From 2 to 4 gives count 3; to below from gives a count of 0 or less and so "".
    return copyRange(s, from, to - from + 1);
}

std::string TextAroundSepWith(std::string_view s, std::string_view sep, bool exclude, TSidePosition side,
                              TFindFunc find) {
    const auto p = static_cast<std::ptrdiff_t>(find(sep, s));
    if (p <= 0)
        return std::string(s);
    const auto len = static_cast<std::ptrdiff_t>(sep.size());
    const auto size = static_cast<std::ptrdiff_t>(s.size());
    // Example: s "key=val", sep "=", p 4: exclude starts at 5 and gives "val", otherwise it starts
    // at 4 and gives "=val". Passing size as the count is enough because copyRange clamps it.
    if (side == spLeft)
        return copyRange(s, exclude ? p + len : p, size);
    // With the same example, exclude takes p-1 = 3 characters ("key"), otherwise p+len-1 = 4
    // ("key=").
    return copyRange(s, 1, exclude ? p - 1 : p + len - 1);
}

std::string TextAroundSep(std::string_view s, std::string_view sep, bool exclude, TSidePosition side) {
    return TextAroundSepWith(s, sep, exclude, side, PosDefault);
}

std::string CutAtSepWith(std::string& s, std::string_view sep, TSidePosition side, TFindFunc find) {
    const std::size_t p = find(sep, s);
    if (p == 0)
        return {};
    std::string before = s.substr(0, p - 1);
    // min keeps the start inside s, since substr throws when the start is past the end, even if
    // find reports a position near the end.
    std::string after = s.substr(std::min(s.size(), p - 1 + sep.size()));
    // spLeft keeps the text before sep in s and returns the text after it; spRight does the
    // reverse.
    if (side == spLeft) {
        s = std::move(before);
        return after;
    }
    s = std::move(after);
    return before;
}

std::string CutAtSep(std::string& s, std::string_view sep, TSidePosition side) {
    return CutAtSepWith(s, sep, side, PosDefault);
}

std::size_t SplitAtSepWith(std::string_view s, std::string_view sep, std::string& before, std::string& after,
                           TFindFunc find) {
    // Both outputs are cleared first, so a miss leaves them empty instead of holding earlier
    // contents.
    before.clear();
    after.clear();
    const std::size_t p = find(sep, s);
    if (p > 0) {
        before = std::string(s.substr(0, p - 1));
        after = std::string(s.substr(std::min(s.size(), p - 1 + sep.size())));
    }
    return p;
}

std::size_t SplitAtSep(std::string_view s, std::string_view sep, std::string& before, std::string& after) {
    return SplitAtSepWith(s, sep, before, after, PosDefault);
}

std::string TextBesidePos(std::string_view s, std::ptrdiff_t p, TSidePosition side) {
    if (p <= 0)
        return std::string(s);
    if (side == spLeft)
        return copyRange(s, p + 1, static_cast<std::ptrdiff_t>(s.size()));
    return copyRange(s, 1, p - 1);
}

std::string DeleteRange(std::string_view s, std::ptrdiff_t index, std::ptrdiff_t count) {
    const auto size = static_cast<std::ptrdiff_t>(s.size());
    // An index out of range returns s whole, unlike copyRange, which raises a low index to 1:
    // DeleteRange("abc", 0, 2) gives "abc".
    if (index < 1 || index > size || count <= 0)
        return std::string(s);
    count = std::min(count, size - index + 1);
    // Example: "abcdef", index 2, count 3 gives "a" + "ef".
    std::string out(s.substr(0, static_cast<std::size_t>(index - 1)));
    out.append(s.substr(static_cast<std::size_t>(index - 1 + count)));
    return out;
}

std::string DeleteFromTo(std::string_view s, std::ptrdiff_t from, std::ptrdiff_t to) {
    return DeleteRange(s, from, to - from + 1);
}

std::string InsertAt(std::string_view sub, std::string_view s, std::ptrdiff_t index) {
    // Example: index 0 inserts in front and index 100 appends, because index-1 is clamped to
    // 0..size.
    const auto at = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(index - 1, 0, static_cast<std::ptrdiff_t>(s.size())));
    std::string out(s.substr(0, at));
    out.append(sub).append(s.substr(at));
    return out;
}

std::string TruncateText(std::string_view s, std::size_t n) {
    // n counts bytes; an n past the end keeps all of s.
    return std::string(s.substr(0, n));
}

namespace {
std::size_t Utf16Units(char32_t codePoint) {
    // A code point above U+FFFF takes a surrogate pair in UTF-16, so it counts as two units.
    return codePoint > 0xFFFF ? 2 : 1;
}
} // namespace

std::size_t FieldLength(std::string_view s) {
    std::size_t units = 0;
    // NextCodePoint moves i on; each malformed byte reads as U+FFFD and so counts as one unit.
    for (std::size_t i = 0; i < s.size();)
        units += Utf16Units(NextCodePoint(s, i));
    return units;
}

std::string CutToFieldLength(std::string_view s, std::size_t room) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        // Decoding into a copy keeps i at the last boundary that still fit, so the cut falls
        // between characters.
        std::size_t next = i;
        units += Utf16Units(NextCodePoint(s, next));
        if (units > room)
            break;
        i = next;
    }
    // Text that fits whole comes back as it is, trailing spaces included.
    if (i == s.size())
        return std::string(s);
    std::string_view kept = s.substr(0, i);
    // Only spaces are dropped here: "ab cd" with room 3 keeps "ab " and returns "ab".
    while (!kept.empty() && kept.back() == ' ')
        kept.remove_suffix(1);
    return std::string(kept);
}

std::string FitToField(std::string_view head, std::string_view tail, std::size_t limit) {
    const std::size_t whole = FieldLength(tail);
    // Example: head "Long name", tail " (2)", limit 8: the tail takes 4 units, the head is cut to
    // "Long", and the result is "Long (2)". When the tail takes the whole limit, the room is 0 and
    // the head goes.
    return CutToFieldLength(head, whole < limit ? limit - whole : 0) + std::string(tail);
}

std::string PadStr(std::string_view s, std::size_t len, char ch, TSidePosition side) {
    // len is compared with the byte length, not the character count.
    if (s.size() >= len)
        return std::string(s);
    const std::string fill(len - s.size(), ch);
    return side == spLeft ? fill + std::string(s) : std::string(s) + fill;
}

} // namespace fluvora
