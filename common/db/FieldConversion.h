#pragma once
#include <cstdint>
#include <string_view>

namespace fluvora {

// How the dataset layer reads a column's text as a number (Field::AsInteger, Field::AsFloat and the row
// cursor). Surrounding blanks are ignored and the empty text gives 0; a real number read as an integer is
// rounded half up. Text that is no number (or no finite one) raises FieldConversionError.
std::int64_t FieldTextAsInteger(std::string_view text);
double FieldTextAsFloat(std::string_view text);

} // namespace fluvora
