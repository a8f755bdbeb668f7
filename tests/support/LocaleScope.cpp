/*
 * Saves the process's C locale, switches LC_ALL to the first given name the C library accepts, and
 * restores the saved locale on destruction.
 */
#include "support/LocaleScope.h"

#include <clocale>

namespace fluvora::test {

ProcessLocaleScope::ProcessLocaleScope(std::initializer_list<const char*> names) {
    if (const char* cur = std::setlocale(LC_ALL, nullptr))
        previous_ = cur;
    for (const char* name : names) {
        // If no name is accepted, the locale stays unchanged and active() stays false.
        if (std::setlocale(LC_ALL, name)) {
            active_ = true;
            return;
        }
    }
}

ProcessLocaleScope::~ProcessLocaleScope() {
    if (!previous_.empty())
        std::setlocale(LC_ALL, previous_.c_str());
}

std::string ProcessLocaleScope::currentDecimalPoint() {
    const std::lconv* lc = std::localeconv();
    return lc && lc->decimal_point ? lc->decimal_point : ".";
}

} // namespace fluvora::test
