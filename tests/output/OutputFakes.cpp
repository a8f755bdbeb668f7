/*
 * Counts one character per UTF-8 byte that is not a continuation byte, each half the font's pixel
 * size wide, and finds recorded text by exact match.
 */
#include "tests/output/OutputFakes.h"

namespace fluvora::test {

int FakeMeasurer::TextWidth(const CellFont& font, std::string_view utf8) {
    ++calls;
    int count = 0;
    for (char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count * (font.PixelSize() / 2);
}

const RecordingCanvas::Text* RecordingCanvas::FindText(const std::string& text) const {
    for (const Text& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

} // namespace fluvora::test
