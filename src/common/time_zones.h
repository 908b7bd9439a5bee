#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

namespace rd {

// The time difference of the logger clock (UTC) to local time in a zone on
// a date, summer time included, in the whole hours the setting holds.
struct ZoneHours {
    std::optional<int> hours;
    QString refusal; // why there is no value: an unknown zone, a half hour
};
ZoneHours hoursFromUtc(const QByteArray& zoneId, const QDate& date);

} // namespace rd
