#pragma once
// Decimal numbers worked with exactly: a price, a rate or a percentage is the decimal number its user typed
// or the program stored, not the binary fraction nearest to it. Rounding such a number, or a product or
// quotient of several, half up is then exact at every size: 298.205 rounds to 298.21 although the double
// nearest to it is 298.2049999999999840...
#include <cstdint>
#include <optional>
#include <string>

namespace fluvora {

__extension__ typedef __int128 Int128;

// 10^n for 0 <= n <= 18.
std::int64_t PowerOfTen64(int n);

// The decimal form of a double (the shortest text that reads back as it: the number that was typed or
// stored) rounded half up, towards plus infinity, to `decimals` (0 to 18), as a whole count of
// 10^-decimals: 2.675 at 2 gives 268, -2.5 at 0 gives -2. nullopt for a value that is not finite or whose
// count would reach 10^18.
std::optional<std::int64_t> DecimalUnits(double value, int decimals);

// `units` counts of 10^-decimals (decimals 0 to 18) as the double nearest to that decimal number.
double UnitsValue(std::int64_t units, int decimals);

// `units` counts of 10^-decimals (decimals 0 to 18) as the text ShortestText writes, with '.', for the
// double UnitsValue gives ("21", "58.05", "-0.5"; 26500 at 2 gives "265"), made from the digits without
// going through the double where that text is plain (decimals 0 to 4, below 10^15 units).
std::string UnitsText(std::int64_t units, int decimals);

// num / den rounded half up, towards plus infinity (den above 0): 5 / 2 gives 3, -5 / 2 gives -2.
Int128 RoundQuotientHalfUp(Int128 num, Int128 den);

} // namespace fluvora
