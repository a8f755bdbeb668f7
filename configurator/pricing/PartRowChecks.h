#pragma once
// The checks of a hand-edited part row (table kind 14): the quantity of a part that results on its flue,
// the rule of the part page's OK button and the guard of a row's deletion.
#include "common/core/NumberLocale.h"
#include "common/db/Dataset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fluvora {

// What the part page holds when a check runs.
struct PartRowEntry {
    std::int32_t ChimneyId = -1;
    bool Adding = true;       // add mode; otherwise edit mode
    bool PartChosen = false;  // an item of cbCPName is selected and the part name cbCPPart is not blank
    std::int32_t PartId = 0;  // add mode: held by the selected item; edit mode: eCPHiddenPartID
    bool PartIdFilled = true; // edit mode: eCPHiddenPartID holds a text
    std::int32_t RowId = 0;   // edit mode: the edited row, which does not count
    std::string Quantity;     // eCPQuantity: a signed integer, empty read as 0
    std::string FlueNumber;   // eCPFlueNumber
    std::string UnitPrice;    // eCPUnitprice: the part's price, an amount
};

// eCPFlueNumberChange's warning: the flue number read as a non-negative integer is above 2.
bool FlueNumberAboveRange(std::string_view text, const NumberLocale& locale);

// The flue number when it is exactly 0, 1 or 2 (a signed whole number, so "-1" is none of them).
std::optional<std::int32_t> PartFlueNumber(std::string_view text, const NumberLocale& locale);

// The aggregate's WHERE clause: the chimney's other rows of the part on the flue (numbers, not texts).
std::string PartQuantityWhere(std::int32_t chimneyId, std::int32_t partId, std::int32_t flue, bool adding,
                              std::int32_t rowId);

// PartsModifiedQuantity: 0 unless a part is chosen (and, in edit mode, the hidden part id is filled);
// else the sum of mennyiseg of the chimney's other rows of that part on that flue, generated and
// hand-edited alike, plus the entered quantity. A quantity or flue text that is not a whole number raises
// NumberTextError. Lookup on `dsWrk`.
std::int32_t PartsModifiedQuantity(Dataset& dsWrk, const PartRowEntry& entry, const NumberLocale& locale);

// CorrectPartsValues: the flue is 0, 1 or 2, the quantity is a whole number other than 0, and the
// resulting quantity is not negative. A quantity that is not a whole number is not correct (no raise).
bool CorrectPartsValues(Dataset& dsWrk, const PartRowEntry& entry, const NumberLocale& locale);

// Why the part page may not save what it holds, by the first check that fails in the order the page asks:
// the part, the flue (0, 1 or 2), the quantity (a whole number other than 0, at most kMaxPartRowQuantity
// either way), the unit price (at most kMaxPrice), the resulting quantity (not negative). OK and the save
// question's Yes refuse alike, each with the refusal's message.
enum class PartRowRefusal {
    None,
    PartNotChosen,
    FlueOutOfRange,
    QuantityNotANumber,
    QuantityZero,
    QuantityOutOfRange,
    UnitPriceOutOfRange,
    DecrementTooLarge
};
PartRowRefusal PartRowRefusalOf(Dataset& dsWrk, const PartRowEntry& entry, const NumberLocale& locale);

// CheckPartDeletion's query: what remains of the row's part on its flue of its chimney without the row.
std::string RemainingPartQuantitySql(std::int32_t rowId);
std::int64_t RemainingPartQuantity(Dataset& dsWrk, std::int32_t rowId);

// An amount of the part page: rounded to the current decimals, written with exactly that many, the
// locale's decimal separator and no grouping.
std::string PartAmountText(double amount, int decimals, const NumberLocale& locale);

// The typed quantity as a signed whole number, 0 when it is not one.
std::int32_t PartQuantityOrZero(std::string_view quantity, const NumberLocale& locale);

// The row's net shown on the page: R(quantity x unit price) with the current decimals, in the locale's
// form; a quantity that is not a whole number counts as 0.
std::string PartRowNetText(std::string_view quantity, double unitPrice, int decimals,
                           const NumberLocale& locale);

} // namespace fluvora
