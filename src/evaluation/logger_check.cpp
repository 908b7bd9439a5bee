/*
 * Decides, before evaluation, whether a logger file can hold a flight of the route, and returns
 * the reason or an empty string. loggerFlightRefusal reads the file up to a size limit, counts its
 * B lines with fixRecords and parses them with trackFixes. When the course has rows, it asks
 * nearestMiles whether any fix lies within kRouteAreaMiles of a course point.
 */
#include "evaluation/logger_check.h"

#include "common/atomic_file.h"
#include "common/geodesy.h"
#include "evaluation/flown_track.h"

#include <QByteArray>

#include <cmath>
#include <limits>

namespace rd {

namespace {

// Logger files of a long day with a second logger stay far below this.
constexpr qint64 kLargestLoggerFile = 256 * 1024 * 1024;
// One nautical mile per minute of arc: radians × 180/π gives degrees, × 60 gives minutes.
constexpr double kMilesPerRadian = 180.0 / M_PI * 60.0;
constexpr double kRadiansPerDegree = M_PI / 180.0;

// Counts the lines that start with B, so the message can tell a file without fix lines from one
// whose fix lines all fail to parse.
int fixRecords(const QByteArray& contents)
{
    int count = 0;
    for (qsizetype i = 0; i < contents.size(); ++i)
        if (contents[i] == 'B' && (i == 0 || contents[i - 1] == '\n' || contents[i - 1] == '\r'))
            ++count;
    return count;
}

double degrees(QByteArrayView text)
{
    return QByteArray(text.data(), text.size()).toDouble();
}

// The distance in NM from the closest fix to the closest course point.
double nearestMiles(const std::vector<TrackFix>& fixes, const std::vector<CourseRecord>& rows)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (const TrackFix& fix : fixes) {
        const double lon = degrees(fix.longitude()) * kRadiansPerDegree;
        const double lat = degrees(fix.latitude()) * kRadiansPerDegree;
        for (const CourseRecord& row : rows) {
            const double miles =
                Dist(lon, lat, row.Long * kRadiansPerDegree, row.Latit * kRadiansPerDegree) * kMilesPerRadian;
            if (miles < nearest)
                nearest = miles;
            // Stops at the first pair within range, so in that case the result is not the minimum.
            // It is the true minimum only when no pair comes that close, which is the only case
            // whose value the message shows.
            if (nearest <= kRouteAreaMiles)
                return nearest;
        }
    }
    return nearest;
}

} // namespace

QString loggerFlightRefusal(const QString& path, const std::vector<CourseRecord>& routeRows)
{
    QByteArray contents;
    QString error;
    if (!readRegularFile(path, &contents, &error, kLargestLoggerFile))
        return error;
    if (contents.trimmed().isEmpty())
        return QStringLiteral("the file is empty");
    const int records = fixRecords(contents);
    if (records == 0)
        return QStringLiteral("it holds no fix records (B records), only a header");
    const std::vector<TrackFix> fixes = trackFixes(contents);
    if (fixes.size() < 2)
        return fixes.empty() ? QStringLiteral("none of its %1 fix records can be read").arg(records)
                             : QStringLiteral("it holds a single fix; a flight needs at least two");
    if (routeRows.empty())
        return {};
    const double nearest = nearestMiles(fixes, routeRows);
    if (nearest <= kRouteAreaMiles)
        return {};
    return QStringLiteral("none of its %1 fixes comes within %2 NM of a point of the course (the closest is %3 NM "
                          "away): it is no flight of this route")
        .arg(fixes.size())
        .arg(kRouteAreaMiles, 0, 'f', 0)
        .arg(nearest, 0, 'f', 0);
}

} // namespace rd
