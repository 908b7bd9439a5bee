/*
 * Formats header records and one B record per fix as byte strings with CR LF ends, using
 * fixed-width printf fields. Time of day comes from utcSeconds modulo one day. Each coordinate is
 * split into whole degrees and remaining thousandths of a minute by kPerDegree, and its sign
 * chooses the hemisphere letter.
 */
#include "gac_records.h"

#include <cstdio>
#include <cstdlib>

namespace gpx2gac {

namespace {
constexpr std::int64_t kPerDegree = 60000;
constexpr qint64 kSecondsPerDay = 86400;
} // namespace

std::string headerRecords(QDate firstFixDate)
{
    char date[8];
    std::snprintf(date, sizeof date, "%02d%02d%02d", firstFixDate.day(), firstFixDate.month(),
                  firstFixDate.year() % 100);
    return std::string("AXXXGPX gpx2gac\r\n") + "HFDTE" + date + "\r\n" + "HFDTM100GPSDATUM:WGS-1984\r\n"
           + "HFFTYFRTYPE:GPX track converted by gpx2gac\r\n" + "I013639GSP\r\n";
}

std::string fixRecord(const GacFix& fix)
{
    // The double modulo keeps negative seconds in 0..86399: -1 gives 86399, written 235959.
    const qint64 clock = ((fix.utcSeconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    const std::int64_t lat = std::llabs(fix.latThousandths), lon = std::llabs(fix.lonThousandths);
    // Five columns either way: 01500, or -0012 below sea level.
    char altitude[8];
    std::snprintf(altitude, sizeof altitude, fix.altitudeFt < 0 ? "-%04d" : "%05d", std::abs(fix.altitudeFt));
    char record[64];
    // Latitude 2,834,567 thousandths gives 47 degrees and 14567, written 4714567N, that is
    // 47°14.567'.
    std::snprintf(record, sizeof record, "B%02d%02d%02d%02d%05d%c%03d%05d%cA99999%s%04d\r\n", int(clock / 3600),
                  int(clock / 60 % 60), int(clock % 60), int(lat / kPerDegree), int(lat % kPerDegree),
                  fix.latThousandths < 0 ? 'S' : 'N', int(lon / kPerDegree), int(lon % kPerDegree),
                  fix.lonThousandths < 0 ? 'W' : 'E', altitude, fix.speedTenths);
    return record;
}

} // namespace gpx2gac
