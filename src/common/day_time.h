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

// Whole seconds of the day, rounded to the nearest second.
long long roundedSeconds(double dayFraction);

// "H:MM:SS" (hours without leading zero, 24-hour) with the given separator.
QString formatHms(double dayFraction, QChar separator = QLatin1Char(':'));

// Accepts "H:MM:SS", "HH:MM:SS" and "H:MM" with the given separator; nullopt
// for anything else.
std::optional<double> parseHms(const QString& text, QChar separator = QLatin1Char(':'));

} // namespace rd
