// Reads arbitrary bytes with the table printer's layout reader and with the platform's DOM reader, and
// stops on the first difference: both must reject the same texts (each with its own wording of the syntax
// error), and keep the same elements, attributes, first texts and other children of everything they accept.
#include "output/tableprinter/LayoutXml.h"

#include <QDomDocument>

#include <algorithm>
#include <vector>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using fluvora::LayoutXml;

std::string Number(long long v) {
    return std::to_string(v);
}

// The attributes in one order: the DOM reader keeps them in an order of its own, and only their names and
// values count.
std::string Sorted(std::vector<std::string> attributes) {
    std::sort(attributes.begin(), attributes.end());
    std::string out = "[";
    for (const std::string& a : attributes)
        out += a;
    return out + "]";
}

// The same one-line picture of a node as the tests use: name!?[attributes]{text}(children), "#" for a
// child that is no element.
std::string Dump(const LayoutXml& doc, const LayoutXml::Node& n) {
    if (!n.element)
        return "#";
    std::vector<std::string> attributes;
    for (const LayoutXml::Attribute& a : n.attributes)
        attributes.push_back(a.name + "=" + a.value + ";");
    std::string out = n.name + (n.ambiguous ? "!" : "") + Sorted(attributes);
    if (n.hasText)
        out += "{" + n.text + "}";
    out += "(";
    for (std::uint32_t i : n.children)
        out += Dump(doc, doc.At(i));
    return out + ")";
}

std::string Dump(const QDomElement& e) {
    std::string out = e.tagName().toStdString();
    const QDomNamedNodeMap map = e.attributes();
    std::vector<std::string> attributes;
    std::vector<std::string> names;
    bool ambiguous = false;
    for (int i = 0; i < map.count(); ++i) {
        const std::string name = map.item(i).nodeName().toLower().toStdString();
        for (const std::string& seen : names)
            ambiguous = ambiguous || seen == name;
        names.push_back(name);
        attributes.push_back(name + "=" + map.item(i).nodeValue().toStdString() + ";");
    }
    out += (ambiguous ? "!" : "") + Sorted(attributes);
    std::string children;
    bool text = false;
    for (QDomNode c = e.firstChild(); !c.isNull(); c = c.nextSibling()) {
        if (c.nodeType() == QDomNode::TextNode) {
            if (!text)
                out += "{" + c.nodeValue().toStdString() + "}";
            text = true;
        } else if (c.isElement()) {
            children += Dump(c.toElement());
        } else {
            children += "#";
        }
    }
    return out + "(" + children + ")";
}

[[noreturn]] void Differ(const std::string& ours, const std::string& dom) {
    std::fprintf(stderr, "layout reader: %s\nDOM reader:    %s\n", ours.c_str(), dom.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QDomDocument dom;
    QString message;
    int line = 0;
    int column = 0;
    const bool domOk = dom.setContent(bytes, false, &message, &line, &column);
    std::string ours;
    bool oursOk = true;
    try {
        const LayoutXml doc = LayoutXml::Parse(bytes);
        ours = Dump(doc, doc.Root());
    } catch (const fluvora::ETPXmlSyntax& e) {
        oursOk = false;
        ours = e.what();
    }
    if (!domOk) {
        if (oursOk)
            Differ(ours, "XML error at line " + Number(line) + ", column " + Number(column) + ": " +
                             message.toStdString());
        return 0;
    }
    if (!oursOk)
        Differ(ours, "accepted");
    const std::string expected = Dump(dom.documentElement());
    if (ours != expected)
        Differ(ours, expected);
    return 0;
}
