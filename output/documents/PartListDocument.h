#pragma once
#include "common/core/NumberLocale.h"
#include "output/documents/DocumentBlocks.h"
#include "output/documents/PartListData.h"

namespace fluvora {

// The part list as a table-layout document, one line per item; one `table`, so pages break only where
// rows do not fit. With prices a part row has seven cells (type, name, article number, pieces per chimney,
// pieces in all, discounted unit price, value) and the list ends with the parts total and the net, VAT
// and gross sale price; without prices a part row has four cells. Amounts are rounded to the offer's
// decimals before they are added, so every printed sum equals the sum of the printed lines.
DocumentLines PartListDocument(const PartListData& data, bool withPrices, const NumberLocale& locale);

} // namespace fluvora
