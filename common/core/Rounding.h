#pragma once
#include <cstdint>

namespace fluvora {

// The program's one rounding rule: floor(x + 0.5 + 1e-12), so exact halves go up (2.5 -> 3, -2.5 -> -2)
// and values a hair below a half from binary representation (0.285 * 100) still go up.
std::int64_t FloorInt64(long double x);
std::int64_t CeilInt64(long double x);
std::int64_t RoundHalfUp64(long double x);
// RoundHalfUp64 reduced to 32 bits. Arguments beyond the 32-bit range are clamped to it (no wrap).
std::int32_t RoundHalfUp(long double x);

// RoundHalfUp(a * c / b) in floating point; a zero divisor gives 0 instead of a division fault.
std::int32_t MulDivRound(std::int32_t a, std::int32_t b, std::int32_t c);
// RoundHalfUp(mm / 25.4 * dpi).
std::int32_t MMToPixels(std::int32_t dpi, double mm);
double PixelsToMM(std::int32_t pixels, std::int32_t dpi);

} // namespace fluvora
