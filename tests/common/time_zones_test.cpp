/*
 * Checks hoursFromUtc, which gives a zone's offset from UTC in whole hours on a date, summer time
 * included, or no hours with a refusal text. The cases are Prague in summer and winter, New York,
 * UTC, a half-hour zone, a zone beyond twelve hours, an unknown zone name and an invalid date.
 */
#include "common/time_zones.h"

#include <gtest/gtest.h>

using namespace rd;

TEST(TimeZones, HoursOfAZoneOnADateIncludeSummerTime)
{
    struct Case {
        const char* zone;
        QDate date;
        std::optional<int> hours;
        const char* refusalPart;
    } cases[] = {
        {"Europe/Prague", QDate(2026, 7, 15), 2, ""},
        {"Europe/Prague", QDate(2026, 1, 15), 1, ""},
        {"America/New_York", QDate(2026, 7, 15), -4, ""},
        {"UTC", QDate(2026, 7, 15), 0, ""},
        {"Asia/Kolkata", QDate(2026, 7, 15), std::nullopt, "whole hours only"},
        {"Pacific/Kiritimati", QDate(2026, 7, 15), std::nullopt, "between -12 and 12"},
        {"Mars/Olympus", QDate(2026, 7, 15), std::nullopt, "There is no time zone Mars/Olympus."},
        {"Europe/Prague", QDate(), std::nullopt, "not valid"},
    };
    for (const Case& c : cases) {
        const ZoneHours got = hoursFromUtc(c.zone, c.date);
        EXPECT_EQ(got.hours, c.hours) << c.zone;
        // An empty refusalPart is contained in any string, so the successful cases do not require
        // the refusal to be empty.
        EXPECT_TRUE(got.refusal.contains(QString::fromUtf8(c.refusalPart))) << got.refusal.toStdString();
    }
}
