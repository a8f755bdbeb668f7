#include "output/tableprinter/TableLayoutDocument.h"

#include "common/core/ResourceStrings.h"
#include "output/tableprinter/LayoutValues.h"
#include "output/tableprinter/PrinterErrors.h"

#include <QDomNamedNodeMap>

#include <charconv>
#include <deque>
#include <map>
#include <optional>

namespace fluvora {

namespace {

// Nesting beyond this is no printable table; refusing it keeps the recursive measuring within the stack.
constexpr int kMaxNesting = 200;

std::string Utf8(const QString& s) {
    return s.toStdString();
}

std::string IntText(int v) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

bool NameIs(const QDomNode& node, const char* name) {
    return EqualsIgnoreAsciiCase(Utf8(node.nodeName()), name);
}

// Attribute values by lower-case name; an empty value counts as absent. Two attributes whose names differ
// only in case make the document ambiguous and reject it.
class Attributes {
public:
    explicit Attributes(const QDomElement& e) {
        const QDomNamedNodeMap map = e.attributes();
        for (int i = 0; i < map.count(); ++i) {
            const QDomNode a = map.item(i);
            std::string name = Utf8(a.nodeName().toLower());
            if (values_.count(name) != 0)
                throw ETPTableDef();
            values_[name] = Utf8(a.nodeValue());
        }
    }
    std::optional<std::string> Get(const char* lowerName) const {
        const auto it = values_.find(lowerName);
        if (it == values_.end() || it->second.empty())
            return std::nullopt;
        return it->second;
    }

private:
    std::map<std::string, std::string> values_;
};

template <typename T>
T Require(const std::optional<T>& v) {
    if (!v)
        throw ETPTableDef();
    return *v;
}

std::string FirstText(const QDomElement& e) {
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.nodeType() == QDomNode::TextNode)
            return Utf8(n.nodeValue());
    return {};
}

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
    if (auto v = a.Get("linespace"))
        cell.LineSpace = Require(ParseLayoutLength(*v, ctx.dpi, std::nullopt));
    if (auto v = a.Get("minheight"))
        cell.SetMinHeight(Require(ParseLayoutLength(*v, ctx.dpi, std::nullopt)));
    if (auto v = a.Get("padding"))
        cell.SetPadding(Require(ParseLayoutLength(*v, ctx.dpi, std::nullopt)));
    if (auto uri = a.Get("picture")) {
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
}

} // namespace

QDomDocument ParseTableLayoutXml(const QByteArray& utf8) {
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(utf8, false, &message, &line, &column))
        throw ETPXmlSyntax("XML error at line " + IntText(line) + ", column " + IntText(column) + ": " +
                           Utf8(message));
    return document;
}

std::vector<QDomElement> TableElements(const QDomDocument& document) {
    const QDomElement root = document.documentElement();
    if (root.isNull() || !NameIs(root, "tables"))
        throw ETPTableDef();
    std::vector<QDomElement> tables;
    for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.nodeType() != QDomNode::ElementNode || !NameIs(n, "table"))
            throw ETPTableDef();
        tables.push_back(n.toElement());
    }
    return tables;
}

std::unique_ptr<TTableCell> BuildTableTree(const QDomElement& table, const TableBuildContext& ctx) {
    const Attributes tableAttributes(table);
    const int borderWidth =
        Require(ParseLayoutLength(Require(tableAttributes.Get("borderwidth")), ctx.dpi, std::nullopt));
    const int width =
        Require(ParseLayoutLength(Require(tableAttributes.Get("width")), ctx.dpi, ctx.availableWidth));
    if (width > ctx.availableWidth)
        throw ETPTableDef();
    auto root = CreateTableCell(borderWidth, width);
    CellFont font = ctx.defaultFont;
    font.dpi = ctx.dpi;
    root->SetFont(font);

    struct Pending {
        QDomNode node;
        TTableCell* parent;
        int depth;
    };
    std::deque<Pending> queue;
    const auto visitChildren = [&](const QDomElement& e, TTableCell* cell, int depth) {
        for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling())
            if (n.nodeType() != QDomNode::TextNode)
                queue.push_back(Pending{n, cell, depth + 1});
    };

    ApplyAttributes(*root, tableAttributes, ctx);
    if (std::string text = FirstText(table); !text.empty())
        root->SetText(std::move(text));
    visitChildren(table, root.get(), 0);

    while (!queue.empty()) {
        const Pending item = queue.front();
        queue.pop_front();
        if (item.node.nodeType() != QDomNode::ElementNode || item.depth > kMaxNesting)
            throw ETPTableDef();
        const QDomElement e = item.node.toElement();
        const Attributes attributes(e);
        TTableCell* cell = nullptr;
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
        if (std::string text = FirstText(e); !text.empty())
            cell->SetText(std::move(text));
        visitChildren(e, cell, item.depth);
    }
    return root;
}

} // namespace fluvora
