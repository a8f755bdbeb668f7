// Measuring text for line breaks: a line that fits is measured once, widths kept by the measurer are the
// font's own, and the real faces widen with every character, which the whole-line measurement relies on.
#include "output/tablecell/WordWrap.h"
#include "output/tableprinter/QtCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fluvora {
namespace {

TEST(TextMeasure, ALineThatFitsIsMeasuredOnce) {
    struct Case {
        std::string text;
        int width;
        int calls; // at most
        std::vector<std::string> lines;
    } cases[] = {
        {"1234.00", 40, 1, {"1234.00"}},
        {"one two three", 13, 1, {"one two three"}},
        {"one two three", 12, 12, {"one two", "three"}},
        {std::string(300, 'x'), 400, 12, {std::string(300, 'x')}}, // too long to try whole
    };
    for (const Case& c : cases) {
        int calls = 0;
        const TextWidthFn width = [&](std::string_view s) {
            ++calls;
            return static_cast<int>(s.size());
        };
        EXPECT_EQ(WrapTextLines(c.text, c.width, width), c.lines) << c.text;
        EXPECT_LE(calls, c.calls) << c.text;
    }
}

std::vector<CellFont> DocumentFonts() {
    std::vector<CellFont> fonts;
    for (const char* name : {"Arial", "Arial Narrow"})
        for (bool bold : {false, true}) {
            CellFont f;
            f.name = name;
            f.size = 8;
            f.dpi = 600;
            f.bold = bold;
            fonts.push_back(f);
        }
    return fonts;
}

const char* const kTexts[] = {
    "Kéménytest elem 33 cm, tisztítóajtóval és kondenzátumgyűjtővel",
    "Coș de fum, ușă de curățare, tub de racord 45° — AVATAR Wo Tc fi ffl",
    "Weight 12 kg, 2 Cleaner Door, Estuarine Taper, Base rain protector; L.T.Y.A.V.W.",
};

TEST(TextMeasure, KeptWidthsAreTheFontsOwn) {
    QtTextMeasurer kept;
    for (int round = 0; round < 2; ++round) // the second round answers from what was kept
        for (const CellFont& font : DocumentFonts())
            for (const char* text : kTexts) {
                QtTextMeasurer fresh;
                EXPECT_EQ(kept.TextWidth(font, text), fresh.TextWidth(font, text)) << text;
            }
    // Far more texts than are kept: the measurer lets some go and still answers right.
    QtTextMeasurer small;
    const CellFont font = DocumentFonts()[0];
    for (int i = 0; i < 70000; ++i)
        small.TextWidth(font, std::to_string(i));
    QtTextMeasurer fresh;
    for (int i : {0, 1, 65535, 69999})
        EXPECT_EQ(small.TextWidth(font, std::to_string(i) + " x"),
                  fresh.TextWidth(font, std::to_string(i) + " x"));
    EXPECT_EQ(small.TextWidth(font, "Kémény"), fresh.TextWidth(font, "Kémény"));
}

TEST(TextMeasure, EveryCharacterWidensTheLineInTheDocumentsFaces) {
    QtTextMeasurer measurer;
    for (const CellFont& font : DocumentFonts())
        for (const char* text : kTexts) {
            const std::string s(text);
            int last = 0;
            for (std::size_t n = 1; n <= s.size(); ++n) {
                if (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
                    continue; // within a character
                const int w = measurer.TextWidth(font, std::string_view(s).substr(0, n));
                EXPECT_GE(w, last) << s.substr(0, n);
                last = w;
            }
        }
}

} // namespace
} // namespace fluvora
