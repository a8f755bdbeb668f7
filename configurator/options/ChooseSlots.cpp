/*
 * Maps the choice page's type buttons to their type codes and to statement rows, and spaces those
 * buttons evenly. ChooseButtonOfRow matches codes for the first seven buttons and matches Double
 * by name.
 */
#include "configurator/options/ChooseSlots.h"

#include <array>

namespace fluvora {

namespace {
// Kept in the order of the ChooseButton enumerators, because both functions index this array with
// the enum's value.
constexpr std::array<std::string_view, kChooseButtonCount> kCodes{"QRV", "QRVB", "RN",    "QV",
                                                                  "NV",  "NVQ",  "NVQF1", "DUPLA"};
} // namespace

std::string_view ChooseButtonCode(ChooseButton b) {
    return kCodes[static_cast<std::size_t>(b)];
}

std::optional<ChooseButton> ChooseButtonOfRow(std::string_view code, std::string_view name,
                                              std::string_view doubleName) {
    // Stops before the last entry, so a row with the code "DUPLA" is not matched here. The double
    // button is found only through the name test below.
    for (int i = 0; i < kChooseButtonCount - 1; ++i)
        if (code == kCodes[static_cast<std::size_t>(i)])
            return static_cast<ChooseButton>(i);
    if (name == doubleName)
        return ChooseButton::Double;
    return std::nullopt;
}

ChooseSlots ChooseButtonSlots(int top0, int bottom, int rows) {
    // Keeps the divisor at least 2. For example, top0 10, bottom 110 and rows 3 give unit 100 / 8
    // = 12, so the third button's top is 10 + 72 = 82 and its height is 24.
    if (rows < 1)
        rows = 1;
    return ChooseSlots{top0, (bottom - top0) / (3 * rows - 1)};
}

} // namespace fluvora
