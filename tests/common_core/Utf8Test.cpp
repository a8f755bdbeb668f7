#include "common/core/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace fluvora {
namespace {

std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();)
        out.push_back(NextCodePoint(s, i));
    return out;
}

TEST(Utf8, CodePointsAndEveryWayOfBeingMalformed) {
    constexpr char32_t R = kReplacementChar;
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"Aű–€😀", {U'A', U'ű', U'–', U'€', U'😀'}},
        {"\xC3", {R}},                      // cut off at the end
        {"\xE2\x82", {R, R}},               // cut off: each byte once
        {"\xC3(", {R, U'('}},               // a lead byte without its continuation keeps what follows
        {"\x80\xBF", {R, R}},               // stray continuation bytes
        {"\xC0\xAF", {R, R}},               // overlong '/'
        {"\xED\xA0\x80", {R, R, R}},        // a surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}}, // above U+10FFFF
        {"\xFF", {R}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodePoints(c.text), c.expected) << c.text;
}

TEST(Utf8, AppendRoundTripsAndReplacesNonCharacters) {
    std::string out;
    for (char32_t cp : {U'A', U'ő', U'–', U'😀'})
        AppendUtf8(out, cp);
    EXPECT_EQ(out, "Aő–😀");
    std::string bad;
    AppendUtf8(bad, 0xD800);
    AppendUtf8(bad, 0x110000);
    EXPECT_EQ(bad, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
} // namespace fluvora
