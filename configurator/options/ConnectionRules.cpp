/*
 * Interprets the five connection lists of a flue: it maps kinds to their stored codes and back,
 * finds the list and flue a control name stands for, and picks the text a refilled list shows. It
 * also parses counts into whole numbers for the stock-order adapter limit and tests whether a flue
 * has any connection. AdapterLimitApplies says whether the limit matters for a change, and
 * AdapterSumExceeds then checks the three adapter counts against it. The functions keep no state.
 */
#include "configurator/options/ConnectionRules.h"

#include "common/core/NumberText.h"
#include "common/core/TextCase.h"
#include "configurator/options/ChangeRules.h"

#include <charconv>
#include <stdexcept>

namespace fluvora {

const char* ConnectionKindCode(ConnectionKind kind) {
    switch (kind) {
    case ConnectionKind::BEK:
        return "BEK";
    case ConnectionKind::BLAS:
        return "BLAS";
    case ConnectionKind::CS90:
        return "CS90";
    case ConnectionKind::CS45:
        return "CS45";
    case ConnectionKind::CSK:
        return "CSK";
    }
    // Reached only for a value outside the five enumerators. Because no kind's code is empty, the
    // text returned here never parses back to a kind.
    return "";
}

std::optional<ConnectionKind> ConnectionKindFromCode(std::string_view code) {
    for (ConnectionKind k : kConnectionKinds)
        if (code == ConnectionKindCode(k))
            return k;
    return std::nullopt;
}

std::optional<ConnectionControl> ConnectionControlFromName(std::string_view controlName) {
    const std::string name = UpperText(controlName);
    const auto has = [&name](const char* part) { return name.find(part) != std::string::npos; };
    std::optional<ConnectionKind> kind;
    // Tested from the most specific name to the least: "FLUEUPTAKEADAPTER" is a prefix of the 45°
    // and cockle names, so it must come last or it would claim those lists as 90° ones.
    if (has("FLUECONNECTIONS"))
        kind = ConnectionKind::BEK;
    else if (has("FLUELASCONNECTIONS"))
        kind = ConnectionKind::BLAS;
    else if (has("FLUEUPTAKEADAPTER45"))
        kind = ConnectionKind::CS45;
    else if (has("FLUEUPTAKEADAPTERCA"))
        kind = ConnectionKind::CSK;
    else if (has("FLUEUPTAKEADAPTER"))
        kind = ConnectionKind::CS90;
    if (!kind)
        return std::nullopt;
    const int flue = has("CBOCFIRSTFLUE") ? 1 : has("CBOCSECONDFLUE") ? 2 : 0;
    return ConnectionControl{*kind, flue};
}

std::string DefaultConnectionText(const std::vector<ConnectionCountRow>& rows) {
    std::string text = "0";
    // Later default rows overwrite earlier ones. For example, rows ("1", default) and ("2",
    // default) give "2".
    for (const ConnectionCountRow& r : rows)
        if (r.isDefault)
            text = r.count;
    return text;
}

long long ConnectionCount(std::string_view text, const NumberLocale& loc) {
    const std::string n = NormalizeNumberText(text, loc);
    long long v = 0;
    const auto res = std::from_chars(n.data(), n.data() + n.size(), v);
    // The whole normalised text must be consumed. For example, "3a" stops at "a" and throws,
    // instead of returning 3.
    if (res.ec != std::errc() || res.ptr != n.data() + n.size())
        throw std::invalid_argument("'" + std::string(text) + "' is not a valid integer value");
    return v;
}

bool AdapterLimitApplies(bool storageOrderMode, ConnectionKind changed, std::string_view flueTypeCode) {
    // Outside stock-order mode no change is limited. BEK and BLAS changes are never limited.
    if (!storageOrderMode)
        return false;
    if (changed == ConnectionKind::CS90 || changed == ConnectionKind::CS45)
        return true;
    return changed == ConnectionKind::CSK && flueTypeCode != "NV";
}

bool AdapterSumExceeds(std::string_view adapter90, std::string_view adapter45, std::string_view cockle,
                       const NumberLocale& loc) {
    // Any count that does not parse throws out of here. For example, "1", "1" and "1" sum to 3 and
    // exceed the limit, while "2", "0" and "0" do not.
    return ConnectionCount(adapter90, loc) + ConnectionCount(adapter45, loc) + ConnectionCount(cockle, loc) >
           2;
}

// False for an empty list. An empty text is replaced by "0" before the comparison, so it never
// counts as a connection.
bool FlueConnected(const std::vector<std::string>& offeredKindTexts) {
    for (const std::string& text : offeredKindTexts)
        if (TextAboveZero(text.empty() ? "0" : text))
            return true;
    return false;
}

} // namespace fluvora
