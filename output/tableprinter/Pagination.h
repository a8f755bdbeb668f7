#pragma once
#include "output/tablecell/TableCell.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

// Height left for the table on a page: the work rectangle less the page-number band (its line height and
// 5 mm of space) when there is a page number, and less one line per footer line.
int AvailablePageHeight(int workRectHeight, bool hasPageNumber, int pageNumberLineHeight, int bandSpace,
                        int footerLines, int footerLineHeight);

// Moves the rows of a table root onto page roots appended to pages. Each page root has the table's border
// width, width and inherited properties; a row goes to a new page when the running height (rows less their
// shared borders) would exceed the available height. A table without rows gives one empty page. A row
// higher than the available height raises ETPRowTooHigh; the pages added so far are then removed again.
void PaginateTable(TTableCell& table, int availableHeight, TextMeasurer& measurer,
                   std::vector<std::unique_ptr<TTableCell>>& pages);

// The page-number line: every "#p" becomes the page number, then every "#a" the page count (markers in any
// case); " <additional>" follows when the additional text is not empty.
std::string PageNumberText(std::string_view format, int page, int pageCount, std::string_view additional);

} // namespace fluvora
