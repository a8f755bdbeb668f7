#pragma once
// The slots of the choice page's type buttons: the rows of the type statement divide the designed span
// (top of the first button to the bottom of the last) into slots of three units, a button two units high
// and one unit of space.
#include <optional>
#include <string_view>

namespace fluvora {

// The eight buttons of the choice page, in the order their codes are tested.
enum class ChooseButton { QRV, QRVB, RNOXD, QV, NV, NVQ, NVQF1, Double };
inline constexpr int kChooseButtonCount = 8;

// The type code a button stands for (DUPLA for the double chimney).
std::string_view ChooseButtonCode(ChooseButton b);

// The button of a statement row: a type button whose code equals the row's code exactly, else the double
// button when the row's name equals the double chimney's caption; nullopt for any other row.
std::optional<ChooseButton> ChooseButtonOfRow(std::string_view code, std::string_view name,
                                              std::string_view doubleName);

struct ChooseSlots {
    int top0 = 0;
    int unit = 0;
    int Top(int index) const { return top0 + 3 * index * unit; }
    int Height() const { return 2 * unit; }
};
// unit = (bottom - top0) div (3 rows - 1); rows is at least 1.
ChooseSlots ChooseButtonSlots(int top0, int bottom, int rows);

} // namespace fluvora
