#pragma once
// The bounds of the amounts and counts a user types, and of every amount the program computes from them.
// Each typed bound is far above what any real offer needs (a hundred chimneys in forints fits a hundred
// times over) and far below what would make an amount unreadable or inexact. Typed beyond its bound a
// value is refused with its field named; stored beyond it (older data) it is refused where amounts are
// computed. The price settings' own ranges (decimals, exchange rate) are in PriceBounds.h.
#include <cstdint>

namespace fluvora {

// Chimneys of one chimney row of an offer (the chimney editor's quantity).
inline constexpr std::int64_t kMaxChimneyQuantity = 10000;
// Pallets per chimney.
inline constexpr std::int64_t kMaxPalletsPerChimney = 100;
// Pieces a hand-edited part row adds or takes away, either way.
inline constexpr std::int64_t kMaxPartRowQuantity = 10000;
// The price of one piece or pallet in its currency: a catalogue part's unit price (typed in maintenance or
// made by the price formula), a part row's unit price, a pallet's price and packing price.
inline constexpr std::int64_t kMaxPrice = 10000000;
// A pallet's weight in kg.
inline constexpr std::int64_t kMaxPalletWeight = 10000;
// The profit of the price settings, per cent.
inline constexpr std::int64_t kMaxProfitPercent = 1000;
// VAT and a chimney's discount, per cent.
inline constexpr std::int32_t kMaxVatPercent = 100;
inline constexpr std::int64_t kMaxDiscountPercent = 100;

// Every amount the program computes (a unit price, a net, a pallet or packing charge, a total, a VAT, a
// gross) stays within this many of its smallest unit either way: 9 999 999 999 at no decimals,
// 99 999 999.99 at two. Ten digits print whole on one line, at 5 pt or more, in the narrowest amount
// column of the documents at the widest margins; a whole offer of real chimneys stays far below.
// Work in 64-bit smallest units is exact far beyond it: the largest product the computation forms from
// bounded values, pallets (10^4 x 100) at a price (10^7 in millionths, 10^13), is below 10^20 in 128 bits.
inline constexpr std::int64_t kMaxAmountUnits = 9999999999;
// The decimals amounts are computed at: the price settings take 0 to 2, offers of earlier versions hold up
// to 4; prices are read to 6 (every price stored so far has at most 4).
inline constexpr int kMaxAmountDecimals = 6;

} // namespace fluvora
