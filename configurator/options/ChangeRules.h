#pragma once
// What a change on the chimney editor enables: texts compared with "0" as texts, as the editor's enable
// rules do, and the Price button's rule.
#include <string_view>

namespace fluvora {

// text > "0" byte for byte: "5", "0,5" and "12" pass; "", "0", "-1" and " 5" do not.
bool TextAboveZero(std::string_view text);

// Price is enabled when height and pallet quantity are above "0" and every flue has a connection, and
// always in stock-order mode.
bool PriceButtonEnabled(std::string_view heightText, std::string_view palletQuantityText,
                        bool allFluesConnected, bool storageOrderMode);

} // namespace fluvora
