#pragma once
// The one rule that turns a part's HUF base price into its unit price in the working currency; the price
// settings, the price-file import and their previews all use it. The ranges of the settings it takes are
// those of common/core/PriceBounds.h.
#include "common/core/PriceBounds.h"

namespace fluvora {

// True when a price can stand in the catalogue: a finite amount small enough to be rounded to its
// `decimals` (below 2^62 of its smallest unit), so that every net it enters, a quantity times it, stays a
// finite amount too. A price file's 1e308 is finite, but the first net made of it is not.
bool PriceIsUsable(double price, int decimals);

// RoundToDecimals(base / rate * (1 + profit / 100), decimals). The rate must be usable
// (std::invalid_argument otherwise): a rate of 0 never reaches a division.
double NewUnitPrice(double base, double rate, double profit, int decimals);

} // namespace fluvora
