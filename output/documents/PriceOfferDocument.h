#pragma once
#include "common/core/NumberLocale.h"
#include "output/documents/DocumentBlocks.h"
#include "output/documents/PriceOfferData.h"

namespace fluvora {

// The forced page breaks of the price offer for an offer of n chimneys: the first page holds the header and
// at most five chimneys, every further page eight; the sums, the grand total and the notes move to a fresh
// page where the last page has little room left.
// A page closes after chimney number `number` (5, 13, 21, ...).
bool OfferPageClosesAfterChimney(int number);
// A page closes between the sums and the grand total (n = 12, 20, 28, ...).
bool OfferPageClosesBeforeGrandTotal(int count);
// A page closes between the grand total and the notes (n = 3, 4, 11, 19, 27, ...).
bool OfferPageClosesBeforeNotes(int count);

// The price offer as a table-layout document, one line per item. Amounts are made by the one computation
// of amounts (SaleAmounts) at the offer's decimals and formatted in the locale's form; each is rounded to
// those decimals before it is added, so every printed sum equals the sum of the printed lines, and the
// totals of a one-chimney offer are those its chimney editor shows. Labels are the current "common" texts.
// Without showDiscount the discount column keeps its width but stays empty. A value beyond its bound
// raises ValueOutOfRangeError, naming the chimney that holds it.
DocumentLines PriceOfferDocument(const PriceOfferData& data, bool showDiscount, const NumberLocale& locale);

} // namespace fluvora
