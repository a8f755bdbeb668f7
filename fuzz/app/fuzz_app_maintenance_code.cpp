// Typed passwords, stored codes read from the database and typed numbers of the settings dialog: none
// may crash, and what is accepted must hold its promises.
#include "app/dialogs/SettingsValues.h"
#include "app/maintenance/MaintenancePassword.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void Password(std::string_view p) {
    const auto value = fluvora::MaintenancePasswordValue(p);
    const std::string code = fluvora::EncodeMaintenancePassword(p, [] { return 7; });
    Check(value.has_value() == !code.empty());
    if (!value)
        return;
    Check(code.size() == fluvora::kMaintenanceCodeLength);
    Check(code.substr(code.find('0') + 1) == std::to_string(*value));
    Check(fluvora::SameMaintenanceCode(code, fluvora::EncodeMaintenancePassword(p)));
}

void Numbers(std::string_view text) {
    for (const fluvora::NumberLocale& loc :
         {fluvora::NumberLocale::hungarian(), fluvora::NumberLocale::english()}) {
        const auto v = fluvora::ReadSettingsNumber(text, loc, 2);
        if (v) {
            Check(*v >= 0);
            // What is shown reads back to the same amount.
            Check(fluvora::ReadSettingsNumber(fluvora::SettingsNumberText(*v, loc), loc, 2) == *v);
        }
        (void)fluvora::VatTextOnExit(text, loc);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first half as a stored code against the second, the whole as a password and a typed number.
    const std::string_view a = input.substr(0, size / 2);
    const std::string_view b = input.substr(size / 2);
    Check(fluvora::SameMaintenanceCode(a, b) == fluvora::SameMaintenanceCode(b, a));
    Password(input);
    Numbers(input);
    return 0;
}
