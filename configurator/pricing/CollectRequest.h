#pragma once
// The calculator request: the KEMENY text that describes the editor's chimney to the calculator library.
#include "common/core/NumberLocale.h"
#include "configurator/pricing/ChimneyRecord.h"

#include <string>
#include <string_view>

namespace fluvora {

// Cleaner-door type letter of a flue: "T" for type NVQF1, "G" for every other type (also for none).
std::string CleanerDoorTypeCode(std::string_view typeCode);

// Rain-protector code as the calculator and the request want it: the editor's key " " (none) is empty.
std::string RainProtectorRequestCode(std::string_view key);

// The request text: declaration line, root KEMENY, its value elements in their fixed order, CR LF after
// every line, two blanks of indentation per level. The height is snapped to whole metres or thirds and
// written with the locale's decimal separator; an empty count is written as "0". Every value is
// XML-escaped and the text is UTF-8 as its declaration says. `country` is the database's country code.
std::string BuildCollectRequest(const ChimneyRecord& record, std::string_view country,
                                const NumberLocale& locale);

} // namespace fluvora
