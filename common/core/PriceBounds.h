#pragma once
// The ranges the price settings keep to, shared by every part of the program that files or computes a
// price: the price settings and the price files, the pallets, the chimney editor and its part rows.
#include <string>

namespace fluvora {

// The decimals a price may carry. The listed currencies use at most 2, and every amount the pallets, part
// rows, pallet charges, printouts and worksheet take is read with 2 decimals: more could be shown but not
// filed.
inline constexpr int kMaxPriceDecimals = 2;
bool DecimalsInRange(int decimals);

// The largest exchange rate (HUF to one unit of the currency) a rate field takes. The listed currencies stand
// at a few hundred at most; far above that a base price divides to nothing at every decimals the prices take.
inline constexpr double kMaxCurrencyRate = 1000000;

// True when a rate may divide a base price: finite, above 0 and at most kMaxCurrencyRate at the 4 decimals
// a rate is stored with (a rate that rounds to 0 there counts as 0).
bool RateIsUsable(double rate);
// True when a finite rate is beyond the bound at its 4 decimals (a rate not above 0 is not).
bool RateAboveBound(double rate);

// True when a profit may be applied: finite and from 0 to kMaxProfitPercent (AmountBounds.h) at its 2
// decimals.
bool ProfitInRange(double profit);

// kMaxCurrencyRate as the messages name it ("1000000").
std::string MaxCurrencyRateText();

} // namespace fluvora
