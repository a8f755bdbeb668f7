#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/core/ValueDomains.h"

namespace fluvora {

// A code list: "code=caption,code=caption,..." (an item whose caption holds a comma is quoted whole).
struct CodeCaption {
    std::string code;
    std::string caption;
};
// Items in order; an item without '=' is skipped.
std::vector<CodeCaption> ReadCodeList(std::string_view text);
// Caption of the first item whose code equals `code` ignoring case; "" when there is none.
std::string CaptionOfCode(const std::vector<CodeCaption>& list, std::string_view code);
std::string CaptionOfCode(std::string_view listText, std::string_view code);

// A caption list: "caption,caption,..." where the position is an ordinal.
std::vector<std::string> ReadCaptionList(std::string_view text);
// Item n of the list; "" when out of range.
std::string CaptionAt(std::string_view listText, std::size_t n);
// Caption of an ordinal from a caption list of the "common" texts, e.g. ("scaplascoveritems", cFaced).
std::string CommonCaption(std::string_view id, int ordinal);
// Caption of a table kind (item kind-1 of common.scaptablenames); "" for dtNone.
std::string TableKindCaption(TDataTable kind);

// Translation between chimney-type codes and names: name=value lines, for every type whose code differs
// from its name one line code=name and one line name=code. The application owns one, filled at start-up.
class ChimneyCodeNamePairs {
public:
    void clear() { lines_.clear(); }
    // Appends one "name=value" line as the database query returns it (split at the first '=').
    void addLine(std::string_view line);
    // Appends both directions for a type whose code differs from its name.
    void addType(std::string_view code, std::string_view name);
    // Value of the first line whose name equals `name` ignoring case; nullptr when none.
    const std::string* valueOf(std::string_view name) const;
    std::size_t size() const { return lines_.size(); }

private:
    std::vector<std::pair<std::string, std::string>> lines_;
};

// Both: the value found for `text` (trimmed), else `text` trimmed. The first turns a shown name into a
// code, the second a code into a shown name.
std::string ChimneyTypeCode(const ChimneyCodeNamePairs& pairs, std::string_view text);
std::string ChimneyTypeName(const ChimneyCodeNamePairs& pairs, std::string_view text);
// Name of type1 + size1, the name of type2 only when it differs from type1, then size2 + aerator.
std::string ChimneyDesignationText(const ChimneyCodeNamePairs& pairs, const TChimney& chimney);

} // namespace fluvora
