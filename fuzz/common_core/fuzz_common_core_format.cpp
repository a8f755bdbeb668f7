// Templates come from language files: any bytes as a template, with a fixed mix of arguments, must never
// crash, hang or read out of range.
#include "common/core/Format.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view tmpl(reinterpret_cast<const char*>(data), size);
    const fluvora::NumberLocale hu = fluvora::NumberLocale::hungarian();
    (void)fluvora::Format(tmpl, {}, hu);
    (void)fluvora::Format(tmpl, {42, 2.5, "text"}, hu);
    (void)fluvora::Format(tmpl, {"a", -7, -1e300, 1e-300, 0}, fluvora::NumberLocale::english());
    (void)fluvora::FormatSQL(tmpl, {3.14159, "O'Neil", 2147483647});
    return 0;
}
