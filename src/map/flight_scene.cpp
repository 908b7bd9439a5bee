/*
 * Builds the FlightScene for one route of a competition, along with the per-crew data the map
 * draws. buildFlightScene takes the course geometry from the route's course rows, chooses which
 * crews to include, and then reads their logger files on several threads. readTrack turns a file
 * into fixes with world coordinates, ground speeds and bounds. readEvaluation adds finding spans
 * and passage marks from the evaluation log, and trackOutside flags tracks that stay far from
 * every course point. CrewTrack::simplified later thins a track for each zoom level and caches the
 * result under a mutex.
 */
#include "map/flight_scene.h"

#include "common/day_time.h"
#include "data/routes.h"
#include "evaluation/evaluation_events.h"
#include "evaluation/flown_track.h"
#include "map/web_mercator.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <thread>

namespace rd::map {

namespace {

// Metres per second to knots: 3600 seconds per hour over 1852 metres per nautical mile.
constexpr double kKnotsPerMetrePerSecond = 3600.0 / 1852.0;

// Muted track colours, away from the route and finding colours.
const QColor kTrackColours[] = {
    QColor(40, 40, 40),   QColor(120, 70, 20), QColor(0, 110, 120), QColor(70, 70, 150),
    QColor(120, 120, 0),  QColor(150, 60, 70), QColor(60, 110, 60), QColor(110, 110, 110),
};

// Expects hhmmss as six ASCII digits: 101502 gives 10*3600 + 15*60 + 2 = 36902 seconds of the day.
int secondOf(QByteArrayView hhmmss)
{
    const auto digit = [&](int i) { return hhmmss[i] - '0'; };
    return (digit(0) * 10 + digit(1)) * 3600 + (digit(2) * 10 + digit(3)) * 60 + digit(4) * 10 + digit(5);
}

bool parseDegrees(QByteArrayView text, double* value)
{
    // Succeeds only when from_chars consumes the whole text, so "12.5x" fails.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc() && end == text.data() + text.size();
}

bool digits(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

QString routeDirOf(const Competition& competition, int route)
{
    const QDir dir(competition.dir);
    const QString word = routeWord(route);
    // When no entry has the exact route word, the first subdirectory that matches it regardless of
    // case is used; failing that, the exact path is returned even though it does not exist.
    if (!dir.exists(word))
        for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (entry.compare(word, Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
    return dir.filePath(word);
}

bool hasPassageTimes(const Competition& competition, int route, int porSt)
{
    const auto& details = competition.routeDetails(route);
    for (int row : competition.detailRowsOf(route, porSt))
        if (details[row].CisMi != kLandingPoint && !isEmptyTime(details[row].CasA))
            return true;
    return false;
}

FixFinding findingOf(EventKind kind)
{
    switch (kind) {
    case EventKind::OutsideSector:
        return FixFinding::OutsideSector;
    case EventKind::BelowMinimum:
        return FixFinding::BelowMinimum;
    case EventKind::AboveMaximum:
        return FixFinding::AboveMaximum;
    default:
        // Only sector and altitude events colour the track; every other kind maps to None, which
        // readEvaluation skips.
        return FixFinding::None;
    }
}

// The first fix at or after `second` (fixes in time order).
int fixAtOrAfter(const std::vector<SceneFix>& fixes, int second)
{
    const auto found = std::lower_bound(fixes.begin(), fixes.end(), second,
                                        [](const SceneFix& fix, int s) { return fix.second < s; });
    // Returns fixes.size() when every fix is earlier than second.
    return int(found - fixes.begin());
}

int nearestFixInTime(const std::vector<SceneFix>& fixes, int second)
{
    // Example: fixes at 100 and 104 s, second 101. after is 1, and 101 - 100 = 1 is less than 104
    // - 101 = 3, so fix 0 wins. On an equal gap the later fix is taken, and past the last fix the
    // last index is returned.
    const int after = fixAtOrAfter(fixes, second);
    if (after >= int(fixes.size()))
        return int(fixes.size()) - 1;
    if (after > 0 && second - fixes[std::size_t(after - 1)].second < fixes[std::size_t(after)].second - second)
        return after - 1;
    return after;
}

void readEvaluation(CrewTrack& crew, const Competition& competition, int route)
{
    // A crew without an evaluation section gets no findings and no passage marks.
    const std::optional<QStringList> section = readEvaluationLog(crew.loggerFile);
    if (!section)
        return;
    const std::vector<EvaluationEvent> events = parseEvaluationEvents(*section);
    for (const FindingEpisode& episode : findingEpisodes(events)) {
        const FixFinding finding = findingOf(episode.kind);
        if (finding == FixFinding::None || episode.firstSecond < 0)
            continue;
        // first is the first fix at or after the episode start, and last is the final fix not
        // after its end. Fixes at 10, 14 and 18 s with an episode from 12 to 16 give first 1 and
        // last 1. An episode from 15 to 16 gives first 2 and last 1, so it is skipped.
        const int first = fixAtOrAfter(crew.fixes, episode.firstSecond);
        int last = fixAtOrAfter(crew.fixes, episode.lastSecond + 1) - 1;
        if (first >= int(crew.fixes.size()) || last < first)
            continue;
        // A fix inside two episodes keeps the later episode's finding, while both spans stay in
        // findings.
        for (int i = first; i <= last; ++i)
            crew.fixes[std::size_t(i)].finding = finding;
        crew.findings.push_back({finding, first, last, episode.counted, episode.pointName});
    }
    const auto& details = competition.routeDetails(route);
    // The crew's detail rows in route order; an event's point number indexes this list.
    const std::vector<int> rows = competition.detailRowsOf(route, crew.startNumber);
    for (const EvaluationEvent& event : events) {
        if (event.kind != EventKind::Gate || event.secondsOfDay < 0 || crew.fixes.empty())
            continue;
        PassageMark mark;
        mark.point = event.point;
        mark.name = event.pointName;
        // The mark sits on the fix nearest in time to the gate event, not on the course point.
        mark.fixIndex = nearestFixInTime(crew.fixes, event.secondsOfDay);
        const SceneFix& fix = crew.fixes[std::size_t(mark.fixIndex)];
        mark.at = {fix.lat, fix.lon};
        if (event.point >= 0 && event.point < int(rows.size())) {
            const RouteDetailRecord& row = details[rows[std::size_t(event.point)]];
            mark.time = row.CasA;
            mark.planned = row.CasV;
            mark.penalty = row.TrbTP;
            if (mark.name.isEmpty())
                mark.name = row.Mi.trimmed();
        }
        // A later passage of the same point replaces the earlier one, as
        // the evaluator's stored time does.
        const auto same = std::find_if(crew.passages.begin(), crew.passages.end(),
                                       [&](const PassageMark& p) { return p.point == mark.point; });
        // A repeated passage replaces the stored mark only from point 2 on; for points 0 and 1 the
        // first recorded mark stays.
        if (same != crew.passages.end() && mark.point >= 2)
            *same = mark;
        else if (same == crew.passages.end())
            crew.passages.push_back(mark);
    }
}

void readTrack(CrewTrack& crew)
{
    QFile file(crew.loggerFile);
    // On failure, missingReason names the native path and fixes and bounds are left as they were.
    if (!file.open(QIODevice::ReadOnly)) {
        crew.missingReason = QStringLiteral("%1 cannot be read: %2")
                                 .arg(QDir::toNativeSeparators(crew.loggerFile), file.errorString());
        return;
    }
    crew.fixes = sceneFixes(file.readAll());
    if (crew.fixes.empty()) {
        crew.missingReason =
            QStringLiteral("%1 holds no fixes").arg(QDir::toNativeSeparators(crew.loggerFile));
        return;
    }
    // The bounds start inverted (min 1, max 0), so any fix with world coordinates in 0..1 replaces
    // them.
    double minX = 1, minY = 1, maxX = 0, maxY = 0;
    for (const SceneFix& fix : crew.fixes) {
        minX = std::min(minX, fix.worldX);
        maxX = std::max(maxX, fix.worldX);
        minY = std::min(minY, fix.worldY);
        maxY = std::max(maxY, fix.worldY);
    }
    crew.worldBounds = QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

double squaredDistanceToSegment(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double length = dx * dx + dy * dy;
    // t is where p projects onto the segment, as a fraction of its length, clamped to the ends; a
    // zero-length segment gives t 0, the distance to a.
    double t = length > 0 ? ((px - ax) * dx + (py - ay) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double x = ax + t * dx - px, y = ay + t * dy - py;
    return x * x + y * y;
}

// Douglas-Peucker between first and last, both kept, without recursion.
void simplifyRun(const std::vector<SceneFix>& fixes, quint32 first, quint32 last, double tolerance2,
                 std::vector<char>& keep)
{
    // An explicit stack of index pairs replaces recursion, so long tracks do not deepen the call
    // stack.
    std::vector<std::pair<quint32, quint32>> stack{{first, last}};
    while (!stack.empty()) {
        const auto [a, b] = stack.back();
        stack.pop_back();
        // Neighbouring indices have no fix between them to test.
        if (b <= a + 1)
            continue;
        const SceneFix& fa = fixes[a];
        const SceneFix& fb = fixes[b];
        double worst = -1;
        quint32 at = a;
        for (quint32 i = a + 1; i < b; ++i) {
            const double d =
                squaredDistanceToSegment(fixes[i].worldX, fixes[i].worldY, fa.worldX, fa.worldY, fb.worldX, fb.worldY);
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        // The fix farthest from the chord a-b is kept only when it lies beyond the tolerance (both
        // compared squared), and each half is then split again. Otherwise every fix between a and
        // b is dropped.
        if (worst > tolerance2) {
            keep[at] = 1;
            stack.push_back({a, at});
            stack.push_back({at, b});
        }
    }
}

} // namespace

QColor routeMapColour(int route)
{
    switch (route) {
    case 1:
        return QColor(220, 0, 0);
    case 2:
        return QColor(0, 160, 0);
    case 3:
        return QColor(0, 0, 220);
    case 4:
        return QColor(230, 190, 0);
    default:
        return QColor(0, 0, 0);
    }
}

QColor findingColour(FixFinding finding)
{
    switch (finding) {
    case FixFinding::OutsideSector:
        return QColor(255, 0, 255);
    case FixFinding::BelowMinimum:
        return QColor(255, 120, 0);
    case FixFinding::AboveMaximum:
        return QColor(0, 200, 255);
    case FixFinding::None:
        break;
    }
    // None yields an invalid QColor.
    return QColor();
}

QString findingName(FixFinding finding)
{
    switch (finding) {
    case FixFinding::OutsideSector:
        return QStringLiteral("outside the sector");
    case FixFinding::BelowMinimum:
        return QStringLiteral("below the minimum altitude");
    case FixFinding::AboveMaximum:
        return QStringLiteral("above the maximum altitude");
    case FixFinding::None:
        break;
    }
    return {};
}

std::vector<SceneFix> sceneFixes(const QByteArray& loggerContents)
{
    std::vector<SceneFix> fixes;
    for (const TrackFix& track : trackFixes(loggerContents)) {
        // Fixes with a non-digit time, or with unparsable or out-of-range coordinates, are dropped
        // instead of failing the whole track.
        if (!digits(track.timeText()))
            continue;
        SceneFix fix;
        if (!parseDegrees(track.latitude(), &fix.lat) || !parseDegrees(track.longitude(), &fix.lon)
            || std::abs(fix.lat) > kMaxLatitude || std::abs(fix.lon) > 180)
            continue;
        fix.second = secondOf(track.timeText());
        fix.altitudeMetres = float(track.altitudeMetres);
        const QPointF world = worldOf(GeoPoint{fix.lat, fix.lon});
        fix.worldX = world.x();
        fix.worldY = world.y();
        fixes.push_back(fix);
    }
    // The speed at each fix spans its two neighbours, i-1 to i+1. The first and last fixes use
    // themselves as one neighbour, and a lone fix gets no speed. With fixes at 0, 5 and 10 s, fix
    // 1 uses fixes 0 and 2 over 10 s.
    for (std::size_t i = 0; i < fixes.size() && fixes.size() > 1; ++i) {
        const SceneFix& a = fixes[i == 0 ? 0 : i - 1];
        const SceneFix& b = fixes[i + 1 < fixes.size() ? i + 1 : i];
        int seconds = b.second - a.second;
        // Example: from 86390 to 5 gives -86385, and adding 86400 gives 15 seconds.
        if (seconds < 0)
            seconds += 86400; // over midnight
        // Equal timestamps leave the speed at its default rather than dividing by zero.
        if (seconds > 0)
            fixes[i].groundSpeedKnots =
                float(distanceMetres({a.lat, a.lon}, {b.lat, b.lon}) / seconds * kKnotsPerMetrePerSecond);
    }
    return fixes;
}

bool trackOutside(const std::vector<SceneFix>& fixes, const std::vector<GeoPoint>& points, double miles)
{
    // With no course points the track counts as inside. With course points but no fixes the loop
    // never finds a near fix, so the track counts as outside.
    if (points.empty())
        return false;
    // miles are nautical: one is 1852 metres.
    const double limit = miles * 1852.0;
    // A cheap flat test first: a degree of latitude is at least 110 km.
    const double limitDegrees = limit / 110000.0;
    for (const SceneFix& fix : fixes) {
        // Longitude differences are scaled by cos(latitude), floored at 0.01, and compared with
        // limitDegrees. Only points that pass this box test get the great-circle distance.
        const double lonScale = std::max(0.01, std::cos(fix.lat * M_PI / 180.0));
        for (const GeoPoint& p : points) {
            if (std::abs(p.lat - fix.lat) > limitDegrees || std::abs(p.lon - fix.lon) * lonScale > limitDegrees)
                continue;
            if (distanceMetres(p, {fix.lat, fix.lon}) <= limit)
                return false;
        }
    }
    return true;
}

const std::vector<quint32>& CrewTrack::simplified(int zoomLevel) const
{
    // The mutex guards the per-level cache, so each level is computed once even when tracks are
    // drawn from several threads.
    std::lock_guard lock(m_cache->mutex);
    auto found = m_cache->levels.find(zoomLevel);
    if (found != m_cache->levels.end())
        return found->second;
    std::vector<quint32> kept;
    if (!fixes.empty()) {
        std::vector<char> keep(fixes.size(), 0);
        // The ends are always kept, and so are both fixes on each side of a finding change, so
        // every finding span starts and ends on a drawn fix.
        keep.front() = keep.back() = 1;
        for (std::size_t i = 1; i < fixes.size(); ++i)
            if (fixes[i].finding != fixes[i - 1].finding)
                keep[i - 1] = keep[i] = 1;
        // The tolerance halves with each zoom level: 1/(kTileSize * 2^level) world units.
        const double tolerance = 1.0 / (kTileSize * std::pow(2.0, zoomLevel));
        quint32 from = 0;
        // Each run between consecutive kept indices is simplified on its own, so those anchors
        // survive. Fixes marked by simplifyRun lie inside the run just passed, so they do not
        // start new runs.
        for (quint32 i = 1; i < fixes.size(); ++i)
            if (keep[i]) {
                simplifyRun(fixes, from, i, tolerance * tolerance, keep);
                from = i;
            }
        for (quint32 i = 0; i < fixes.size(); ++i)
            if (keep[i])
                kept.push_back(i);
    }
    return m_cache->levels.emplace(zoomLevel, std::move(kept)).first->second;
}

QRectF FlightScene::courseWorldBounds() const
{
    return worldBounds(course.allPoints());
}

QRectF FlightScene::shownWorldBounds(const std::vector<bool>& visible) const
{
    QRectF bounds = courseWorldBounds();
    for (std::size_t i = 0; i < crews.size(); ++i) {
        const CrewTrack& crew = crews[i];
        // Tracks flagged outside the course never widen the bounds. A visible list shorter than
        // crews shows the remaining crews.
        if (!crew.hasTrack() || crew.outside || (i < visible.size() && !visible[i]))
            continue;
        // A null course rectangle is replaced by the first track's bounds instead of being united
        // with it.
        bounds = bounds.isNull() ? crew.worldBounds : bounds.united(crew.worldBounds);
    }
    return bounds;
}

int FlightScene::crewIndexOf(int startNumber) const
{
    for (std::size_t i = 0; i < crews.size(); ++i)
        if (crews[i].startNumber == startNumber)
            return int(i);
    return -1;
}

QString FlightScene::localTimeText(int secondOfDay) const
{
    // The double modulo keeps results in 0..86399: second 3600 with hoursToLocal -2 gives -3600,
    // then 82800, shown as 23:00:00. The hour is not zero-padded, so a time can read 9:05:00.
    const int local = ((secondOfDay + hoursToLocal * 3600) % 86400 + 86400) % 86400;
    return QStringLiteral("%1:%2:%3")
        .arg(local / 3600)
        .arg(local / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(local % 60, 2, 10, QLatin1Char('0'));
}

FlightScene buildFlightScene(const Competition& competition, int route, const SceneRequest& request,
                             QStringList* unknown)
{
    FlightScene scene;
    scene.route = route;
    scene.routeName = routeWord(route);
    scene.routeColour = routeMapColour(route);
    scene.hoursToLocal = competition.settings.GDifCas;
    std::vector<CourseRecord> rows;
    for (int row : competition.courseRowsOf(route))
        rows.push_back(competition.trat[row]);
    scene.course = courseGeometry(rows, competition.settings);

    const QString routeDir = routeDirOf(competition, route);
    const auto& crewRows = competition.routeCrews(route);
    // When neither start numbers nor crew ids are requested, every crew of the route is a
    // candidate. Otherwise a crew is taken when its start number, or its non-zero crew id, was
    // asked for.
    const bool everyone = request.startNumbers.empty() && request.crewIds.empty();
    std::set<int> found;
    const std::vector<GeoPoint> coursePoints = scene.course.allPoints();
    for (int row = 0; row < crewRows.rowCount(); ++row) {
        const RouteCrewRecord& record = crewRows[row];
        // Rows without a positive start number are skipped.
        if (record.PorSt <= 0)
            continue;
        const bool asked =
            std::find(request.startNumbers.begin(), request.startNumbers.end(), record.PorSt)
                != request.startNumbers.end()
            || (crewIdOf(record) != 0
                && std::find(request.crewIds.begin(), request.crewIds.end(), crewIdOf(record)) != request.crewIds.end());
        if (!everyone && !asked)
            continue;
        CrewTrack crew;
        crew.startNumber = record.PorSt;
        crew.crewId = crewIdOf(record);
        crew.name = record.Jmeno.trimmed();
        crew.loggerFile = evaluatedLoggerFile(routeDir, record.PorSt, &crew.missingReason);
        // Only when taking everyone is a crew dropped for having neither a logger file nor any
        // passage time; a requested crew stays, with its missing reason.
        if (everyone && crew.loggerFile.isEmpty() && !hasPassageTimes(competition, route, record.PorSt))
            continue; // not evaluated
        found.insert(record.PorSt);
        // Colours cycle through the track colours by the crew's position in the scene.
        crew.colour = kTrackColours[scene.crews.size() % std::size(kTrackColours)];
        // A found logger file clears any reason evaluatedLoggerFile left; no file and no reason
        // gets a generic message.
        if (!crew.loggerFile.isEmpty())
            crew.missingReason.clear();
        else if (crew.missingReason.isEmpty())
            crew.missingReason = QStringLiteral("no logger file");
        scene.crews.push_back(std::move(crew));
    }
    // The files are read on every core: a route's hundred two-hour tracks
    // should show at once. Each thread fills only its own crews.
    const auto load = [&](std::size_t first, std::size_t step) {
        // Thread t takes crews t, t+threads, t+2*threads and so on. The vector is not resized
        // while loading, so each CrewTrack is written by one thread.
        for (std::size_t i = first; i < scene.crews.size(); i += step) {
            CrewTrack& crew = scene.crews[i];
            if (crew.loggerFile.isEmpty())
                continue;
            readTrack(crew);
            if (crew.hasTrack()) {
                readEvaluation(crew, competition, route);
                crew.outside = trackOutside(crew.fixes, coursePoints);
            }
        }
    };
    // hardware_concurrency may report 0, so the thread count is at least 1 and at most the number
    // of crews; the calling thread runs slice 0 itself.
    const std::size_t threads =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, std::max<std::size_t>(1, scene.crews.size()));
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t)
        helpers.emplace_back(load, t, threads);
    load(0, threads);
    for (std::thread& helper : helpers)
        helper.join();
    // Requested start numbers that matched no crew row are reported by number.
    if (unknown)
        for (int number : request.startNumbers)
            if (!found.count(number))
                *unknown << QString::number(number);
    return scene;
}

} // namespace rd::map
