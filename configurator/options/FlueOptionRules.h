#pragma once
// The fixed rules per chimney-type code that decide what the chimney editor's lists hold: size order,
// uptake-rubber defaults, offered rain protectors, the cover list and the moulder ring.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

// A flue size that is not a whole number.
class SizeConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Inserts a size before the first listed size with a greater value, or appends it. Sizes are compared as
// whole numbers; a size that is not one raises SizeConversionError when a comparison needs it (a single
// size, such as the empty size of a missing second flue, is listed as it is).
void InsertSizeInOrder(std::vector<std::string>& sizes, const std::string& size);

// "EBGF8=..,EBGF10=..,...,EBGF22=.." of a type and size: the QWZ table by size (the empty text for a QWZ
// size without defaults), all counts 0 for every other type. Sizes are compared as texts.
std::string UptakeRubberDefaults(std::string_view typeCode, std::string_view size);

// Whether a rain protector code is offered on a flue: not EV on a single-flue QV of size 16, 18 or 20, not
// EVU on a QV flue of a two-flue chimney.
bool RainProtectorOffered(std::string_view code, std::string_view flueTypeCode, std::string_view flueSize,
                          bool chimneyHasSecondFlue);

// Items of the cover list: 2 (none, faced) or 3 (none, faced, brickset).
int CoverItemCount(std::string_view type1Code, std::string_view type2Code);

// The moulder ring is ticked and enabled only without a cover, without a second flue and for a first type
// other than NVQ and NVQF1; otherwise it is unticked and disabled.
bool MoulderRingOn(int coverIndex, std::string_view type1Code, std::string_view type2Code);

// The discount key of a chimney: DUPLA for two flues, else the first type's code.
inline constexpr std::string_view kDoubleChimneyKey = "DUPLA";
// The key a chimney's named discounts are listed and looked up by: DUPLA when it has a second flue (a
// second type that is not blank), else its first type's code.
std::string DiscountKeyOf(std::string_view type1Code, std::string_view type2Code);

} // namespace fluvora
