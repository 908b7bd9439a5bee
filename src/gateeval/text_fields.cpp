/*
 * Parsing and formatting helpers for fixed-column text records. column cuts a 1-based inclusive
 * slice, and leadingNumber and columnNumber read a number from its start with "." as the decimal
 * point. roundClamped and the toInt wrappers bring a value into an integer range, and zeroPadded,
 * fixedPoint and printable build output text. Every function returns 0 or an empty value instead
 * of failing.
 */
#include "text_fields.h"

#include <charconv>
#include <cmath>

namespace gateeval {

std::string_view column(std::string_view line, int first, int last)
{
    // A first column past the end gives an empty field, and a last column past the end is clipped
    // by the min below, so column("ABCDE", 4, 9) gives "DE".
    if (first < 1 || last < first || static_cast<size_t>(first) > line.size())
        return {};
    const size_t start = static_cast<size_t>(first - 1);
    const size_t len = std::min(static_cast<size_t>(last - first + 1), line.size() - start);
    return line.substr(start, len);
}

static bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

double leadingNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // start lies after the sign because from_chars accepts no '+'; the sign is read here and
    // applied at the end.
    const size_t start = i;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // A bare "-", "." or "-." has no digits and gives 0 before from_chars is ever called.
    if (digits == 0)
        return 0.0;
    // The exponent is kept only when a digit follows it, so "12e" and "12e+" read as 12 with the
    // end left before the 'e'.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    double value = 0.0;
    const auto res = std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::general);
    // An exponent too large gives a range error or infinity, and both fall back to 0.
    if (res.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

std::int64_t roundClamped(double value, std::int64_t lo, std::int64_t hi)
{
    if (std::isnan(value))
        return 0;
    // nearbyint in the default rounding mode rounds half to even: 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(value);
    // Clamping is done on the double before the cast, so a value outside the int64 range never
    // reaches static_cast.
    if (r <= static_cast<double>(lo))
        return lo;
    if (r >= static_cast<double>(hi))
        return hi;
    return static_cast<std::int64_t>(r);
}

double columnNumber(std::string_view line, int first, int last)
{
    const std::string_view field = column(line, first, last);
    if (field.empty())
        return 0.0;
    if (field.size() > 15) // beyond what a long holds exactly
        return leadingNumber(field);
    // Only a field made wholly of digits takes this path; a blank, sign or point sends the whole
    // field to leadingNumber, so " 12" and "-5" still read as 12 and -5.
    long value = 0;
    for (char c : field) {
        if (!isDigit(c))
            return leadingNumber(field);
        value = value * 10 + (c - '0');
    }
    return static_cast<double>(value);
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

std::string zeroPadded(long long value, int width)
{
    // The magnitude is padded first and the sign put in front: zeroPadded(-7, 3) gives "-007".
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string fixedPoint(double value, int decimals, int intDigits)
{
    if (!std::isfinite(value))
        value = 0.0;
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string text(buf, res.ptr);
    const bool negative = !text.empty() && text[0] == '-';
    // As in zeroPadded, the padding goes between the sign and the digits: fixedPoint(-3.5, 2, 3)
    // gives "-003.50".
    std::string body = negative ? text.substr(1) : text;
    const size_t point = body.find('.');
    const int intLen = static_cast<int>(point == std::string::npos ? body.size() : point);
    if (intLen < intDigits)
        body.insert(0, static_cast<size_t>(intDigits - intLen), '0');
    return negative ? "-" + body : body;
}

std::string printable(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes 0x80 and above are left as they are, so multibyte UTF-8 text passes unchanged.
        if (u < 0x20 || u == 0x7F)
            c = '?';
    }
    return out;
}

} // namespace gateeval
