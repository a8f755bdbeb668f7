#include "common/core/LocaleEnvironment.h"

#include <cstdlib>

namespace fluvora {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// The C library's rule: LC_ALL, then the category's own variable, then LANG; the first one set counts.
const std::string& Effective(const LocaleEnvironment& env, const std::string& category) {
    if (!env.lcAll.empty())
        return env.lcAll;
    if (!category.empty())
        return category;
    return env.lang;
}

} // namespace

LocaleEnvironment LocaleEnvironment::FromProcess() {
    return LocaleEnvironment{Variable("LC_ALL"), Variable("LC_NUMERIC"), Variable("LC_TIME"),
                             Variable("LANG")};
}

bool IsBareDefaultLocale(std::string_view name) {
    // The code set after '.' and a modifier after '@' do not change the conventions.
    const std::string_view base = name.substr(0, name.find_first_of(".@"));
    return base.empty() || base == "C" || base == "POSIX";
}

std::string ConventionsLocaleName(const LocaleEnvironment& env, std::string_view languageLocale) {
    if (!IsBareDefaultLocale(Effective(env, env.lcNumeric)) ||
        !IsBareDefaultLocale(Effective(env, env.lcTime)))
        return std::string();
    return std::string(languageLocale);
}

} // namespace fluvora
