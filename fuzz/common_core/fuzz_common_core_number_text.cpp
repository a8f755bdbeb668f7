// Users type amounts, counts and heights freely; the parsers and the delimited-text splitter must accept
// any bytes without failing.
#include "common/core/Delimited.h"
#include "common/core/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const fluvora::NumberLocale& loc :
         {fluvora::NumberLocale::hungarian(), fluvora::NumberLocale::commaDot(),
          fluvora::NumberLocale::english()}) {
        (void)fluvora::NormalizeNumberText(text, loc);
        (void)fluvora::StrToAmount(text, loc);
        (void)fluvora::StrToRate(text, loc);
        (void)fluvora::StrToIntNonNeg(text, loc);
        (void)fluvora::SnapHeightToThirds(text, loc);
    }
    (void)fluvora::SplitDelimited(text, ',');
    (void)fluvora::SplitDelimited(text, '"');
    return 0;
}
