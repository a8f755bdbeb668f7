/*
 * Tests conversion between the Windows-1250 code page and Unicode. It covers single characters in
 * both directions and a full 256-byte round trip, including bytes the code page leaves undefined.
 * Characters outside the page must be refused without touching the output byte. Whole strings are
 * converted to UTF-8, embedded NULs included.
 */
#include "common/core/Cp1250.h"

#include <gtest/gtest.h>

using namespace fluvora;

TEST(Cp1250, LettersOfTheCodePageMapBothWays) {
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    const Case cases[] = {
        {0x41, u'A'},      {0x80, u'\u20AC'}, {0x8A, u'\u0160'}, {0x9A, u'\u0161'},
        {0xA3, u'\u0141'}, {0xC8, u'\u010C'}, {0xD5, u'\u0150'}, {0xDB, u'\u0170'},
        {0xF5, u'\u0151'}, {0xFB, u'\u0171'}, {0xFF, u'\u02D9'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1250ToUnicode(c.byte), c.unicode) << int(c.byte);
        unsigned char back = 0;
        // ASSERT stops at the first unmappable character so that a stale value of back is never
        // compared.
        ASSERT_TRUE(UnicodeToCp1250(c.unicode, back)) << int(c.byte);
        EXPECT_EQ(back, c.byte);
    }
}

TEST(Cp1250, EveryByteRoundTripsIncludingTheUndefinedOnes) {
    for (int b = 0; b < 256; ++b) {
        unsigned char back = 0;
        ASSERT_TRUE(UnicodeToCp1250(Cp1250ToUnicode(static_cast<unsigned char>(b)), back)) << b;
        EXPECT_EQ(back, b);
    }
    // An undefined byte maps to the code point of the same value, which is how such bytes survive
    // the round trip.
    EXPECT_EQ(Cp1250ToUnicode(0x81), u'\u0081');
}

TEST(Cp1250, CharactersOutsideTheCodePageAreRefused) {
    // 0x55 is a marker: it must still be there after each refusal.
    unsigned char byte = 0x55;
    for (char32_t cp : {char32_t(0x00E6), char32_t(0x0100), char32_t(0x65E5), char32_t(0x1F600)}) {
        EXPECT_FALSE(UnicodeToCp1250(cp, byte)) << std::uint32_t(cp);
        EXPECT_EQ(byte, 0x55);
    }
}

TEST(Cp1250, TextBecomesUtf8ByteForByte) {
    EXPECT_EQ(Cp1250ToUtf8(""), "");
    EXPECT_EQ(Cp1250ToUtf8("plain ASCII\r\n"), "plain ASCII\r\n");
    // ő ű Ő Ű, the euro sign (three bytes in UTF-8), a no-break space, an undefined byte.
    EXPECT_EQ(Cp1250ToUtf8("\xF5\xFB\xD5\xDB"), "őűŐŰ");
    EXPECT_EQ(Cp1250ToUtf8("\x80 \xA0 \x81"), "\xE2\x82\xAC \xC2\xA0 \xC2\x81");
    // The explicit length keeps the NUL, which must pass through rather than end the text.
    EXPECT_EQ(Cp1250ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}
