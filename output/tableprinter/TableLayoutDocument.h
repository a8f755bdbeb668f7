#pragma once
#include "output/tablecell/TableCell.h"
#include "output/tableprinter/LayoutXml.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fluvora {

// The `table` elements of a parsed document, in order. The document element must be `tables` and hold
// only `table` elements (names compared ignoring case); anything else throws ETPTableDef.
std::vector<const LayoutXml::Node*> TableElements(const LayoutXml& document);

struct TableBuildContext {
    int dpi = 600;          // the printer resolution P lengths are converted at
    int availableWidth = 0; // reference of the table's width
    CellFont defaultFont;   // font of a root cell before the table's own attributes
    // Gives a cell its picture: (cell, URI, pictureDPI).
    std::function<void(TTableCell&, const std::string&, int)> assignPicture;
};

// Turns one `table` element into its cell tree, breadth first, applying each element's attributes before
// its children are created. Every fault of the vocabulary or of the cell rules throws.
std::unique_ptr<TTableCell> BuildTableTree(const LayoutXml& document, const LayoutXml::Node& table,
                                           const TableBuildContext& context);

} // namespace fluvora
