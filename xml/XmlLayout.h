#pragma once
#include "xml/XmlTree.h"

#include <string>
#include <string_view>

namespace fluvora::xml {

// Indent of a node at a depth: IndentText per level in readable layout, nothing otherwise.
inline std::string IndentFor(const TXmlTree* doc, int depth) {
    std::string out;
    if (!doc || doc->OutputFormat != xfReadable)
        return out;
    for (int i = 0; i < depth; ++i)
        out.append(doc->IndentText);
    return out;
}

// Line break between a node's parts: CR LF readable, nothing compact, LF for any other layout value.
inline std::string_view LineBreakFor(const TXmlTree* doc) {
    if (!doc)
        return "";
    if (doc->OutputFormat == xfReadable)
        return "\r\n";
    if (doc->OutputFormat == xfCompact)
        return "";
    return "\n";
}

} // namespace fluvora::xml
