#pragma once
// The short designation of a chimney that offer and chimney names carry, e.g. "QRV1414S - 8,33 m.".
#include <string>
#include <string_view>

namespace fluvora {

// Trimmed type 1 and size 1; type 2 unless it equals type 1 ignoring case; size 2; "S" when ventilated;
// then " - ", the trimmed height, a blank and the metre text (common.stxtprintfm, "m." built in).
std::string ChimneyDesignation(std::string_view type1, std::string_view size1, std::string_view type2,
                               std::string_view size2, bool ventilated, std::string_view height,
                               std::string_view metreText);
// The same with the current metre text.
std::string ChimneyDesignation(std::string_view type1, std::string_view size1, std::string_view type2,
                               std::string_view size2, bool ventilated, std::string_view height);

// Whether the whole text has the form ChimneyDesignation gives a chimney priced from the editor: type codes,
// sizes and ventilation as one word of ASCII letters and digits that starts with a letter ("QRV1414S",
// "NVQF114"), " - ", a height of digits with at most one decimal separator ("8,33", "10"), a blank and the
// metre text.
bool HasDesignationForm(std::string_view text, std::string_view metreText);

} // namespace fluvora
