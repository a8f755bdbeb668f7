#pragma once
// Pallets per chimney from the pallet norms (RAKLAPNORMA): the inputs the editor's state gives and the
// statement that finds the matching norm.
#include "common/core/NumberLocale.h"

#include <string>
#include <string_view>

namespace fluvora {

// What a norm row is matched against. An empty typeCode, size or ventilation matches every row.
struct PalletNormInput {
    int flueCount = 1;
    std::string typeCode;
    std::string size;
    // The snapped height with '.' as the decimal separator, such as "8.33".
    std::string height = "0";
    // 'S' or 'N', or empty for no filter.
    std::string ventilation;
};

// The inputs of the editor's state: a chimney with a second type counts as two flues with no type, size or
// ventilation filter; a single flue gives its type, size and 'S'/'N', except NV and NVQ, which are matched
// without regard to ventilation. heightText is the height field's text in the locale's form.
PalletNormInput MakePalletNormInput(std::string_view type1Code, std::string_view size1,
                                    std::string_view type2Code, bool ventilated, std::string_view heightText,
                                    const NumberLocale& loc);

// The statement whose first row's RAKLAP_DB is the count (0 without a row). A norm's KURTOKOD is a
// comma-separated list of whole codes (NULL: any code); rows are tried in the table's order.
std::string PalletNormSql(const PalletNormInput& input);

} // namespace fluvora
