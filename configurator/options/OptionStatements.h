#pragma once
// The statements of the chimney editor and the choice page. Every text value is quoted (QuoteWith with
// the single quote) and every number written with FormatSQL, whatever the caller hands in.
#include "common/core/ValueDomains.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fluvora {

// The type rows of the choice page united with the pseudo row of the double chimney (code DUPLA, order
// 1000), ordered by disp_sorrend. captionColumn is the code-to-caption column of the grid over the type
// captions; the page reads only kod and tipusnev.
std::string ChooseButtonsSql(std::string_view doubleName, std::string_view captionColumn);

// The type codes of flue 1 (by ventilation) or flue 2 (by type 1, size 1 and ventilation).
std::string FlueTypesSql(int flue, std::string_view type1Code, std::string_view size1, bool ventilated);
// The sizes of flue 1 (by type 1 and ventilation) or flue 2 (by both types, size 1 and ventilation).
std::string FlueSizesSql(int flue, std::string_view type1Code, std::string_view size1,
                         std::string_view type2Code, bool ventilated);

// The connection kinds of a type and size (the list fill) and of a type alone (the compatibility check
// and the connected test).
std::string ConnectionKindsSql(std::string_view typeCode, std::string_view size);
std::string FlueConnectionKindsSql(std::string_view typeCode);
// The counts of one kind with their default flags, in count order.
std::string ConnectionCountsSql(std::string_view typeCode, std::string_view size, std::string_view kind);
// Rows of V_BEKOTESEK_EGYUTT that allow count1 of kind1 beside count2 of kind2 (column DB).
std::string ConnectionPairCountSql(std::string_view typeCode, std::string_view size, std::string_view kind1,
                                   std::int64_t count1, std::string_view kind2, std::int64_t count2);

// The rain protectors of a type and size: code kod and caption nev (captionColumn over esovedo).
std::string RainProtectorsSql(std::string_view typeCode, std::string_view size,
                              std::string_view captionColumn);
// The catalogue row of a type (its option flags).
std::string CapabilitiesSql(std::string_view typeCode);
// The distinct ventilation marks of a type pair (column SZELLOZO).
std::string VentilationFlagsSql(std::string_view type1Code, std::string_view type2Code);

// The discount names of a type code or DUPLA, and the percent of one of them.
std::string DiscountNamesSql(std::string_view key);
std::string DiscountPercentSql(std::string_view key, std::string_view name);
// The names of the key's discounts whose percent is the stored one (compared at 2 decimals, as the editor
// reads a percent), in list order.
std::string DiscountNamesOfPercentSql(std::string_view key, double percent);

} // namespace fluvora
