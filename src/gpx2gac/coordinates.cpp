/*
 * Converts decimal-degree text to signed thousandths of a minute of arc by integer arithmetic on
 * the written digits, so half-up rounding follows the decimal text rather than the nearest double.
 * A plain signed decimal is scanned digit by digit into a 128-bit integer plus a power-of-ten
 * unit. Any other text, such as exponent notation, falls back to a double parse and llround.
 */
#include "coordinates.h"

#include <QString>

#include <cmath>

namespace gpx2gac {

namespace {
// 60 minutes times 1000 thousandths in one degree.
constexpr std::int64_t kPerDegree = 60000;
// Beyond this many decimals a degree value is far below a thousandth of a
// minute; dropping them cannot change a half-up rounding.
constexpr int kMaxDecimals = 20;
// Bounds the integer part so the 128-bit products below cannot overflow; each caller checks the
// real latitude or longitude range.
constexpr int kMaxIntegerDigits = 6;

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

std::optional<std::int64_t> fromDouble(QStringView text)
{
    bool ok = false;
    const double degrees = text.toDouble(&ok);
    // Refuses non-finite values and magnitudes over a million degrees, so the llround result
    // always fits.
    if (!ok || !std::isfinite(degrees) || std::fabs(degrees) > 1e6)
        return std::nullopt;
    return std::llround(degrees * kPerDegree);
}
} // namespace

std::optional<std::int64_t> thousandthsOfMinute(QStringView text)
{
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // The value read is scaled / unit degrees, with unit equal to 10 to the power of the decimals
    // kept.
    __int128 scaled = 0;
    __int128 unit = 1;
    int integerDigits = 0, decimals = 0;
    for (; i < text.size() && isAsciiDigit(text[i]); ++i) {
        if (++integerDigits > kMaxIntegerDigits)
            return std::nullopt;
        scaled = scaled * 10 + (text[i].unicode() - u'0');
    }
    if (i < text.size() && text[i] == u'.') {
        for (++i; i < text.size() && isAsciiDigit(text[i]); ++i) {
            // Extra digits are still consumed, so the text still counts as a plain decimal.
            if (++decimals > kMaxDecimals)
                continue;
            scaled = scaled * 10 + (text[i].unicode() - u'0');
            unit *= 10;
        }
    }
    if (i != text.size())
        return fromDouble(text); // not a plain decimal, say "4.9e1"
    // A lone sign or a lone "." holds no digit.
    if (integerDigits + decimals == 0)
        return std::nullopt;
    // Rounds half up on the magnitude by integer division: "0.0000125" gives scaled 125 and unit
    // 10^7, so (15,000,000 + 10^7) / (2 * 10^7) = 1.
    const __int128 doubled = scaled * kPerDegree * 2;
    const auto rounded = static_cast<std::int64_t>((doubled + unit) / (2 * unit));
    return negative ? -rounded : rounded;
}

} // namespace gpx2gac
