#pragma once
// The text of a numeric result field written here instead of by SQLite, so a large grid load does not pay
// SQLite's general-purpose number printing for every cell. Only values whose text is certain are written
// here; every other value is left to SQLite (the caller then reads the field's text as usual).
#include <cstdint>
#include <string>

namespace fluvora {

// SQLite's text of an integer field: its decimal digits, "-" before a negative value.
void AppendIntegerFieldText(std::int64_t value, std::string& out);

// SQLite's text of a floating-point field (rounded to 15 significant digits, trailing zeros dropped, at
// least one decimal, as "12.0" or "0.333333333333333"), appended for a value in the fixed-notation range
// 0.0001 <= |value| < 1e15 whose rounding is certain. Returns false, and appends nothing, for any other
// value (zero, the exponent range, a value too close to a rounding boundary).
bool AppendRealFieldText(double value, std::string& out);

} // namespace fluvora
