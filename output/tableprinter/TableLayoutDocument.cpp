/*
 * Reads parsed table-layout documents into cell trees. TableElements checks the outer shape and
 * hands out the table elements. BuildTableTree then creates one root per table and walks the
 * table's elements breadth first. It creates each row or column under its parent cell and applies
 * that element's attributes through ApplyAttributes. A wrong name, a bad value, too deep nesting,
 * a missing required attribute or an ambiguous element each throws ETPTableDef.
 */
#include "output/tableprinter/TableLayoutDocument.h"

#include "common/core/ResourceStrings.h"
#include "output/tableprinter/LayoutValues.h"
#include "output/tableprinter/PrinterErrors.h"

#include <deque>
#include <optional>

namespace fluvora {

namespace {

// Nesting beyond this is no printable table; refusing it keeps the recursive measuring within the stack.
constexpr int kMaxNesting = 200;

// Comments and other non-elements never match a name.
bool NameIs(const LayoutXml::Node& node, const char* name) {
    return node.element && EqualsIgnoreAsciiCase(node.name, name);
}

// Attribute values by lower-case name; an empty value counts as absent. Two attributes whose names differ
// only in case make the document ambiguous and reject it.
class Attributes {
public:
    explicit Attributes(const LayoutXml::Node& e) : e_(e) {
        if (e.ambiguous)
            throw ETPTableDef();
    }
    std::optional<std::string> Get(const char* lowerName) const {
        const std::string_view v = LayoutXml::Value(e_, lowerName);
        // A required attribute written empty therefore fails in Require, and an optional one
        // leaves the cell unchanged.
        if (v.empty())
            return std::nullopt;
        return std::string(v);
    }

private:
    const LayoutXml::Node& e_;
};

template <typename T>
T Require(const std::optional<T>& v) {
    if (!v)
        throw ETPTableDef();
    return *v;
}

// Each attribute that is present must parse, or the whole document is rejected; an absent one
// leaves the cell's current value.
void ApplyAttributes(TTableCell& cell, const Attributes& a, const TableBuildContext& ctx) {
    if (auto v = a.Get("bgcolor"))
        cell.BgColor = Require(ParseLayoutColor(*v));
    if (auto v = a.Get("borderleft"))
        cell.Borders.left = Require(ParseLayoutYesNo(*v));
    if (auto v = a.Get("bordertop"))
        cell.Borders.top = Require(ParseLayoutYesNo(*v));
    if (auto v = a.Get("borderright"))
        cell.Borders.right = Require(ParseLayoutYesNo(*v));
    if (auto v = a.Get("borderbottom"))
        cell.Borders.bottom = Require(ParseLayoutYesNo(*v));
    if (auto v = a.Get("bordercolor"))
        cell.BorderColor = Require(ParseLayoutColor(*v));
    if (auto v = a.Get("halign"))
        cell.HAlign = Require(ParseLayoutHAlign(*v));
    // The font attributes are collected on a copy, so SetFont is called once and only when
    // something differs from the cell's font.
    CellFont font = cell.Font();
    if (auto v = a.Get("fontname"))
        font.name = *v;
    if (auto v = a.Get("fontsize"))
        font.size = Require(ParseLayoutInteger(*v));
    if (auto v = a.Get("fontcolor"))
        font.color = Require(ParseLayoutColor(*v));
    if (auto v = a.Get("fontstylebold"))
        font.bold = Require(ParseLayoutYesNo(*v));
    if (auto v = a.Get("fontstyleitalic"))
        font.italic = Require(ParseLayoutYesNo(*v));
    if (auto v = a.Get("fontstyleunderline"))
        font.underline = Require(ParseLayoutYesNo(*v));
    if (auto v = a.Get("fontstylestrikeout"))
        font.strikeout = Require(ParseLayoutYesNo(*v));
    if (!(font == cell.Font()))
        cell.SetFont(font);
    // These lengths are converted at the printer resolution with no reference length, unlike the
    // widths.
    if (auto v = a.Get("linespace"))
        cell.LineSpace = Require(ParseLayoutLength(*v, ctx.dpi, std::nullopt));
    if (auto v = a.Get("minheight"))
        cell.SetMinHeight(Require(ParseLayoutLength(*v, ctx.dpi, std::nullopt)));
    if (auto v = a.Get("padding"))
        cell.SetPadding(Require(ParseLayoutLength(*v, ctx.dpi, std::nullopt)));
    if (auto uri = a.Get("picture")) {
        // Only column cells take a picture. picturedpi defaults to 72 and is read only when there
        // is a picture. Without an assignPicture callback the attributes are still checked, but no
        // picture is given.
        if (cell.CellType() != tctCol)
            throw ETPTableDef();
        int pictureDpi = 72;
        if (auto v = a.Get("picturedpi"))
            pictureDpi = Require(ParseLayoutInteger(*v));
        if (ctx.assignPicture)
            ctx.assignPicture(cell, *uri, pictureDpi);
    }
    if (auto v = a.Get("picturemode"))
        cell.PictureMode = Require(ParseLayoutPictureMode(*v));
    if (auto v = a.Get("transparent"))
        cell.Transparent = Require(ParseLayoutYesNo(*v));
    if (auto v = a.Get("valign"))
        cell.VAlign = Require(ParseLayoutVAlign(*v));
    // Amounts and labels keep their lines whole: a narrow cell draws them smaller instead of breaking them.
    if (auto v = a.Get("singleline"))
        cell.SingleLine = Require(ParseLayoutYesNo(*v));
}

} // namespace

std::vector<const LayoutXml::Node*> TableElements(const LayoutXml& document) {
    const LayoutXml::Node& root = document.Root();
    // Text of nothing but white space is no text child, so indentation around the tables is
    // allowed. An empty tables element gives an empty list.
    if (!NameIs(root, "tables") || root.hasText)
        throw ETPTableDef();
    std::vector<const LayoutXml::Node*> tables;
    for (std::uint32_t i : root.children) {
        const LayoutXml::Node& n = document.At(i);
        if (!NameIs(n, "table"))
            throw ETPTableDef();
        tables.push_back(&n);
    }
    return tables;
}

std::unique_ptr<TTableCell> BuildTableTree(const LayoutXml& document, const LayoutXml::Node& table,
                                           const TableBuildContext& ctx) {
    const Attributes tableAttributes(table);
    // borderwidth and width are both required and must parse. The width may refer to the available
    // width but may not exceed it.
    const int borderWidth =
        Require(ParseLayoutLength(Require(tableAttributes.Get("borderwidth")), ctx.dpi, std::nullopt));
    const int width =
        Require(ParseLayoutLength(Require(tableAttributes.Get("width")), ctx.dpi, ctx.availableWidth));
    if (width > ctx.availableWidth)
        throw ETPTableDef();
    auto root = CreateTableCell(borderWidth, width);
    // The default font takes the printer's dpi before the table's own font attributes are applied
    // over it.
    CellFont font = ctx.defaultFont;
    font.dpi = ctx.dpi;
    root->SetFont(font);

    struct Pending {
        const LayoutXml::Node* node;
        TTableCell* parent;
        int depth;
    };
    std::deque<Pending> queue;
    const auto visitChildren = [&](const LayoutXml::Node& e, TTableCell* cell, int depth) {
        for (std::uint32_t i : e.children)
            queue.push_back(Pending{&document.At(i), cell, depth + 1});
    };

    ApplyAttributes(*root, tableAttributes, ctx);
    if (table.hasText && !table.text.empty())
        root->SetText(table.text);
    // Children of the table start at depth 1; an element deeper than kMaxNesting throws when it is
    // taken from the queue.
    visitChildren(table, root.get(), 0);

    while (!queue.empty()) {
        // Items are taken first in, first out. Siblings are therefore built in document order, and
        // each parent exists with its attributes applied before any child is created under it.
        const Pending item = queue.front();
        queue.pop_front();
        const LayoutXml::Node& e = *item.node;
        if (!e.element || item.depth > kMaxNesting)
            throw ETPTableDef();
        const Attributes attributes(e);
        TTableCell* cell = nullptr;
        // Rows go only into column cells and columns only into row cells, so the tree alternates.
        // A column's width may refer to its parent row's width.
        if (NameIs(e, "row")) {
            if (item.parent->CellType() != tctCol)
                throw ETPTableDef();
            cell = &item.parent->AddRow();
        } else if (NameIs(e, "col")) {
            if (item.parent->CellType() != tctRow)
                throw ETPTableDef();
            const int colWidth =
                Require(ParseLayoutLength(Require(attributes.Get("width")), ctx.dpi, item.parent->Width()));
            cell = &item.parent->AddColumn(colWidth);
        } else {
            throw ETPTableDef(); // a second `table` or a word outside the vocabulary
        }
        ApplyAttributes(*cell, attributes, ctx);
        // Empty text is never passed to SetText.
        if (e.hasText && !e.text.empty())
            cell->SetText(e.text);
        visitChildren(e, cell, item.depth);
    }
    return root;
}

} // namespace fluvora
