#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

// One built-in text: its identifier within the unit (lower case) and its English default.
struct ResourceDef {
    const char* id;
    const char* text;
};

// The program's named texts ("unit.identifier"): a built-in default and a current value that a language
// file may replace while the program runs. Units register their tables once; lookups ignore ASCII case.
class ResourceStrings {
public:
    // Adds a unit's texts unless the unit is already registered (so repeated calls are harmless).
    void addUnit(std::string_view unit, std::span<const ResourceDef> defs);
    bool hasUnit(std::string_view unit) const;

    // Current value of "unit.identifier"; the empty text for an unknown name.
    std::string get(std::string_view unit, std::string_view id) const;
    std::string get(std::string_view fullName) const;
    // Built-in default of a name; empty when unknown.
    std::string defaultText(std::string_view fullName) const;

    // Sets the current value; false when no such text is registered.
    bool set(std::string_view fullName, std::string_view value);
    // Every text back to its built-in default.
    void resetToDefaults();

    // Every registered full name, in registration order (units first to last, texts as listed).
    std::vector<std::string> names() const;

private:
    struct Entry {
        std::string unit;
        std::string name; // "unit.identifier", lower case
        std::string defaultText;
        std::string current;
    };
    const Entry* find(std::string_view fullName) const;
    Entry* find(std::string_view fullName);
    std::vector<Entry> entries_;
    std::vector<std::string> units_;
};

// The process's one table of texts. It is the single deliberate piece of shared state: a language file
// replaces texts for every unit at once, as the user expects when switching language.
ResourceStrings& Resources();

// Shorthand: current value of unit.identifier.
inline std::string ResStr(std::string_view unit, std::string_view id) {
    return Resources().get(unit, id);
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

} // namespace fluvora
