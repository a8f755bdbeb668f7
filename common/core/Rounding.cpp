#include "common/core/Rounding.h"

#include <cmath>
#include <limits>

namespace fluvora {

namespace {
constexpr long double kInt64Max = 9223372036854775807.0L;
constexpr long double kInt64Min = -9223372036854775808.0L;

std::int64_t clampToInt64(long double v) {
    if (std::isnan(v))
        return 0;
    if (v >= kInt64Max)
        return std::numeric_limits<std::int64_t>::max();
    if (v <= kInt64Min)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}
} // namespace

std::int64_t FloorInt64(long double x) {
    // Well inside the 64-bit range the conversion truncates exactly; one less below zero when it cut off a
    // fraction. Pricing rounds every amount through here, and the library floor is a call.
    if (x > -9.0e18L && x < 9.0e18L) {
        const auto t = static_cast<std::int64_t>(x);
        return static_cast<long double>(t) > x ? t - 1 : t;
    }
    return clampToInt64(std::floor(x));
}

std::int64_t CeilInt64(long double x) {
    return clampToInt64(std::ceil(x));
}

std::int64_t RoundHalfUp64(long double x) {
    return FloorInt64((x + 0.5L) + 1e-12L);
}

std::int32_t RoundHalfUp(long double x) {
    const std::int64_t r = RoundHalfUp64(x);
    if (r > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (r < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

std::int32_t MulDivRound(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (b == 0)
        return 0;
    return RoundHalfUp(static_cast<long double>(a) * c / b);
}

std::int32_t MMToPixels(std::int32_t dpi, double mm) {
    return RoundHalfUp(static_cast<long double>(mm) / 25.4L * dpi);
}

double PixelsToMM(std::int32_t pixels, std::int32_t dpi) {
    return dpi == 0 ? 0.0 : static_cast<double>(pixels) / dpi * 25.4;
}

} // namespace fluvora
