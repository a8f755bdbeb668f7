#pragma once
// What the program reads from the calculator's answer: the ERROR text and the ALKATRESZEK parts.
#include <cstdint>
#include <stdexcept>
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

// An answer the program cannot take: one that cannot be read, or one whose parts cannot be right (a negative
// quantity, a price that is not a finite number). Its message is for the user; nothing of the answer is
// written.
class CalculatorAnswerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// common.serrcalculatoranswerunreadable with the reader's own message.
CalculatorAnswerError UnreadableAnswerError(std::string_view readerMessage);
// common.serrcalculatoranswerunusable naming the part by its type and size code.
CalculatorAnswerError UnusableAnswerError(std::string_view typeCode, std::string_view sizeCode);

// Parses the answer with the program's XML library. An answer without any element raises "No root element
// found in xml", malformed XML the parser's message, and a MENNYISEG or KURTO that is not an integer text
// ""%s" is an invalid integer" (all fluvora::xml::EXmlError). A root without an ERROR child is an answer
// without error.
CalculatorAnswer ReadCalculatorAnswer(std::string_view text);

} // namespace fluvora
