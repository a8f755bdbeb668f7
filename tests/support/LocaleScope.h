#pragma once
#include <initializer_list>
#include <string>

namespace fluvora::test {

// Switches the process's C locale (LC_ALL) for the duration of a test and restores it afterwards, so a
// test can prove that a routine ignores the process locale. Routines of the program take their number
// separators from an explicit NumberLocale; this only guards against accidental use of the C library's.
class ProcessLocaleScope {
public:
    // Tries each name in turn ("hu_HU.UTF-8", "de_DE.UTF-8", ...); active() tells whether one was taken.
    explicit ProcessLocaleScope(std::initializer_list<const char*> names);
    ~ProcessLocaleScope();
    ProcessLocaleScope(const ProcessLocaleScope&) = delete;
    ProcessLocaleScope& operator=(const ProcessLocaleScope&) = delete;
    bool active() const { return active_; }
    // The decimal point of the C library right now.
    static std::string currentDecimalPoint();

private:
    std::string previous_;
    bool active_ = false;
};

} // namespace fluvora::test
