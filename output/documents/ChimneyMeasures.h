#pragma once
// A chimney's weight and outer size from its part lines, for the printed documents.
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvora {

struct Datasets;

// Sum of quantity x weight over the chimney's part lines, rounded to whole kilograms (on dsWrk2); 0 when
// the chimney has no parts or its parts have no weights.
double GetChimneyTotalWeight(Datasets& ds, std::int32_t chimneyId);

// dimenziok of the chimney's light-weight concrete trunk (part type BKU), first row (on dsWrk2); "" when
// the chimney has none.
std::string GetChimneyDimensions(Datasets& ds, std::int32_t chimneyId);

// The dimensions as the documents print them: the first " x 33" taken out, ignoring case.
std::string PrintedOuterSize(std::string_view dimensions);

} // namespace fluvora
