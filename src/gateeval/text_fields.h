#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gateeval {

// Columns are 1-based and inclusive, clipped to the text: a short line
// simply yields an empty or shorter field.
std::string_view column(std::string_view line, int first, int last);

// Leading number of a text with "." as decimal point (blanks before it are
// skipped); 0 when the text does not start with a number. Never locale
// dependent, never NaN or infinite.
double leadingNumber(std::string_view text);

// Rounds half to even and clamps into [lo, hi]; NaN gives 0.
std::int64_t roundClamped(double value, std::int64_t lo, std::int64_t hi);

inline std::int16_t toInt16(double v)
{
    return static_cast<std::int16_t>(roundClamped(v, INT16_MIN, INT16_MAX));
}
inline std::int32_t toInt32(double v)
{
    return static_cast<std::int32_t>(roundClamped(v, INT32_MIN, INT32_MAX));
}

// Digits-only fast path of leadingNumber for the fixed numeric columns of
// fix records; falls back to the general rule for anything else.
double columnNumber(std::string_view line, int first, int last);

std::string_view trimBlanks(std::string_view text);

// Zero-padded decimal of at least `width` digits (negative values get "-").
std::string zeroPadded(long long value, int width);

// Fixed-point text with `decimals` decimals and at least `intDigits`
// integer digits, "." as separator whatever the locale.
std::string fixedPoint(double value, int decimals, int intDigits);

// Replaces control bytes so a field copied from an input file can never
// break the line structure of an output file.
std::string printable(std::string_view text);

} // namespace gateeval
