#pragma once
// The one rule that turns a part's HUF base price into its unit price in the working currency; the price
// settings, the price-file import, the daily rate and their previews all use it. The ranges of the settings
// it takes are those of common/core/PriceBounds.h; a unit price goes up to kMaxPrice (AmountBounds.h).
#include "common/core/PriceBounds.h"

namespace fluvora {

// True when a base price can stand in the catalogue: a finite amount small enough to be kept in cents
// (below 2^62 of them). A price file's 1e308 is finite, but no price is made of it.
bool BasePriceIsUsable(double base);

// True when a unit price can stand in the catalogue: an amount from 0 to kMaxPrice, so that every amount
// it enters is exact and prints whole.
bool PriceIsUsable(double price);

// RoundToDecimals(base / rate * (1 + profit / 100), decimals), worked exactly on the decimal numbers the
// base (2 decimals), the rate (4) and the profit (2) are: a result whose exact value is a half goes up at
// every size (109 865 / 420 x 1.14 = 298.205 gives 298.21). The daily rate takes a profit of 0. The rate
// must be usable (std::invalid_argument otherwise): a rate of 0 never reaches a division.
double NewUnitPrice(double base, double rate, double profit, int decimals);

} // namespace fluvora
