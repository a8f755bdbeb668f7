#pragma once
#include <string>

namespace fluvora {

// The two separators of the user's locale. Read once at start-up from the system and passed to every
// routine that parses or shows numbers, so tests can pin any locale without touching the process.
struct NumberLocale {
    std::string decimal = ".";   // UTF-8, usually one character
    std::string thousands = ","; // UTF-8; may be a no-break space, may be empty

    // What SQL text and the calculator need: '.' and no grouping.
    static NumberLocale sql() { return NumberLocale{".", ""}; }
    // Hungarian: decimal comma, no-break space between thousands.
    static NumberLocale hungarian() { return NumberLocale{",", "\xC2\xA0"}; }
    // Decimal comma with '.' between thousands (as in Romanian).
    static NumberLocale commaDot() { return NumberLocale{",", "."}; }
    static NumberLocale english() { return NumberLocale{".", ","}; }

    friend bool operator==(const NumberLocale&, const NumberLocale&) = default;
};

} // namespace fluvora
