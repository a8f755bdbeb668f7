#pragma once
#include <array>
#include <cstdint>

namespace fluvora::pdf {

// Advance widths of the WinAnsi codes 32..255 in thousandths of the font size.
using TPdfWidthTable = std::array<std::uint16_t, 224>;

extern const TPdfWidthTable kCourierWidths;
extern const TPdfWidthTable kHelveticaWidths;
extern const TPdfWidthTable kHelveticaBoldWidths;
extern const TPdfWidthTable kTimesRomanWidths;
extern const TPdfWidthTable kTimesBoldWidths;
extern const TPdfWidthTable kTimesItalicWidths;
extern const TPdfWidthTable kTimesBoldItalicWidths;

} // namespace fluvora::pdf
