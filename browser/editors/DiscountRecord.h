#pragma once
// The named discount (engedmenyek) as its editor page reads and writes it.
#include "common/core/CodeLists.h"
#include "common/core/NumberLocale.h"
#include "common/db/Dataset.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fluvora {

// The code under which discounts of two-flue chimneys are stored and looked up. It is fixed: the list
// shows the double item under its translated caption, but the stored code never depends on the language.
inline constexpr std::string_view kDoubleChimneyCode = "DUPLA";

struct DiscountFields {
    std::string typeText; // the chosen item of the type list: a chimney type name or the double caption
    std::string nev;      // required
    std::string szazalek; // percent as shown; required
    friend bool operator==(const DiscountFields&, const DiscountFields&) = default;
};

// A list text to the stored code: the double item gives kDoubleChimneyCode, a type name its code.
std::string DiscountCodeOfTypeText(const ChimneyCodeNamePairs& pairs, std::string_view typeText,
                                   std::string_view doubleCaption);
// A stored code to the list text: kDoubleChimneyCode (any case) gives the double item, a type code its name,
// an unknown code itself.
std::string DiscountTypeTextOfCode(const ChimneyCodeNamePairs& pairs, std::string_view code,
                                   std::string_view doubleCaption);

std::string DiscountSelectSql(std::int32_t id);
// The new record with key `key`.
std::string DiscountInsertSql(std::int32_t key, const std::string& code, const DiscountFields& d,
                              const NumberLocale& loc);
std::string DiscountUpdateSql(const std::string& code, const DiscountFields& d, std::int32_t id,
                              const NumberLocale& loc);

// The record as the page shows it (type text through DiscountTypeTextOfCode, percent in the locale's form).
DiscountFields LoadDiscount(Dataset& ds, std::int32_t id, const ChimneyCodeNamePairs& pairs,
                            std::string_view doubleCaption, const NumberLocale& loc);

} // namespace fluvora
