#pragma once
// A chimney's designation at the head of its name, and the default name of a new chimney of an offer.
#include "common/db/Dataset.h"
#include "configurator/pricing/ChimneyRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fluvora {

// The designation of the editor's state: type codes, sizes, ventilation and the height text.
std::string EditorChimneyDesignation(const ChimneyRecord& record);

// UpdateChimneyNameDesignation on a name: unchanged when it already begins with the designation (case
// ignored); else the part up to and including the first " " + metre text is replaced by the designation;
// else the designation, a blank and the name.
std::string NameWithDesignation(std::string_view name, std::string_view designation,
                                std::string_view metreText);
// The same with the current metre text (common.stxtprintfm) and the editor's designation.
std::string UpdateChimneyNameDesignation(const ChimneyRecord& record);

// NextChimneyName: n + ". - " + the offer's name, n being one more than the largest number that stands
// before the first '.' of a name of the offer's chimneys (1 for an offer without numbered chimneys). The
// offer's name is shortened so that the whole fits kChimneyNameLength; the number stays whole.
// Lookups on `dsWrk`.
std::string NextChimneyName(Dataset& dsWrk, std::int32_t offerId);

} // namespace fluvora
