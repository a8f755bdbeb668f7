#pragma once
#include <string>
#include <string_view>

namespace fluvora {

// The locale variables of the process that decide its number and date conventions; an unset variable is
// the empty text.
struct LocaleEnvironment {
    std::string lcAll;
    std::string lcNumeric;
    std::string lcTime;
    std::string lang;

    static LocaleEnvironment FromProcess();
};

// True for the C library's bare default ("", "C", "POSIX", "C.UTF-8", ...): a locale nobody chose.
bool IsBareDefaultLocale(std::string_view name);

// The locale whose dates and separators the program uses, or the empty text for the process's own. When
// neither the numbers nor the dates of the process follow a chosen locale, the locale of the program's
// language (`languageLocale`, the language file's "hu" or "en") decides; a locale the user chose always wins.
std::string ConventionsLocaleName(const LocaleEnvironment& env, std::string_view languageLocale);

} // namespace fluvora
