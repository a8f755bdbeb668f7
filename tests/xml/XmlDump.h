#pragma once
#include "xml/XmlTree.h"

#include <string>

namespace fluvora::xml::test {

// A compact one-line picture of a node: kind:name, stored attribute lines, ='raw value', {children}.
// Line breaks are shown as \r and \n so expected texts stay on one line.
inline std::string Dump(const TXmlNode& n) {
    static const char* kKinds[] = {"el",  "com", "cdata", "decl", "css",  "dtd",  "elem",
                                   "att", "ent", "not",   "excl", "ques", "data", "unk"};
    std::string s = std::string(kKinds[n.ElementType()]) + ":" + n.Name();
    for (int i = 0; i < n.AttributeCount(); ++i)
        s += " " + n.AttributePair(i);
    if (!n.RawValue().empty()) {
        s += "='";
        for (char c : n.RawValue())
            s += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
        s += "'";
    }
    if (n.ChildCount() > 0) {
        s += "{";
        for (int i = 0; i < n.ChildCount(); ++i)
            s += (i ? "," : "") + Dump(*n.ChildAt(i));
        s += "}";
    }
    return s;
}

inline std::string DumpDoc(const TXmlTree& doc) {
    std::string s;
    for (int i = 0; i < doc.TopNodes().ChildCount(); ++i)
        s += (i ? " " : "") + Dump(*doc.TopNodes().ChildAt(i));
    return s;
}

} // namespace fluvora::xml::test
