#pragma once
// The pallet record (palettak) as its editor page reads and writes it. Amounts travel as the texts the
// page shows (the user's locale) and are read with the amount parser when written.
#include "common/core/NumberLocale.h"
#include "common/db/Dataset.h"

#include <cstdint>
#include <string>

namespace fluvora {

struct PalletFields {
    std::string nev; // required
    std::string ar;  // price, packing price and weight as shown
    std::string csomagolasAr;
    std::string suly;
    std::string penznem;       // fixed once the pallet exists
    std::string tizedesjegyek; // likewise
    bool alapert = false;      // several pallets may carry the mark
    friend bool operator==(const PalletFields&, const PalletFields&) = default;
};

std::string PalletSelectSql(std::int32_t id);
// The new record with key `key`: amounts through StrToAmount, the decimals through StrToIntNonNeg,
// written with '.'.
std::string PalletInsertSql(std::int32_t key, const PalletFields& p, const NumberLocale& loc);
// Currency and decimals are left as they were.
std::string PalletUpdateSql(const PalletFields& p, std::int32_t id, const NumberLocale& loc);

// The record with its amounts in the locale's form, as the amount fields show them.
PalletFields LoadPallet(Dataset& ds, std::int32_t id, const NumberLocale& loc);

} // namespace fluvora
