#pragma once
#include "output/tablecell/CellTypes.h"

#include <optional>
#include <string_view>

namespace fluvora {

// Values of the table-layout document's attributes. Each parser returns nothing when the text does not
// read; the caller rejects the document then.

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

// Whole number, surrounding blanks allowed, optional sign.
std::optional<int> ParseLayoutInteger(std::string_view text);

// A length in printer pixels at dpi: "<decimal>mm", "<integer>px", "<decimal>%" (only with a reference)
// or a bare integer. Suffixes in any case; '.' is the decimal separator whatever the locale.
std::optional<int> ParseLayoutLength(std::string_view text, int dpi, std::optional<int> reference);

// "#rrggbb" exactly, hexadecimal digits of either case; red + green * 256 + blue * 65536.
std::optional<CellColor> ParseLayoutColor(std::string_view text);

// "yes" / "no" in any case.
std::optional<bool> ParseLayoutYesNo(std::string_view text);
std::optional<TTableCellHAlign> ParseLayoutHAlign(std::string_view text);
std::optional<TTableCellVAlign> ParseLayoutVAlign(std::string_view text);
std::optional<TTableCellPictureMode> ParseLayoutPictureMode(std::string_view text);

} // namespace fluvora
