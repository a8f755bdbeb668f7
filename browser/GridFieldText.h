#pragma once
// The text of a numeric result field written here instead of by SQLite, so a large grid load does not pay
// SQLite's general-purpose number printing for every cell. A real is shown as the shortest text of the
// number SQLite's text of it stands for (StoredNumberText: "215786", not "215786.0"), as the editors show
// it. Only values whose text is certain are written here; for every other value the caller reads SQLite's
// text of the field (and turns a real's into that same form).
#include <cstdint>
#include <string>

namespace fluvora {

// SQLite's text of an integer field: its decimal digits, "-" before a negative value.
void AppendIntegerFieldText(std::int64_t value, std::string& out);

// StoredNumberText(SQLite's text of a floating-point field, '.'): the value rounded to 15 significant digits
// as SQLite does, trailing zeros and a bare decimal point dropped ("12", "0.333333333333333"), appended for a
// value in the fixed-notation range 0.0001 <= |value| < 1e15 whose rounding is certain. Returns false, and
// appends nothing, for any other value (zero, the exponent range, a value too close to a rounding boundary).
bool AppendRealFieldText(double value, std::string& out);

} // namespace fluvora
