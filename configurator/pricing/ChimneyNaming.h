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

// Who wrote a chimney's name: its user (or a stored name), or the program (a new chimney's default name,
// NextChimneyName, untouched since).
enum class NameOrigin { User, Built };

// A chimney's name with its designation at the head, and whether its user must be told.
struct DesignatedName {
    std::string Name;
    // The renewed designation does not fit, and what stands in the old one's place could not give way
    // without a character of the user's: the name is as it was and may state an earlier type, size or
    // height.
    bool NotRenewed = false;
};

// UpdateChimneyNameDesignation on a name: unchanged when it already begins with the designation (case
// ignored); else the part up to and including the first " " + metre text is replaced by the designation;
// else the designation, a blank and the name. Where that would not fit into `limit` (FieldLength units):
// - a name the program built is cut at its end, as its own names are cut to their fields;
// - a user's name without the metre text holds no designation to renew and stays as it is;
// - the old designation is the program's text and gives way, with its blank: where the part replaced is
//   one in the form of a designation (HasDesignationForm) followed by a blank or the end, and the rest, the
//   user's text, kept whole, holds no " " + metre text (a later Price would take the part up to it for the
//   designation's place);
// - otherwise the name stays as it is, NotRenewed.
DesignatedName NameWithDesignation(std::string_view name, std::string_view designation,
                                   std::string_view metreText, std::size_t limit, NameOrigin origin);
// The same with the current metre text (common.stxtprintfm), the editor's designation and the length of the
// chimney's name field.
DesignatedName UpdateChimneyNameDesignation(const ChimneyRecord& record, NameOrigin origin);

// NextChimneyName: n + ". - " + the offer's name, n being one more than the largest number that stands
// before the first '.' of a name of the offer's chimneys (1 for an offer without numbered chimneys). The
// offer's name is shortened so that the whole fits kChimneyNameLength; the number stays whole.
// Lookups on `dsWrk`.
std::string NextChimneyName(Dataset& dsWrk, std::int32_t offerId);

} // namespace fluvora
