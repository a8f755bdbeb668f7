#pragma once
// The conventions dates and numbers follow: the locale the user chose, or, where nobody chose one, the
// locale of the program's language.
#include "common/core/LocaleEnvironment.h"
#include "common/core/NumberLocale.h"

#include <string_view>

namespace fluvora {

// Makes that locale the default of every QLocale() (the dates of DateTexts) and returns its separators.
NumberLocale UseConventions(const LocaleEnvironment& env, std::string_view languageLocale);

} // namespace fluvora
