#pragma once
#include "output/tablecell/TableCell.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fluvora {

// The XML reader's own error for a text that is not well-formed: it names the line, column and reason.
class ETPXmlSyntax : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the document text; throws ETPXmlSyntax when it is not well-formed XML.
QDomDocument ParseTableLayoutXml(const QByteArray& utf8);

// The `table` elements of a parsed document, in order. The document element must be `tables` and hold
// only `table` elements (names compared ignoring case); anything else throws ETPTableDef.
std::vector<QDomElement> TableElements(const QDomDocument& document);

struct TableBuildContext {
    int dpi = 600;          // the printer resolution P lengths are converted at
    int availableWidth = 0; // reference of the table's width
    CellFont defaultFont;   // font of a root cell before the table's own attributes
    // Gives a cell its picture: (cell, URI, pictureDPI).
    std::function<void(TTableCell&, const std::string&, int)> assignPicture;
};

// Turns one `table` element into its cell tree, breadth first, applying each element's attributes before
// its children are created. Every fault of the vocabulary or of the cell rules throws.
std::unique_ptr<TTableCell> BuildTableTree(const QDomElement& table, const TableBuildContext& context);

} // namespace fluvora
