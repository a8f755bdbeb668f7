#include "app/maintenance/MaintenancePassword.h"

#include <gtest/gtest.h>

#include <set>

using namespace fluvora;

TEST(MaintenancePassword, ValueOfAcceptedPasswords) {
    const struct {
        const char* password;
        std::uint64_t value;
    } cases[] = {
        {"abcd", 727394}, // 11 + 12*37 + 13*37^2 + 14*37^3
        {"ABCD", 727394}, // case ignored
        {"aBcD", 727394},
        {"0000", 1 + 37 + 37 * 37 + 37 * 37 * 37}, // "0" weighs 1, not 0
        {"kaven2024", 17850012443179ULL},          // the demo password
        {"zzzzzzzzzzzz", 6582952005840035280ULL},  // 37^12 - 1: the largest value, 19 digits
    };
    for (const auto& c : cases) {
        const auto v = MaintenancePasswordValue(c.password);
        ASSERT_TRUE(v.has_value()) << c.password;
        EXPECT_EQ(*v, c.value) << c.password;
    }
}

TEST(MaintenancePassword, RefusedPasswordsGiveNoValueAndNoCode) {
    for (const char* p : {"", "abc", "abcdefghijklm", "ab d", "ab-d", "abcd!", "abcé", "Straße12", "İabc"}) {
        EXPECT_FALSE(MaintenancePasswordValue(p).has_value()) << p;
        EXPECT_EQ(EncodeMaintenancePassword(p), "") << p;
    }
}

TEST(MaintenancePassword, CodeIsFillerThenZeroThenValue) {
    const struct {
        const char* password;
        std::string code;
    } cases[] = {
        // 4 characters: 13 filler digits, "0", 6 value digits.
        {"abcd", "5555555555555"
                 "0"
                 "727394"},
        // 12 characters of the largest value: no room for filler.
        {"ZZZZZZZZZZZZ", "0"
                         "6582952005840035280"},
        {"kaven2024", "55555"
                      "0"
                      "17850012443179"},
    };
    for (const auto& c : cases) {
        const std::string code = EncodeMaintenancePassword(c.password, [] { return 5; });
        EXPECT_EQ(code, c.code) << c.password;
        EXPECT_EQ(code.size(), kMaintenanceCodeLength) << c.password;
    }
    // A source giving digits outside 1-9 still never puts a 0 into the filler.
    int next = -20;
    const std::string folded = EncodeMaintenancePassword("abcd", [&] { return next += 7; });
    EXPECT_EQ(folded.find('0'), 13u) << folded;
}

TEST(MaintenancePassword, RandomFillerDiffersAndStillMatches) {
    std::set<std::string> codes;
    for (int i = 0; i < 6; ++i) {
        const std::string code = EncodeMaintenancePassword("Kaven2024");
        ASSERT_EQ(code.size(), 20u);
        const auto zero = code.find('0');
        ASSERT_EQ(zero, 5u) << code; // 5 filler digits 1-9 before the separator
        EXPECT_EQ(code.substr(zero), "017850012443179");
        codes.insert(code);
    }
    // Six draws of five random digits: equal codes would mean an unseeded or constant source.
    EXPECT_GT(codes.size(), 1u);
    EXPECT_TRUE(SameMaintenanceCode(*codes.begin(), *codes.rbegin()));
}

TEST(MaintenancePassword, SameCodeComparesOnlyWhatFollowsTheFirstZero) {
    const std::string demo = "73159017850012443179"; // the demo database's code, written by hand
    const struct {
        std::string a, b;
        bool same;
    } cases[] = {
        {demo, EncodeMaintenancePassword("kaven2024"), true},
        {demo, EncodeMaintenancePassword("KAVEN2024"), true},
        {demo, "29481017850012443179", true},  // other filler
        {demo, "73159017850012443178", false}, // other value
        {demo, EncodeMaintenancePassword("kaven2025"), false},
        {demo, demo.substr(1), false},                           // 19 characters
        {demo, demo + "9", false},                               // 21 characters
        {"11111111111111111111", "11111111111111111111", false}, // no separator
        {"00000000000000000000", "10000000000000000000", false},
        {"00000000000000000000", "90000000000000000000", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameMaintenanceCode(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(SameMaintenanceCode(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}
