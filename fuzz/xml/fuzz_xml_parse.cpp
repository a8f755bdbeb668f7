// Parses arbitrary bytes as text (the calculator's path) and as a stream through the codec,
// then walks the result the way parts generation does and resolves entities.
#include "xml/XmlErrors.h"
#include "xml/XmlTree.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace fluvora::xml;

namespace {
void Walk(const TXmlNode& node) {
    for (int i = 0; i < node.ChildCount(); ++i) {
        const TXmlNode* child = node.ChildAt(i);
        (void)child->ValueText();
        (void)child->ValueAsIntegerDef(0);
        for (int k = 0; k < child->AttributeCount(); ++k)
            (void)child->AttributeValue(k);
        Walk(*child);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        TXmlTree doc;
        try {
            doc.ParseText(text);
            TXmlNode* root = doc.RootElement();
            (void)root->FindChild("ERROR");
            Walk(*root);
            doc.ResolveEntities();
            Walk(doc.TopNodes());
        } catch (const EXmlError&) {
        }
    }
    {
        TXmlTree doc;
        doc.StrictRootChecks = size > 0 && (data[0] & 1);
        doc.SkipComments = size > 0 && (data[0] & 2);
        TsdUTF8StringStream stream(text);
        try {
            doc.LoadFromStream(stream);
            Walk(doc.TopNodes());
        } catch (const EXmlError&) {
        }
    }
    return 0;
}
