/*
 * Keeps the program's named texts in one registry. Units register their default tables once.
 * Lookups, changes and resets then find an entry by its full name, ignoring ASCII case. Names are
 * stored in lower case as unit.identifier. Each lookup scans the entries in registration order and
 * takes the first match. Resources() hands out one function-local instance that the whole process
 * shares.
 */
#include "common/core/ResourceStrings.h"

#include <algorithm>

namespace fluvora {

namespace {
// Only A to Z are folded. Every other byte, including the bytes of multi-byte UTF-8 characters,
// passes unchanged.
char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string toLowerAscii(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), lowerAscii);
    return out;
}
} // namespace

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

void ResourceStrings::addUnit(std::string_view unit, std::span<const ResourceDef> defs) {
    // A unit already known under any case is skipped as a whole, so its first table stays in
    // force.
    if (hasUnit(unit))
        return;
    std::string lowUnit = toLowerAscii(unit);
    units_.push_back(lowUnit);
    for (const ResourceDef& d : defs) {
        Entry e;
        e.unit = lowUnit;
        // Worked: unit Common with id SErrX is filed as common.serrx, which get("COMMON", "sErrX")
        // still finds.
        e.name = lowUnit + "." + toLowerAscii(d.id);
        e.defaultText = d.text;
        e.current = d.text;
        entries_.push_back(std::move(e));
    }
}

bool ResourceStrings::hasUnit(std::string_view unit) const {
    return std::any_of(units_.begin(), units_.end(),
                       [&](const std::string& u) { return EqualsIgnoreAsciiCase(u, unit); });
}

const ResourceStrings::Entry* ResourceStrings::find(std::string_view fullName) const {
    for (const Entry& e : entries_)
        if (EqualsIgnoreAsciiCase(e.name, fullName))
            return &e;
    return nullptr;
}

ResourceStrings::Entry* ResourceStrings::find(std::string_view fullName) {
    // The pointer comes from entries_ of this non-const object, so removing the const from it lets
    // set change the entry.
    return const_cast<Entry*>(static_cast<const ResourceStrings*>(this)->find(fullName));
}

std::string ResourceStrings::get(std::string_view unit, std::string_view id) const {
    std::string full;
    full.reserve(unit.size() + 1 + id.size());
    // Joins with a dot so that a two-part lookup matches the full names addUnit files.
    full.append(unit).append(".").append(id);
    return get(full);
}

std::string ResourceStrings::get(std::string_view fullName) const {
    const Entry* e = find(fullName);
    return e ? e->current : std::string();
}

std::string ResourceStrings::defaultText(std::string_view fullName) const {
    const Entry* e = find(fullName);
    return e ? e->defaultText : std::string();
}

bool ResourceStrings::set(std::string_view fullName, std::string_view value) {
    Entry* e = find(fullName);
    if (!e)
        return false;
    // Only the current value changes. defaultText is kept so resetToDefaults can restore it.
    e->current.assign(value);
    return true;
}

void ResourceStrings::resetToDefaults() {
    for (Entry& e : entries_)
        e.current = e.defaultText;
}

std::vector<std::string> ResourceStrings::names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_)
        out.push_back(e.name);
    return out;
}

ResourceStrings& Resources() {
    // Built on its first call, so a unit that registers during another static initialiser finds it
    // already constructed.
    static ResourceStrings registry;
    return registry;
}

} // namespace fluvora
