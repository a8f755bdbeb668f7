/*
 * Decides whether the Price button is enabled by comparing the height and pallet texts with "0" as
 * strings; stock-order mode always enables it.
 */
#include "configurator/options/ChangeRules.h"

namespace fluvora {

bool TextAboveZero(std::string_view text) {
    return text > std::string_view("0");
}

bool PriceButtonEnabled(std::string_view heightText, std::string_view palletQuantityText,
                        bool allFluesConnected, bool storageOrderMode) {
    if (TextAboveZero(heightText) && TextAboveZero(palletQuantityText) && allFluesConnected)
        return true;
    return storageOrderMode;
}

} // namespace fluvora
