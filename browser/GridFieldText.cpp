#include "browser/GridFieldText.h"

#include <charconv>
#include <cmath>

namespace fluvora {

namespace {

// Shortest decimal digits that read back to a positive finite value, and its decimal exponent.
struct Digits {
    char d[24];
    int count = 0;
    int exponent = 0;
};

bool Decompose(double magnitude, Digits& out) {
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    if (res.ec != std::errc())
        return false;
    // buf holds "d[.ddd]e[+-]xx".
    const char* p = buf;
    out.count = 0;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.') {
            if (out.count == static_cast<int>(sizeof out.d))
                return false;
            out.d[out.count++] = *p;
        }
    if (p + 2 >= res.ptr)
        return false;
    const bool negativeExponent = p[1] == '-';
    int exponent = 0;
    for (p += 2; p < res.ptr; ++p)
        exponent = exponent * 10 + (*p - '0');
    out.exponent = negativeExponent ? -exponent : exponent;
    return true;
}

} // namespace

void AppendIntegerFieldText(std::int64_t value, std::string& out) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

bool AppendRealFieldText(double value, std::string& out) {
    // The number SQLite's text of the field stands for is written as its shortest text: SQLite's digits
    // without the ".0" of a whole value (its trailing zeros are dropped already). SQLite rounds the value
    // half up to 15 significant digits, computing in extended precision with an error far below a unit in the
    // last place of the value. The shortest digits that read back to the value (at most 17) round as the
    // value does: a rounding boundary lying between the two would be a shorter or closer decimal reading back
    // to the value, so it would have been chosen. When the digits are the boundary itself (a 16th digit 5
    // alone), the value may lie on either side: left to SQLite.
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-4 && magnitude < 1e15))
        return false;
    Digits g;
    if (!Decompose(magnitude, g))
        return false;
    if (g.count > 15) {
        if (g.count == 16 && g.d[15] == '5')
            return false;
        const bool up = g.d[15] >= '5';
        g.count = 15;
        if (up) {
            int i = 14;
            for (; i >= 0 && g.d[i] == '9'; --i)
                g.d[i] = '0';
            if (i >= 0) {
                ++g.d[i];
            } else {
                g.d[0] = '1';
                ++g.exponent;
            }
        }
        while (g.count > 1 && g.d[g.count - 1] == '0')
            --g.count;
        if (g.exponent > 14)
            return false;
    }

    char text[48];
    char* t = text;
    if (value < 0)
        *t++ = '-';
    if (g.exponent < 0) {
        *t++ = '0';
        *t++ = '.';
        for (int z = -1; z > g.exponent; --z)
            *t++ = '0';
        for (int i = 0; i < g.count; ++i)
            *t++ = g.d[i];
    } else {
        for (int i = 0; i <= g.exponent; ++i)
            *t++ = i < g.count ? g.d[i] : '0';
        if (g.count > g.exponent + 1) {
            *t++ = '.';
            for (int i = g.exponent + 1; i < g.count; ++i)
                *t++ = g.d[i];
        }
    }
    out.append(text, t);
    return true;
}

} // namespace fluvora
