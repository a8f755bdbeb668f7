#include "configurator/pricing/CalculatorAnswer.h"

#include "xml/XmlTree.h"

namespace fluvora {

namespace {

using xml::TXmlNode;

AnswerPart ReadPart(const TXmlNode& element) {
    AnswerPart part;
    for (int i = 0; i < element.ChildCount(); ++i) {
        const TXmlNode& child = *element.ChildAt(i);
        if (child.ElementType() != xml::xeNormal) {
            continue;
        }
        // Names compared exactly; a repeated child overwrites the earlier value. Texts are trimmed and
        // unescaped; the numbers are read from the stored text as it stands.
        const std::string& name = child.Name();
        if (name == "KOD") {
            part.Kod = child.ValueText();
        } else if (name == "MENNYISEG") {
            part.Quantity = child.ValueInt();
        } else if (name == "KURTO") {
            part.Flue = child.ValueInt();
        } else if (name == "ALKATRESZTIPUSKOD") {
            part.TypeCode = child.ValueText();
        } else if (name == "MERETKOD") {
            part.SizeCode = child.ValueText();
        } else if (name == "ARAKELL") {
            part.Priced = child.ValueText();
        }
    }
    return part;
}

} // namespace

CalculatorAnswer ReadCalculatorAnswer(std::string_view text) {
    xml::TXmlTree document;
    document.ParseText(text);
    // A successful parse always leaves a root element.
    const TXmlNode& root = *document.RootElement();
    CalculatorAnswer answer;
    if (const TXmlNode* error = root.FindChild("ERROR")) {
        answer.Error = error->ValueText();
    }
    for (int i = 0; i < root.ChildCount(); ++i) {
        const TXmlNode& child = *root.ChildAt(i);
        if (child.ElementType() == xml::xeNormal && child.Name() == "ALKATRESZEK") {
            answer.Parts.push_back(ReadPart(child));
        }
    }
    return answer;
}

} // namespace fluvora
