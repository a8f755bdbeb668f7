#pragma once
// What the program reads from the calculator's answer: the ERROR text and the ALKATRESZEK parts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

// One ALKATRESZEK element, with the values of the children it lacks at their starting values.
struct AnswerPart {
    std::string Kod;           // KOD: read, not used
    std::int32_t Quantity = 0; // MENNYISEG
    std::int32_t Flue = 0;     // KURTO: 0 for the whole chimney, else 1 or 2
    std::string TypeCode;      // ALKATRESZTIPUSKOD
    std::string SizeCode;      // MERETKOD
    std::string Priced = "F";  // ARAKELL: anything but 'F'/'f' means priced
};

struct CalculatorAnswer {
    // Text of the root's ERROR child (name compared ignoring case); empty when there is none.
    std::string Error;
    // The root's children named exactly ALKATRESZEK, in document order.
    std::vector<AnswerPart> Parts;
};

// Parses the answer with the program's XML library. An answer without any element raises "No root element
// found in xml", malformed XML the parser's message, and a MENNYISEG or KURTO that is not an integer text
// ""%s" is an invalid integer" (all fluvora::xml::EXmlError). A root without an ERROR child is an answer
// without error.
CalculatorAnswer ReadCalculatorAnswer(std::string_view text);

} // namespace fluvora
