/*
 * Builds and checks the editable preview of a route read from a file. routePreviewFromFile reads
 * the points, and routePreviewFromPoints turns each one into a row whose kind comes from its name
 * alone; a point whose name gives no kind is kept with kind 0 for the user to choose.
 * numberPreviewLegs numbers the legs from the row kinds. previewRowsFailure reports the first
 * fault in the edited rows before the shared route check, previewLegs gives each leg's length and
 * track, and addSecondTakeOff places a second T/O along the runway direction.
 */
#include "course/route_preview.h"

#include "common/geodesy.h"
#include "course/course_editing.h"
#include "course/route_check.h"
#include "data/routes.h"

#include <cmath>
#include <numbers>

namespace rd {

namespace {

constexpr int kMaxLegs = 20;
constexpr double kDegree = std::numbers::pi / 180.0;
// A nautical mile is one minute of arc, so one radian is 180/pi*60, about 3437.75 nm.
constexpr double kNmPerRadian = 180.0 / std::numbers::pi * 60.0;

double round6(double value)
{
    return std::round(value * 1e6) / 1e6;
}

QString rowLabel(const std::vector<CourseRecord>& rows, std::size_t k)
{
    const QString name = rows[k].Misto.trimmed();
    // One-based: k = 0 shows as "Row 1".
    return name.isEmpty() ? QStringLiteral("Row %1").arg(k + 1) : QStringLiteral("Row %1 (%2)").arg(k + 1).arg(name);
}

QString kindLabel(int kind)
{
    // A kind not in previewKinds, such as 0 or the landing kind, shows as "no kind".
    for (const PreviewKind& k : previewKinds())
        if (k.kind == kind)
            return k.label;
    return QStringLiteral("no kind");
}

} // namespace

const std::vector<PreviewKind>& previewKinds()
{
    // The landing kind is not among these; landing points are dropped when a file is read.
    static const std::vector<PreviewKind> kinds{
        {kTakeOff, QStringLiteral("T/O")},    {kStartPoint, QStringLiteral("SP")},
        {kTurnPoint, QStringLiteral("TP")},   {kFinishPoint, QStringLiteral("FP")},
        {kInterStart, QStringLiteral("iSP")}, {kInterFinish, QStringLiteral("iFP")}};
    return kinds;
}

RoutePreview routePreviewFromPoints(const QString& fileName, const std::vector<RouteFilePoint>& points, int route)
{
    RoutePreview out;
    const auto refuse = [&](const QString& why) {
        // A refusal replaces any rows and notes already made with an empty preview.
        out = RoutePreview{};
        out.error = QStringLiteral("%1: %2.").arg(fileName, why);
        return out;
    };
    if (points.empty())
        return refuse(QStringLiteral("holds no point"));
    if (int(points.size()) > kMaxRouteFilePoints)
        return refuse(
            QStringLiteral("%1 points; a route takes at most %2").arg(points.size()).arg(kMaxRouteFilePoints));
    int landings = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const RouteFilePoint& p = points[i];
        // Unlike routeRowsFromFile, there is no kinds list and no refusal of an unknown name: such
        // a point becomes a row of kind 0, which previewRowsFailure later asks the user to set.
        const int kind = routePointKind(p.name);
        if (kind == kLandingPoint) {
            ++landings;
            continue;
        }
        // Checked on the file's values; a longitude of exactly -180 or 180 is refused here.
        if (p.latitude < -85 || p.latitude > 85 || p.longitude <= -180 || p.longitude >= 180)
            return refuse(QStringLiteral("point %1: %2, %3 is outside latitude -85 to 85, longitude -180 to 180")
                              .arg(i + 1)
                              .arg(p.latitude)
                              .arg(p.longitude));
        out.rows.push_back(routeFileRow(p, route, kind));
    }
    if (landings > 0)
        out.notes << landingPointsNote(fileName, landings);
    // Legs are numbered once all rows exist, from their kinds.
    numberPreviewLegs(out.rows);
    return out;
}

RoutePreview routePreviewFromFile(const QString& fileName, const QByteArray& bytes, int route)
{
    const RouteFilePoints read = readRouteFile(fileName, bytes);
    if (!read.error.isEmpty()) {
        RoutePreview out;
        out.error = QStringLiteral("%1: %2.").arg(fileName, read.error);
        return out;
    }
    return routePreviewFromPoints(fileName, read.points, route);
}

void numberPreviewLegs(std::vector<CourseRecord>& rows)
{
    int leg = 0;
    for (CourseRecord& row : rows) {
        // T/O and SP rows take leg 0; every other row, kind 0 included, begins the next leg.
        const bool first = row.CisMi == kTakeOff || row.CisMi == kStartPoint;
        if (!first)
            ++leg;
        row.CisUs = qint16(first ? 0 : leg);
    }
}

int takeOffCount(const std::vector<CourseRecord>& rows)
{
    int count = 0;
    for (const CourseRecord& row : rows)
        count += row.CisMi == kTakeOff ? 1 : 0;
    return count;
}

QString previewRowsFailure(const std::vector<CourseRecord>& rows)
{
    // Row faults are reported before faults in the route's shape, and the first row with a fault
    // wins.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const CourseRecord& r = rows[k];
        const QString row = rowLabel(rows, k);
        if (r.CisMi == 0)
            return QStringLiteral("%1: choose its kind.").arg(row);
        if (r.ZadanaVyskaMin < 0 || r.ZadanaVyskaMax < 0)
            return QStringLiteral("%1: an altitude limit below 0.").arg(row);
        if (r.ZadanaVyskaMin > r.ZadanaVyskaMax)
            return QStringLiteral("%1: the minimum altitude %2 is above the maximum %3.")
                .arg(row)
                .arg(r.ZadanaVyskaMin)
                .arg(r.ZadanaVyskaMax);
        if (r.AzimBr < 0 || r.AzimBr > 360)
            return QStringLiteral("%1: the gate azimuth %2 is outside 0–360.").arg(row).arg(r.AzimBr);
        // CircInt 1 and 2 begin an arc leg, which must not start on the last row and needs a
        // centre.
        if (r.CircInt == 1 || r.CircInt == 2) {
            if (k + 1 == rows.size())
                return QStringLiteral("%1: the last row begins no leg, so it cannot begin an arc.").arg(row);
            // A centre at 0, 0 counts as not given.
            if (r.LatitKruz == 0 && r.LongKruz == 0)
                return QStringLiteral("%1: an arc leg needs the latitude and longitude of its centre.").arg(row);
            if (r.LatitKruz < -85 || r.LatitKruz > 85 || r.LongKruz <= -180 || r.LongKruz >= 180)
                return QStringLiteral("%1: the arc centre is outside latitude -85 to 85, longitude -180 to 180.")
                    .arg(row);
        }
        if (r.CisUs > kMaxLegs)
            return QStringLiteral("%1 would begin leg %2; a route has at most %3 legs.")
                .arg(row)
                .arg(r.CisUs)
                .arg(kMaxLegs);
    }
    // A single T/O gets a hint towards addSecondTakeOff before the opening check would call row 2
    // out of place.
    if (takeOffCount(rows) == 1)
        return QStringLiteral("One T/O point: add the second from the runway direction.");
    // The route begins T/O, T/O, SP, TP: name the first row out of place.
    const int opening[] = {kTakeOff, kTakeOff, kStartPoint, kTurnPoint};
    // Only the first four rows are checked, or fewer on a shorter route; the shared route check's
    // own message follows in parentheses.
    for (std::size_t k = 0; k < 4 && k < rows.size(); ++k)
        if (rows[k].CisMi != opening[k])
            return QStringLiteral("%1 is %2; a route begins T/O, T/O, SP, TP (%3)")
                .arg(rowLabel(rows, k), kindLabel(rows[k].CisMi), routeCheckFailure(rows));
    if (!rows.empty() && rows.back().CisMi != kFinishPoint)
        return QStringLiteral("%1 is %2: the last point must be FP.")
            .arg(rowLabel(rows, rows.size() - 1), kindLabel(rows.back().CisMi));
    // Once the opening and FP pass, the shared check still applies the row count and the repeated
    // positions.
    return routeCheckFailure(rows);
}

std::vector<PreviewLeg> previewLegs(const std::vector<CourseRecord>& rows)
{
    // legs[0] keeps its default because the first row begins no leg; legs[k] runs from row k-1 to
    // row k.
    std::vector<PreviewLeg> legs(rows.size());
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const CourseRecord& a = rows[k - 1];
        const CourseRecord& b = rows[k];
        const double lonA = a.Long * kDegree, latA = a.Latit * kDegree;
        const double lonB = b.Long * kDegree, latB = b.Latit * kDegree;
        double track = RadGrad(AzimutP(lonB, latB, lonA, latA));
        // A negative track is brought into 0–360: -45 becomes 315.
        if (track < 0)
            track += 360;
        legs[k] = {true, Dist(lonB, latB, lonA, latA) * kNmPerRadian, track};
    }
    return legs;
}

QString addSecondTakeOff(std::vector<CourseRecord>& rows, double runwayHeadingDeg)
{
    // Exactly one T/O is needed, which also makes the search below always find it.
    if (takeOffCount(rows) != 1)
        return QStringLiteral("The second T/O is added only to rows with a single T/O.");
    // A NaN or infinite heading fails isfinite.
    if (!std::isfinite(runwayHeadingDeg) || runwayHeadingDeg < 0 || runwayHeadingDeg > 360)
        return QStringLiteral("The runway direction must be 0–360 degrees.");
    std::size_t at = 0;
    while (rows[at].CisMi != kTakeOff)
        ++at;
    const CourseRecord& first = rows[at];
    // The point at a given distance and initial course on the sphere.
    const double d = kSecondTakeOffNm / kNmPerRadian;
    const double heading = runwayHeadingDeg * kDegree;
    const double lat1 = first.Latit * kDegree, lon1 = first.Long * kDegree;
    // With d the distance as an angle, these give the end point by the great-circle direct
    // formula: from latitude 0 on heading 90, lat2 is 0 and lon2 is lon1 plus d.
    const double lat2 = std::asin(std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(heading));
    const double lon2 =
        lon1
        + std::atan2(std::sin(heading) * std::sin(d) * std::cos(lat1), std::cos(d) - std::sin(lat1) * std::sin(lat2));
    CourseRecord second;
    second.CisEt = first.CisEt;
    second.CisMi = kTakeOff;
    second.Misto = first.Misto;
    second.Latit = round6(lat2 / kDegree);
    // remainder wraps into -180 to 180: 181 becomes -179.
    second.Long = round6(std::remainder(lon2 / kDegree, 360.0));
    // The new row keeps the first T/O's route and name.
    applyTakeOffDefaults(second);
    // Inserted right after the first T/O; then all legs are numbered again, since a row was added.
    rows.insert(rows.begin() + std::ptrdiff_t(at) + 1, second);
    numberPreviewLegs(rows);
    return {};
}

} // namespace rd
