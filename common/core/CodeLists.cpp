/*
 * Reads comma-separated code and caption lists from resource texts, and translates chimney-type
 * codes and names through a list of pairs. The caption lists are parsed again on every lookup.
 * CommonCaption and TableKindCaption pick items by position from the "common" texts.
 * ChimneyCodeNamePairs keeps its lines in insertion order, and valueOf returns the first match, so
 * of two lines with the same name the earlier one wins.
 */
#include "common/core/CodeLists.h"

#include "common/core/Delimited.h"
#include "common/core/ResourceStrings.h"
#include "common/core/TextCase.h"
#include "common/core/TextCut.h"
#include "common/core/TextTrim.h"

namespace fluvora {

namespace {
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // Comparing sizes first skips lowering two texts whose lengths already differ.
    return a.size() == b.size() && LowerText(a) == LowerText(b);
}
} // namespace

std::vector<CodeCaption> ReadCodeList(std::string_view text) {
    std::vector<CodeCaption> out;
    for (const std::string& item : SplitDelimited(text, ',')) {
        CodeCaption cc;
        if (SplitAtSep(item, "=", cc.code, cc.caption) > 0)
            out.push_back(std::move(cc));
    }
    return out;
}

std::string CaptionOfCode(const std::vector<CodeCaption>& list, std::string_view code) {
    for (const CodeCaption& cc : list)
        if (sameIgnoringCase(cc.code, code))
            return cc.caption;
    return {};
}

std::string CaptionOfCode(std::string_view listText, std::string_view code) {
    return CaptionOfCode(ReadCodeList(listText), code);
}

std::vector<std::string> ReadCaptionList(std::string_view text) {
    return SplitDelimited(text, ',');
}

std::string CaptionAt(std::string_view listText, std::size_t n) {
    const std::vector<std::string> items = ReadCaptionList(listText);
    return n < items.size() ? items[n] : std::string();
}

std::string CommonCaption(std::string_view id, int ordinal) {
    // A negative ordinal gives "" before the cast, so it never turns into a huge unsigned index.
    return ordinal < 0 ? std::string() : CaptionAt(ResStr("common", id), static_cast<std::size_t>(ordinal));
}

std::string TableKindCaption(TDataTable kind) {
    // The first kind after dtNone maps to item 0 of the list, so the list order must follow the
    // enum order.
    return kind <= dtNone ? std::string() : CommonCaption("scaptablenames", kind - 1);
}

void ChimneyCodeNamePairs::addLine(std::string_view line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        lines_.emplace_back(std::string(line), std::string());
    else
        lines_.emplace_back(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
}

void ChimneyCodeNamePairs::addType(std::string_view code, std::string_view name) {
    // When the code equals the name, nothing is added and lookups fall back to the text itself.
    if (code == name)
        return;
    lines_.emplace_back(std::string(code), std::string(name));
    lines_.emplace_back(std::string(name), std::string(code));
}

const std::string* ChimneyCodeNamePairs::valueOf(std::string_view name) const {
    for (const auto& line : lines_)
        if (sameIgnoringCase(line.first, name))
            return &line.second;
    return nullptr;
}

std::string ChimneyTypeCode(const ChimneyCodeNamePairs& pairs, std::string_view text) {
    const std::string* v = pairs.valueOf(text);
    // The lookup uses the untrimmed text, so " QV" matches no line named "QV" and comes back only
    // trimmed, as "QV". The found value is trimmed too.
    return std::string(TrimView(v ? std::string_view(*v) : text));
}

std::string ChimneyTypeName(const ChimneyCodeNamePairs& pairs, std::string_view text) {
    // Identical to ChimneyTypeCode, because the pairs already hold both directions.
    return ChimneyTypeCode(pairs, text);
}

std::string ChimneyDesignationText(const ChimneyCodeNamePairs& pairs, const TChimney& chimney) {
    std::string out = ChimneyTypeName(pairs, chimney.type1.str()) + chimney.size1.str();
    // Unlike ChimneyDesignation, the types are compared exactly, case and blanks included, so "QV"
    // and "qv" both appear.
    if (chimney.type2.str() != chimney.type1.str())
        out += ChimneyTypeName(pairs, chimney.type2.str());
    // Size 2 and the aerator are appended as stored, without trimming.
    out += chimney.size2.str() + chimney.aerator.str();
    return out;
}

} // namespace fluvora
