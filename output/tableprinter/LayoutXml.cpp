#include "output/tableprinter/LayoutXml.h"

#include <QXmlStreamReader>

#include <charconv>

namespace fluvora {

namespace {

std::string IntText(qint64 v) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// The text as UTF-8; ASCII text (nearly all of a layout document's names and values) without a detour.
std::string Utf8(QStringView s) {
    std::string out(static_cast<std::size_t>(s.size()), '\0');
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c >= 0x80)
            return s.toUtf8().toStdString();
        out[static_cast<std::size_t>(i)] = static_cast<char>(c);
    }
    return out;
}

// An attribute name lower-cased as the platform lower-cases text (ASCII names without a detour).
std::string LowerName(QStringView s) {
    std::string out(static_cast<std::size_t>(s.size()), '\0');
    for (qsizetype i = 0; i < s.size(); ++i) {
        char16_t c = s[i].unicode();
        if (c >= 0x80)
            return s.toString().toLower().toStdString();
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char16_t>(c - 'A' + 'a');
        out[static_cast<std::size_t>(i)] = static_cast<char>(c);
    }
    return out;
}

} // namespace

LayoutXml LayoutXml::Parse(const QByteArray& utf8) {
    LayoutXml doc;
    std::vector<Node>& nodes = doc.nodes_;
    std::vector<std::uint32_t> open; // the elements enclosing the reader's position
    bool rooted = false;             // the document element has begun
    bool declared = false;           // a document type declaration was read
    // Every element of a plain document starts with a "<": reserving that many nodes spares the array its
    // moves.
    nodes.reserve(static_cast<std::size_t>(utf8.count('<')));
    QXmlStreamReader reader(utf8);
    reader.setNamespaceProcessing(false);
    const auto addChild = [&](Node node) {
        const auto index = static_cast<std::uint32_t>(nodes.size());
        nodes.push_back(std::move(node));
        nodes[open.back()].children.push_back(index);
        return index;
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            Node node;
            node.element = true;
            node.name = Utf8(reader.qualifiedName());
            const QXmlStreamAttributes attributes = reader.attributes();
            node.attributes.reserve(static_cast<std::size_t>(attributes.size()));
            for (const QXmlStreamAttribute& a : attributes) {
                std::string name = LowerName(a.qualifiedName());
                for (const Attribute& seen : node.attributes)
                    if (seen.name == name)
                        node.ambiguous = true;
                node.attributes.push_back(Attribute{std::move(name), Utf8(a.value())});
            }
            if (open.empty()) {
                if (rooted) // the reader reports a second document element as its own error
                    break;
                rooted = true;
                nodes.push_back(std::move(node));
                open.push_back(0);
            } else {
                open.push_back(addChild(std::move(node)));
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.empty())
                open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (open.empty())
                break;
            if (reader.isCDATA()) {
                addChild(Node{});
            } else if (!reader.text().trimmed().isEmpty()) {
                // Text of nothing but white space makes no text node; every other text does, and the first
                // one is the element's text.
                Node& parent = nodes[open.back()];
                if (!parent.hasText) {
                    parent.hasText = true;
                    parent.text = Utf8(reader.text());
                }
            }
            break;
        case QXmlStreamReader::DTD:
            // The reader lets a document type declaration through after the document element has begun,
            // and a second one before it; the DOM reader refuses both, and so does this one.
            if (rooted)
                reader.raiseError(QStringLiteral("Unexpected token"));
            else if (declared)
                reader.raiseError(QStringLiteral("Multiple DTD sections are not allowed"));
            declared = true;
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            if (!open.empty())
                addChild(Node{});
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        throw ETPXmlSyntax("XML error at line " + IntText(reader.lineNumber()) + ", column " +
                           IntText(reader.columnNumber()) + ": " + reader.errorString().toStdString());
    if (nodes.empty()) // a reader without error has met a document element; this only guards the index
        throw ETPXmlSyntax("XML error: no document element");
    return doc;
}

std::string_view LayoutXml::Value(const Node& node, std::string_view lowerName) {
    for (const Attribute& a : node.attributes)
        if (a.name == lowerName)
            return a.value;
    return {};
}

} // namespace fluvora
