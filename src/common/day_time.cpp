#include "common/day_time.h"

#include <QStringList>
#include <cmath>

namespace rd {

double timeFromHms(int hours, int minutes, int seconds)
{
    return (hours * 3600.0 + minutes * 60.0 + seconds) / 86400.0;
}

namespace {

constexpr long long kSecondsPerDay = 86400;
// One second written to ten digits: the quotient comes out a hair larger,
// so a half second that the day fraction holds a hair below still goes away
// from zero, while whole seconds stay whole.
constexpr double kSecondToTenDigits = 1.157407407e-5;

long long secondOfTheDay(double dayFraction)
{
    const long long seconds = roundedSeconds(dayFraction) % kSecondsPerDay;
    return seconds < 0 ? seconds + kSecondsPerDay : seconds;
}

} // namespace

long long roundedSeconds(double dayFraction)
{
    // std::llround rounds half away from zero.
    return std::llround(dayFraction / kSecondToTenDigits);
}

long long clockSecondsBetween(double first, double second)
{
    long long difference = secondOfTheDay(first) - secondOfTheDay(second);
    if (difference > kSecondsPerDay / 2)
        difference -= kSecondsPerDay;
    else if (difference < -kSecondsPerDay / 2)
        difference += kSecondsPerDay;
    return difference;
}

QString formatHms(double dayFraction, QChar separator)
{
    long long total = roundedSeconds(dayFraction);
    const bool negative = total < 0;
    if (negative)
        total = -total;
    const long long hours = total / 3600;
    const long long minutes = total / 60 % 60;
    const long long seconds = total % 60;
    return QStringLiteral("%1%2%3%4%5%6")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(hours)
        .arg(separator)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(separator)
        .arg(seconds, 2, 10, QLatin1Char('0'));
}

std::optional<double> parseHms(const QString& text, QChar separator)
{
    const QStringList parts = text.trimmed().split(separator);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    int values[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        if (part.isEmpty() || part.size() > 2)
            return std::nullopt;
        bool ok = false;
        values[i] = part.toInt(&ok);
        if (!ok || values[i] < 0)
            return std::nullopt;
    }
    if (values[1] > 59 || values[2] > 59)
        return std::nullopt;
    return timeFromHms(values[0], values[1], values[2]);
}

} // namespace rd
