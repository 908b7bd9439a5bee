#pragma once

#include "course/course_drawing.h"
#include "data/competition.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace rd::map {

// What the evaluator found at a fix.
enum class FixFinding : quint8 { None, OutsideSector, BelowMinimum, AboveMaximum };

// One fix of a track, compact: a map holds hundreds of thousands.
struct SceneFix {
    double lat = 0, lon = 0;
    double worldX = 0, worldY = 0; // Web Mercator world units (see web_mercator.h)
    qint32 second = 0;             // second of the day on the logger's clock (UTC)
    float altitudeMetres = 0;      // as the evaluator judges it
    float groundSpeedKnots = 0;    // from the neighbouring fixes
    FixFinding finding = FixFinding::None;
};

// A run of fixes the evaluator found outside the sector or the altitude
// limits: fixes first..last.
struct FindingSpan {
    FixFinding finding = FixFinding::None;
    int firstFix = 0, lastFix = 0;
    bool counted = false;
    QString pointName; // the last passed point
};

// A point the crew passed: where the evaluator's passage time is on the
// track, with the times and the penalty of the crew's row for that point.
struct PassageMark {
    int point = 0; // as the evaluator counts the route's rows
    QString name;
    int fixIndex = -1;
    GeoPoint at;
    double time = 0;    // CasA, local time as a fraction of a day (empty when below a second)
    double planned = 0; // CasV
    int penalty = 0;    // TrbTP
};

struct CrewTrack {
    int startNumber = 0;
    qint32 crewId = 0;
    QString name;
    QString loggerFile;    // empty when there is none
    QString missingReason; // why there is no track
    bool outside = false;  // no fix near the course
    QColor colour;
    std::vector<SceneFix> fixes;
    std::vector<FindingSpan> findings;
    std::vector<PassageMark> passages;
    QRectF worldBounds;

    bool hasTrack() const { return !fixes.empty(); }

    // The fixes kept when the track is drawn at `zoomLevel` (whole levels):
    // none closer than about a pixel to the kept line, the ends and the
    // edges of every finding always kept. Worked out once per level.
    const std::vector<quint32>& simplified(int zoomLevel) const;

private:
    struct Cache {
        std::mutex mutex;
        std::map<int, std::vector<quint32>> levels;
    };
    mutable std::shared_ptr<Cache> m_cache = std::make_shared<Cache>();
};

struct FlightScene {
    int route = 0;
    QString routeName;
    QColor routeColour;
    int hoursToLocal = 0; // GDifCas: the lists show logger times plus this
    CourseGeometry course;
    std::vector<CrewTrack> crews;

    // The course alone ("fit route").
    QRectF courseWorldBounds() const;
    // The course and the tracks of the crews shown that are not outside.
    QRectF shownWorldBounds(const std::vector<bool>& visible = {}) const;
    // Index of the crew of a starting number, -1 when not in the scene.
    int crewIndexOf(int startNumber) const;
    // A second of the logger's clock as the lists show it ("10:15:02").
    QString localTimeText(int secondOfDay) const;
};

// Which crews a scene holds: by starting number or crew id; both empty =
// every crew of the route that has a logger file or stored passage times.
struct SceneRequest {
    std::vector<int> startNumbers;
    std::vector<qint32> crewIds;
};

// How far a track may lie from every course point before it is "outside".
inline constexpr double kOutsideMiles = 5.0;

// The route's colour on the map (red, green, blue, yellow).
QColor routeMapColour(int route);
// The colours findings give the track: distinct from one another, from the
// route colours and from the crews' track colours.
QColor findingColour(FixFinding finding);
QString findingName(FixFinding finding);

// Builds the scene of a route: its course, and per crew its track from its
// logger file, its findings from the evaluator's log kept beside it, and
// its passages from the crew's rows. Starting numbers asked for that the
// route does not hold are named in *unknown.
FlightScene buildFlightScene(const Competition& competition, int route, const SceneRequest& request = {},
                             QStringList* unknown = nullptr);

// The fixes of a track from a logger file's contents; ground speed from
// the neighbouring fixes.
std::vector<SceneFix> sceneFixes(const QByteArray& loggerContents);

// Whether no fix lies within `miles` of any of `points`.
bool trackOutside(const std::vector<SceneFix>& fixes, const std::vector<GeoPoint>& points,
                  double miles = kOutsideMiles);

} // namespace rd::map
