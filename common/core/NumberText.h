#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "common/core/NumberLocale.h"

namespace fluvora {

// Number texts typed by users come in the locale's form; SQL and the calculator want plain numbers. Every
// routine takes the locale's separators explicitly. Blanks are the space, the tab and the no-break spaces.

// Blanks and thousands separators dropped, then every decimal separator turned into '.'; "" gives "0".
std::string NormalizeNumberText(std::string_view s, const NumberLocale& loc);
// Blanks and thousands separators dropped, '.' turned into the decimal separator; "" gives "0".
std::string LocalizeNumberText(std::string_view s, const NumberLocale& loc);
// Blanks dropped, thousands separators kept, '.' turned into the decimal separator; "" gives "0".
std::string LocalizeDecimalPoint(std::string_view s, const NumberLocale& loc);

// A number read from the database as text ('.' decimal, no grouping; SQLite writes a real as "7.0") as a
// person reads it in the locale's form: the shortest text of the number it stands for (ShortestText: 7,
// 7,33, 215786, 12,5), no grouping, so it reads back as that very number in every locale and a field's exit
// finds nothing to change. "" gives "0"; a text that is no number keeps its characters, each '.' turned into
// the decimal separator. Unlike LocalizeNumberText it drops no '.' that the locale puts between thousands.
std::string StoredNumberText(std::string_view dbText, const NumberLocale& loc);
// A whole number of up to 15 digits without a leading zero or blanks (the database writes every integer so):
// it is its own StoredNumberText in every locale.
bool IsOwnStoredNumberText(std::string_view dbText);

// A number text written with the separators of `from` written with those of `to`, so that it reads as the
// same number under `to` as it did under `from`: thousands separators, decimal separators and '.' (which
// `from` reads as a decimal point when it does not group with it) turned, everything else kept as typed.
std::string RelocalizeNumberText(std::string_view s, const NumberLocale& from, const NumberLocale& to);

// "0" for the empty text, else the text.
std::string EmptyToZero(std::string_view s);

// Parsers that never fail: a text that is not a number, or a negative number, gives 0.
// A whole number (32 bits); "12.5" gives 0.
std::int32_t StrToIntNonNeg(std::string_view s, const NumberLocale& loc);
// As StrToIntNonNeg in 64 bits, where a whole number beyond them gives the largest 64-bit number instead of
// 0: a count checked against its bound then sees how large the typed number is.
std::int64_t StrToWholeNonNeg(std::string_view s, const NumberLocale& loc);
// A decimal number ('.' after normalising, optional sign and exponent) rounded half up to 2 decimals.
double StrToAmount(std::string_view s, const NumberLocale& loc);
// As StrToAmount with 4 decimals.
double StrToRate(std::string_view s, const NumberLocale& loc);
// A whole number counted from 1 turned into a 0-based index: unparsable text counts as 1; never below 0.
std::int32_t IndexFromOneBasedText(std::string_view s, const NumberLocale& loc);

// value rounded half up (RoundHalfUp64) at `digits` decimals. Works in 64 bits, so amounts beyond
// 21,474,836.47 at two decimals round as soundly as smaller ones; non-finite values come back unchanged. A
// value whose decimal form (DecimalUnits) is a half goes up at every size.
double RoundToDecimals(double value, int digits);
// RoundToDecimals, then exactly `digits` decimals with the locale's decimal and thousands separators.
std::string FormatDecimals(double value, int digits, const NumberLocale& loc);
// Exactly 4 decimals, locale decimal separator, no grouping; a value that cannot be written gives "0,0000".
std::string RateToText(double value, const NumberLocale& loc);
// RateToText with '.' as the decimal separator, for SQL; "0.0000" when the value cannot be written.
std::string RateToSqlText(double value, const NumberLocale& loc);

// A chimney height in metres snapped to whole metres or thirds: ",01".."33" -> ",33", "34".."67" -> ",67",
// "68".."99" -> the next metre; anything else than a non-negative number in the locale's form gives "0".
std::string SnapHeightToThirds(std::string_view s, const NumberLocale& loc);

// Text with '.' as the decimal separator as a double, whatever the user's locale; surrounding blanks are
// allowed. Throws std::invalid_argument for text that is not a finite number.
double StrToFloatDot(std::string_view s);

// Decimal digits of |n| filled up with '0' in front to `width`, "-" before them when n < 0.
std::string IntToStrZeroPad(std::int64_t n, int width);

} // namespace fluvora
