/*
 * Fixed per-type rules that decide what the editor's lists hold. Most rules are plain comparisons
 * of type codes and sizes as texts. Only size ordering reads a size as a number, through
 * SizeValue, which throws SizeConversionError when a size is not a whole number.
 */
#include "configurator/options/FlueOptionRules.h"

#include "common/core/TextTrim.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

namespace fluvora {

namespace {

// Trims the size and skips one leading '+', which from_chars does not accept by itself. The whole
// rest must parse: " +12 " gives 12, while "12a", "" or a value beyond int64 throws, naming the
// untrimmed text.
std::int64_t SizeValue(std::string_view size) {
    const std::string_view s = TrimView(size);
    std::int64_t v = 0;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    if (!s.empty() && s.front() == '+')
        ++first;
    const auto res = std::from_chars(first, last, v);
    if (s.empty() || res.ec != std::errc() || res.ptr != last)
        throw SizeConversionError("'" + std::string(size) + "' is not a valid integer value");
    return v;
}

// Keys are matched as exact texts, so "08" or " 8" finds no row.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kQwzRubber{{
    {"8", "EBGF8=1,EBGF10=1,EBGF12=0,EBGF14=1,EBGF16=0,EBGF18=0,EBGF20=0,EBGF22=0"},
    {"10", "EBGF8=1,EBGF10=1,EBGF12=1,EBGF14=1,EBGF16=0,EBGF18=0,EBGF20=0,EBGF22=0"},
    {"12", "EBGF8=0,EBGF10=0,EBGF12=0,EBGF14=2,EBGF16=0,EBGF18=0,EBGF20=0,EBGF22=0"},
    {"14", "EBGF8=0,EBGF10=0,EBGF12=0,EBGF14=0,EBGF16=2,EBGF18=0,EBGF20=0,EBGF22=0"},
    {"16", "EBGF8=0,EBGF10=0,EBGF12=0,EBGF14=0,EBGF16=0,EBGF18=2,EBGF20=0,EBGF22=0"},
    {"18", "EBGF8=0,EBGF10=0,EBGF12=0,EBGF14=0,EBGF16=0,EBGF18=0,EBGF20=2,EBGF22=0"},
    {"20", "EBGF8=0,EBGF10=0,EBGF12=0,EBGF14=0,EBGF16=0,EBGF18=0,EBGF20=0,EBGF22=2"},
}};
constexpr std::string_view kNoRubber =
    "EBGF8=0,EBGF10=0,EBGF12=0,EBGF14=0,EBGF16=0,EBGF18=0,EBGF20=0,EBGF22=0";

bool OneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
    for (std::string_view c : codes)
        if (code == c)
            return true;
    return false;
}

} // namespace

// The first size is pushed without parsing. Later inserts parse the new size and every listed one
// they pass. With {"8","12"}, inserting "10" goes before "12", giving {"8","10","12"}. An equal
// value goes after the existing one, because the test is a strict >. A parse failure throws before
// anything is inserted, so the vector is left unchanged.
void InsertSizeInOrder(std::vector<std::string>& sizes, const std::string& size) {
    if (sizes.empty()) {
        sizes.push_back(size);
        return;
    }
    const std::int64_t value = SizeValue(size);
    for (auto it = sizes.begin(); it != sizes.end(); ++it)
        if (SizeValue(*it) > value) {
            sizes.insert(it, size);
            return;
        }
    sizes.push_back(size);
}

std::string UptakeRubberDefaults(std::string_view typeCode, std::string_view size) {
    if (typeCode != "QWZ")
        return std::string(kNoRubber);
    for (const auto& [s, text] : kQwzRubber)
        if (s == size)
            return std::string(text);
    // A QWZ size missing from the table gives the empty text, not kNoRubber.
    return {};
}

bool RainProtectorOffered(std::string_view code, std::string_view flueTypeCode, std::string_view flueSize,
                          bool chimneyHasSecondFlue) {
    // Only QV flues have exclusions; every other type offers every code.
    if (flueTypeCode != "QV")
        return true;
    if (!chimneyHasSecondFlue && code == "EV" && OneOf(flueSize, {"16", "18", "20"}))
        return false;
    if (chimneyHasSecondFlue && code == "EVU")
        return false;
    return true;
}

int CoverItemCount(std::string_view type1, std::string_view type2) {
    const auto narrow = [](std::string_view t) { return OneOf(t, {"NVQ", "NVQF1", "QV"}); };
    // Only the first type counts for RN. ("QRV","NV") gives 2, while ("QRV","") gives 3, because
    // the empty second type is neither QRV nor NV.
    if (narrow(type1) || narrow(type2) || type1 == "RN")
        return 2;
    if ((type1 == "QRV" || type1 == "NV") && (type2 == "QRV" || type2 == "NV"))
        return 2;
    return 3;
}

bool MoulderRingOn(int coverIndex, std::string_view type1, std::string_view type2) {
    // Only type2 is trimmed before the test; type1 is compared as given.
    return coverIndex == 0 && TrimView(type2).empty() && type1 != "NVQ" && type1 != "NVQF1";
}

std::string DiscountKeyOf(std::string_view type1Code, std::string_view type2Code) {
    return std::string(TrimView(type2Code).empty() ? type1Code : kDoubleChimneyKey);
}

} // namespace fluvora
