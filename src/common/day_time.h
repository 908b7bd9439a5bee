#pragma once

#include <QString>
#include <optional>

// Times of day and durations are fractions of a day, so the arithmetic and
// rounding of the competition rules carry over exactly.
namespace rd {

constexpr double kOneSecond = 1.0 / 86400.0;
constexpr double kOneMinute = 1.0 / 1440.0;

// Below one second a time counts as empty: not passed, nothing entered.
inline bool isEmptyTime(double dayFraction)
{
    return dayFraction < kOneSecond;
}

double timeFromHms(int hours, int minutes, int seconds);

// Whole seconds of a time or a duration as the judges read a clock: the
// nearest second, an exact half away from zero. Every comparison of clock
// times takes its times through this first, so a sum that lands a rounding
// step below a typed time still equals it.
long long roundedSeconds(double dayFraction);

// Whole seconds from `second` to `first` (negative when `first` is earlier):
// both brought to whole seconds of the day first, then the nearer way round
// the clock, so 23:59:50 to 00:00:10 is 20 s.
long long clockSecondsBetween(double first, double second);

// "H:MM:SS" (hours without leading zero, 24-hour) with the given separator.
QString formatHms(double dayFraction, QChar separator = QLatin1Char(':'));

// Accepts "H:MM:SS", "HH:MM:SS" and "H:MM" with the given separator; nullopt
// for anything else.
std::optional<double> parseHms(const QString& text, QChar separator = QLatin1Char(':'));

} // namespace rd
