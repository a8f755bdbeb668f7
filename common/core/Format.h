#pragma once
#include "common/core/NumberLocale.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace fluvora {

// One argument of Format: a whole number, a real number or a text.
class FormatArg {
public:
    FormatArg(int v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(long v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(long long v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(unsigned v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(unsigned long v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
    FormatArg(std::string v) : value_(std::move(v)) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}

    const std::variant<std::int64_t, double, std::string>& value() const { return value_; }

private:
    std::variant<std::int64_t, double, std::string> value_;
};

using FormatArgs = std::initializer_list<FormatArg>;

// Fills a template in the program's Format notation: %s %d %g %n %.Nn %10.4f %% (index, '-', width and
// precision as usual). %g writes 15 significant digits in the shortest form. Templates may come from
// language files: a missing argument or a placeholder of the wrong kind never throws or reads out of range.
std::string Format(std::string_view tmpl, FormatArgs args, const NumberLocale& locale);

// Format for SQL text: '.' as decimal separator and no thousands grouping, whatever the user's locale.
std::string FormatSQL(std::string_view tmpl, FormatArgs args);

} // namespace fluvora
