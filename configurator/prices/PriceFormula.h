#pragma once
// The one rule that turns a part's HUF base price into its unit price in the working currency; the price
// settings, the price-file import and their previews all use it.

namespace fluvora {

// The decimals a price may carry. The listed currencies use at most 2; at 4 every catalogue price and every
// net made of it stays far inside the range amounts are rounded in.
inline constexpr int kMaxPriceDecimals = 4;
bool DecimalsInRange(int decimals);

// The largest exchange rate (HUF to one unit of the currency) a rate field takes. The listed currencies stand
// at a few hundred at most; far above that a base price divides to nothing at every decimals the prices take.
inline constexpr double kMaxCurrencyRate = 1000000;

// True when a rate may divide a base price: finite and above 0.
bool RateIsUsable(double rate);

// True when a price can stand in the catalogue: a finite amount small enough to be rounded to its
// `decimals` (below 2^62 of its smallest unit), so that every net it enters, a quantity times it, stays a
// finite amount too. A price file's 1e308 is finite, but the first net made of it is not.
bool PriceIsUsable(double price, int decimals);

// RoundToDecimals(base / rate * (1 + profit / 100), decimals). The rate must be usable
// (std::invalid_argument otherwise): a rate of 0 never reaches a division.
double NewUnitPrice(double base, double rate, double profit, int decimals);

} // namespace fluvora
