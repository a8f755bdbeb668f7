#include "configurator/pricing/CalculatorAnswer.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "xml/XmlTree.h"

namespace fluvora {

namespace {

using xml::TXmlNode;
using namespace std::string_view_literals;

// Fills `part` (as it starts) from the element, in place in the answer's list.
void ReadPart(const TXmlNode& element, AnswerPart& part) {
    for (int i = 0; i < element.ChildCount(); ++i) {
        const TXmlNode& child = *element.ChildAt(i);
        if (child.ElementType() != xml::xeNormal) {
            continue;
        }
        // Names compared exactly (as views: the lengths differ, so most comparisons end there); a
        // repeated child overwrites the earlier value. Texts are trimmed and unescaped; the numbers are
        // read from the stored text as it stands.
        const std::string_view name = child.Name();
        if (name == "KOD"sv) {
            part.Kod = child.ValueText();
        } else if (name == "MENNYISEG"sv) {
            part.Quantity = child.ValueInt();
        } else if (name == "KURTO"sv) {
            part.Flue = child.ValueInt();
        } else if (name == "ALKATRESZTIPUSKOD"sv) {
            part.TypeCode = child.ValueText();
        } else if (name == "MERETKOD"sv) {
            part.SizeCode = child.ValueText();
        } else if (name == "ARAKELL"sv) {
            part.Priced = child.ValueText();
        }
    }
}

} // namespace

CalculatorAnswerError UnreadableAnswerError(std::string_view readerMessage) {
    return CalculatorAnswerError(
        Format(ResStr("common", "serrcalculatoranswerunreadable"), {readerMessage}, NumberLocale{}));
}

CalculatorAnswerError UnusableAnswerError(std::string_view typeCode, std::string_view sizeCode) {
    std::string part(typeCode);
    if (!sizeCode.empty())
        part.append(part.empty() ? "" : " ").append(sizeCode);
    return CalculatorAnswerError(
        Format(ResStr("common", "serrcalculatoranswerunusable"), {part}, NumberLocale{}));
}

CalculatorAnswer ReadCalculatorAnswer(std::string_view text) {
    xml::TXmlTree document;
    document.ParseText(text);
    // A successful parse always leaves a root element.
    const TXmlNode& root = *document.RootElement();
    CalculatorAnswer answer;
    answer.Parts.reserve(static_cast<std::size_t>(root.ChildCount()));
    if (const TXmlNode* error = root.FindChild("ERROR")) {
        answer.Error = error->ValueText();
    }
    for (int i = 0; i < root.ChildCount(); ++i) {
        const TXmlNode& child = *root.ChildAt(i);
        if (child.ElementType() == xml::xeNormal && child.Name() == "ALKATRESZEK"sv) {
            ReadPart(child, answer.Parts.emplace_back());
        }
    }
    return answer;
}

} // namespace fluvora
