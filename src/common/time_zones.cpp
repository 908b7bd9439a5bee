/*
 * Finds the whole-hour offset from UTC of a named zone on a date, for the time-difference setting,
 * or a refusal text saying why there is none.
 */
#include "common/time_zones.h"

#include <QDateTime>
#include <QTimeZone>

namespace rd {

ZoneHours hoursFromUtc(const QByteArray& zoneId, const QDate& date)
{
    const QTimeZone zone(zoneId);
    if (!zone.isValid())
        return {std::nullopt, QStringLiteral("There is no time zone %1.").arg(QString::fromUtf8(zoneId))};
    if (!date.isValid())
        return {std::nullopt, QStringLiteral("The date of the competition is not valid.")};
    // Noon: the flying day, away from the night a clock changes.
    const int seconds = zone.offsetFromUtc(QDateTime(date, QTime(12, 0), zone));
    // A zone at UTC+5:30 gives 19800 seconds, 1800 over a whole hour, and is refused.
    if (seconds % 3600 != 0)
        return {std::nullopt,
                QStringLiteral("%1 is %2 from UTC on %3; the time difference takes whole hours only: type it.")
                    .arg(QString::fromUtf8(zoneId),
                         zone.displayName(QDateTime(date, QTime(12, 0), zone), QTimeZone::OffsetName),
                         date.toString(Qt::ISODate))};
    // Exact after the check above; 46800 seconds gives 13, which the range check refuses.
    const int hours = seconds / 3600;
    if (hours < -12 || hours > 12)
        return {std::nullopt, QStringLiteral("%1 is %2 hours from UTC; the time difference lies between -12 and 12.")
                                  .arg(QString::fromUtf8(zoneId))
                                  .arg(hours)};
    return {hours, {}};
}

} // namespace rd
