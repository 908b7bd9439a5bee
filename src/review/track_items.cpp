/*
 * Finds review items in a crew's flown track. reviewGates picks the timed gates of a route's
 * course; trackItems locates the crew's logger file, turns counted episodes of its evaluation log
 * into items through findingItems and reads the fixes for loggerGapItems. Times are handled as
 * logger seconds of the day and shown in local time, shifted by GDifCas hours.
 */
#include "review/track_items.h"

#include "data/routes.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace rd {

namespace {

// One degree of latitude taken as 60 NM.
constexpr double kNmPerDegree = 60.0;
constexpr double kPi = 3.14159265358979323846;

// Exactly six digits hhmmss: "123456" gives 12*3600 + 34*60 + 56 = 45296. A non-digit or an hour
// above 23 or minute or second above 59 gives nullopt.
std::optional<int> secondsOf(QByteArrayView hhmmss)
{
    if (hhmmss.size() != 6)
        return std::nullopt;
    int value[3];
    for (int i = 0; i < 3; ++i) {
        const char a = hhmmss[2 * i], b = hhmmss[2 * i + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9')
            return std::nullopt;
        value[i] = (a - '0') * 10 + (b - '0');
    }
    if (value[0] > 23 || value[1] > 59 || value[2] > 59)
        return std::nullopt;
    return value[0] * 3600 + value[1] * 60 + value[2];
}

// Distance in NM from `gate` to the segment a-b, on a plane tangent at the
// gate: exact enough within a few miles.
double distanceToSegmentNm(const ReviewGate& gate, double latA, double lonA, double latB, double lonB)
{
    // Longitude degrees shrink with the cosine of the gate's latitude: at 60 degrees one degree
    // east is 30 NM.
    const double east = std::cos(gate.latitude * kPi / 180.0) * kNmPerDegree;
    const double ax = (lonA - gate.longitude) * east, ay = (latA - gate.latitude) * kNmPerDegree;
    const double bx = (lonB - gate.longitude) * east, by = (latB - gate.latitude) * kNmPerDegree;
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    // t is where the gate projects onto a-b as a fraction of its length; a zero-length segment
    // measures to a.
    double t = length2 > 0 ? -(ax * dx + ay * dy) / length2 : 0;
    // Clamping keeps the nearest point on the segment, so a gate beyond b measures to b.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(ax + t * dx, ay + t * dy);
}

// "hh:mm:ss" of a logger second in local time, as the lists show times.
QString localTime(const Competition& competition, int loggerSecond)
{
    // The double modulo keeps negative sums in the day: logger 3600 with GDifCas -2 gives -3600,
    // then 82800, shown "23:00:00".
    const int local = ((loggerSecond + 3600 * competition.settings.GDifCas) % 86400 + 86400) % 86400;
    return QStringLiteral("%1:%2:%3")
        .arg(local / 3600, 2, 10, QLatin1Char('0'))
        .arg(local / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(local % 60, 2, 10, QLatin1Char('0'));
}

// The item has no point yet; its callers set point, name, value and time.
ReviewItem crewItem(int route, const ReviewedCrew& crew, ReviewKind kind)
{
    ReviewItem item;
    item.route = route;
    item.crewId = crew.crewId;
    item.startNumber = crew.startNumber;
    item.crewName = crew.name;
    item.kind = kind;
    return item;
}

bool isTimedGate(int place)
{
    // Covers SP and every place numbered from kTurnPoint to kInterStart inclusive.
    return place == kStartPoint || (place >= kTurnPoint && place <= kInterStart);
}

} // namespace

std::vector<ReviewGate> reviewGates(const Competition& competition, int route)
{
    std::vector<ReviewGate> gates;
    const std::vector<int> rows = competition.courseRowsOf(route);
    // The point is the 1-based position among all course rows, untimed ones included, so it
    // matches a passage item's point.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const CourseRecord& r = competition.trat[rows[k]];
        if (isTimedGate(r.CisMi))
            gates.push_back({int(k) + 1, r.Misto.trimmed(), r.Latit, r.Long});
    }
    return gates;
}

std::vector<ReviewItem> loggerGapItems(const Competition& competition, int route, const ReviewedCrew& crew,
                                       const std::vector<TrackFix>& fixes, const std::vector<ReviewGate>& gates)
{
    std::vector<ReviewItem> items;
    for (std::size_t i = 1; i < fixes.size(); ++i) {
        // A pair is skipped when either fix has an unreadable time.
        const auto from = secondsOf(fixes[i - 1].timeText());
        const auto to = secondsOf(fixes[i].timeText());
        if (!from || !to)
            continue;
        // From 23:59:55 to 00:00:10, 10 - 86395 = -86385, and the modulo gives 15 s.
        const int gap = ((*to - *from) % 86400 + 86400) % 86400; // a flight over midnight
        // A gap of exactly 10 s is not an item.
        if (gap <= kReviewGapSeconds)
            continue;
        bool ok = true;
        const double latA = fixes[i - 1].latitude().toDouble(&ok);
        // Each coordinate is read only while the ones before it were numbers.
        const double lonA = ok ? fixes[i - 1].longitude().toDouble(&ok) : 0;
        const double latB = ok ? fixes[i].latitude().toDouble(&ok) : 0;
        const double lonB = ok ? fixes[i].longitude().toDouble(&ok) : 0;
        if (!ok)
            continue;
        const ReviewGate* nearest = nullptr;
        double nearestNm = std::numeric_limits<double>::infinity();
        for (const ReviewGate& gate : gates) {
            const double nm = distanceToSegmentNm(gate, latA, lonA, latB, lonB);
            // Strictly less keeps the earlier gate on a tie.
            if (nm < nearestNm) {
                nearestNm = nm;
                nearest = &gate;
            }
        }
        // With no gates nearest stays null and no item is made.
        if (!nearest || nearestNm > kReviewGapReachNm)
            continue;
        ReviewItem item = crewItem(route, crew, ReviewKind::LoggerGap);
        item.point = nearest->point;
        item.pointName = nearest->name;
        // The value holds both local times and the gap, so a new reading of the logger changes the
        // key and opens the item again.
        item.value = QStringLiteral("%1-%2 (%3 s)")
                         .arg(localTime(competition, *from), localTime(competition, *to))
                         .arg(gap);
        // secondsOfDay stays on the logger clock, not the local time shown in the value.
        item.secondsOfDay = *from;
        items.push_back(item);
    }
    return items;
}

std::vector<ReviewItem> findingItems(const Competition& competition, int route, const ReviewedCrew& crew,
                                     const std::vector<EvaluationEvent>& events)
{
    // The evaluator numbers points its own way; the name finds the course row.
    const std::vector<int> course = competition.courseRowsOf(route);
    // A name that matches no course row, compared with the row's name trimmed, falls back to the
    // evaluator's own point number.
    const auto pointOf = [&](const FindingEpisode& episode) {
        for (std::size_t k = 0; k < course.size(); ++k)
            if (competition.trat[course[k]].Misto.trimmed() == episode.pointName)
                return int(k) + 1;
        return episode.point;
    };
    std::vector<ReviewItem> items;
    for (const FindingEpisode& episode : findingEpisodes(events)) {
        if (!episode.counted)
            continue;
        // Any kind other than below or above the limits is taken as outside the sector.
        const ReviewKind kind = episode.kind == EventKind::BelowMinimum   ? ReviewKind::BelowMinimum
                                : episode.kind == EventKind::AboveMaximum ? ReviewKind::AboveMaximum
                                                                          : ReviewKind::OutOfSector;
        ReviewItem item = crewItem(route, crew, kind);
        item.point = pointOf(episode);
        item.pointName = episode.pointName;
        item.value = QStringLiteral("%1-%2").arg(localTime(competition, episode.firstSecond),
                                                 localTime(competition, episode.lastSecond));
        item.secondsOfDay = episode.firstSecond;
        items.push_back(item);
    }
    return items;
}

std::vector<ReviewItem> trackItems(const Competition& competition, int route, const ReviewedCrew& crew,
                                   const std::vector<ReviewGate>& gates)
{
    if (competition.dir.isEmpty())
        return {}; // a competition put together in memory has no logger files
    const QString routeDir = QDir(competition.dir).filePath(routeWord(route));
    // A crew without an evaluated logger file has no track items.
    const QString logger = evaluatedLoggerFile(routeDir, crew.startNumber);
    if (logger.isEmpty())
        return {};
    std::vector<ReviewItem> items;
    // Without an evaluation log there are no finding items, but the gaps are still looked for.
    if (const auto section = readEvaluationLog(logger))
        items = findingItems(competition, route, crew, parseEvaluationEvents(*section));
    QFile file(logger);
    // A file that cannot be opened gives only the finding items.
    if (file.open(QIODevice::ReadOnly)) {
        const auto gaps = loggerGapItems(competition, route, crew, trackFixes(file.readAll()), gates);
        items.insert(items.end(), gaps.begin(), gaps.end());
    }
    return items;
}

} // namespace rd
