/*
 * Turns a route's course rows and settings into map geometry in decimal degrees: legs, gates,
 * take-off gates and line, turn-point circles and named points. Inside, lengths are angles in
 * radians on a sphere of radius kDrawingEarthRadius, converted by rad and deg at the edges.
 * courseGeometry calls courseLegPieces and courseGates, then moves the two take-off gates that
 * courseGates appends last into their own list. Points and gates come from the rows between the
 * first two and the last two.
 */
#include "course/course_drawing.h"
#include "data/routes.h"

#include "common/geodesy.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rd {

namespace {

constexpr double kPi = std::numbers::pi;

double rad(double degrees)
{
    return degrees * kPi / 180.0;
}

double deg(double radians)
{
    return radians * 180.0 / kPi;
}

GeoPoint pointOf(const CourseRecord& row)
{
    return {row.Latit, row.Long};
}

GeoPoint centreOf(const CourseRecord& row)
{
    return {row.LatitKruz, row.LongKruz};
}

// Dist, AzimutP and AzimutK receive longitude before latitude and the far point first; the
// distance is an angle, as distanceMetres shows.
double distanceBetween(const GeoPoint& from, const GeoPoint& to)
{
    return Dist(rad(to.lon), rad(to.lat), rad(from.lon), rad(from.lat));
}

// Initial course at `from` towards `to`.
double initialCourse(const GeoPoint& from, const GeoPoint& to)
{
    return AzimutP(rad(to.lon), rad(to.lat), rad(from.lon), rad(from.lat));
}

// Course on arrival at `to` when coming from `from`.
double arrivalCourse(const GeoPoint& from, const GeoPoint& to)
{
    return AzimutK(rad(to.lon), rad(to.lat), rad(from.lon), rad(from.lat));
}

// std::fmod keeps the sign, so -π/2 becomes 3π/2; results lie in [0, 2π).
double normalised(double angle)
{
    angle = std::fmod(angle, 2 * kPi);
    return angle < 0 ? angle + 2 * kPi : angle;
}

// Steps bearing and distance from the centre evenly, so unequal radii give a spiral; the ends are
// p and q themselves, so the piece meets its neighbours exactly.
Polyline arcPiece(const GeoPoint& p, const GeoPoint& q, const GeoPoint& centre, bool clockwise, int segments)
{
    const double a = distanceBetween(centre, p);
    const double b = distanceBetween(centre, q);
    const double radiusStep = (b - a) / segments;
    const double start = initialCourse(centre, p);
    const double end = initialCourse(centre, q);
    // Start 350° and end 10°: clockwise sweeps +20°, counter-clockwise −340°.
    const double sweep = clockwise ? normalised(end - start) : -normalised(start - end);
    const double angleStep = sweep / segments;
    Polyline piece{p};
    for (int i = 1; i < segments; ++i)
        piece.push_back(destination(centre, start + i * angleStep, a + i * radiusStep));
    piece.push_back(q);
    return piece;
}

std::vector<Polyline> dashedPieces(const GeoPoint& p, const GeoPoint& q, int pieces)
{
    const double length = distanceBetween(p, q);
    const double course = initialCourse(p, q);
    std::vector<Polyline> dashes;
    // Only even pieces are drawn: 25 pieces give 13 dashes, the last ending at q.
    for (int i = 0; i < pieces; i += 2)
        dashes.push_back(
            {destination(p, course, length * i / pieces), destination(p, course, length * (i + 1) / pieces)});
    return dashes;
}

GateLine gateAcross(const GeoPoint& at, double direction, double halfWidth)
{
    // The ends lie a quarter turn either side of `direction`, halfWidth each way, so the line
    // crosses it.
    return {destination(at, direction + kPi / 2, halfWidth), destination(at, direction + 3 * kPi / 2, halfWidth)};
}

} // namespace

GeoPoint destination(const GeoPoint& from, double bearing, double distance)
{
    const double lat1 = rad(from.lat);
    const double lat =
        std::asin(std::sin(lat1) * std::cos(distance) + std::cos(lat1) * std::sin(distance) * std::cos(bearing));
    // The argument is clamped because rounding can carry it just past ±1, where asin gives NaN.
    const double lon =
        rad(from.lon) + std::asin(std::clamp(std::sin(bearing) * std::sin(distance) / std::cos(lat), -1.0, 1.0));
    return {deg(lat), deg(lon)};
}

std::vector<Polyline> courseLegPieces(const std::vector<CourseRecord>& rows, const CourseDrawingOptions& options)
{
    std::vector<Polyline> pieces;
    const int c = int(rows.size());
    // p runs over rows 2 to c-3, and q is the row after it.
    for (int r = 3; r <= c - 2; ++r) {
        const CourseRecord& p = rows[std::size_t(r - 1)];
        const CourseRecord& q = rows[std::size_t(r)];
        // Only an SP, iSP or TP starts a leg, so nothing joins an FP or iFP to the row after it.
        if (p.CisMi != kStartPoint && p.CisMi != kInterStart && p.CisMi != kTurnPoint)
            continue;
        // A gate azimuth wins over an arc; CircInt 1 draws clockwise and 2 counter-clockwise
        // around LatitKruz/LongKruz.
        if (p.AzimBr >= 1) {
            for (Polyline& dash : dashedPieces(pointOf(p), pointOf(q), options.dashPieces))
                pieces.push_back(std::move(dash));
        } else if (p.CircInt == 1 || p.CircInt == 2) {
            pieces.push_back(arcPiece(pointOf(p), pointOf(q), centreOf(p), p.CircInt == 1, options.arcSegments));
        } else {
            pieces.push_back({pointOf(p), pointOf(q)});
        }
    }
    return pieces;
}

std::vector<GateLine> courseGates(const std::vector<CourseRecord>& rows, double widthMiles, double takeOffWidthMetres)
{
    std::vector<GateLine> gates;
    const int c = int(rows.size());
    // NM to metres to an angle: a 1 NM gate gives 926 m each side, about 0.000145 rad.
    const double halfWidth = widthMiles * 1852.0 * 0.5 / kDrawingEarthRadius;
    for (int r = 3; r <= c - 2; ++r) {
        const CourseRecord& row = rows[std::size_t(r - 1)];
        const CourseRecord& previous = rows[std::size_t(r - 2)];
        const GeoPoint at = pointOf(row);
        double direction = 0;
        if (row.AzimBr > 0) {
            // Degrees of 180 and more become negative, 270 giving -90, the same direction.
            direction = rad(row.AzimBr >= 180 ? row.AzimBr - 360 : row.AzimBr);
        } else if (row.CisMi == kStartPoint || row.CisMi == kInterStart) {
            direction = arrivalCourse(at, pointOf(rows[std::size_t(r)]));
        } else if (previous.CircInt == 1 || previous.CircInt == 2) {
            // After an arc, the direction is the tangent at the point, a quarter turn from the
            // radius, so the gate lies along the radius.
            direction = arrivalCourse(centreOf(previous), at) - kPi / 2;
        } else {
            direction = arrivalCourse(pointOf(previous), at);
        }
        gates.push_back(gateAcross(at, direction, halfWidth));
    }
    // Both take-off gates cross the direction from row 0 to row 1; they must stay last for
    // courseGeometry.
    if (c >= 2) {
        const double takeOffHalf = takeOffWidthMetres * 0.5 / kDrawingEarthRadius;
        const double direction = initialCourse(pointOf(rows[0]), pointOf(rows[1]));
        gates.push_back(gateAcross(pointOf(rows[0]), direction, takeOffHalf));
        gates.push_back(gateAcross(pointOf(rows[1]), direction, takeOffHalf));
    }
    return gates;
}

namespace {

double settingNumber(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // QLocale::c() parses only a point, so a comma becomes one: "0,5" gives 0.5; text that does
    // not parse gives 0.
    return QLocale::c().toDouble(t);
}

} // namespace

double enRouteGateWidthMiles(const Settings& settings)
{
    return settingNumber(settings.GSirBrLet);
}

double takeOffGateWidthMetres(const Settings& settings)
{
    return settingNumber(settings.GSirBrTO);
}

double distanceMetres(const GeoPoint& a, const GeoPoint& b)
{
    return distanceBetween(a, b) * kDrawingEarthRadius;
}

Polyline circleAround(const GeoPoint& centre, double radiusMiles, int segments)
{
    const double radius = radiusMiles * 1852.0 / kDrawingEarthRadius;
    Polyline circle;
    circle.reserve(std::size_t(segments + 1));
    // segments + 1 points, the last at a full turn, close the circle; 72 segments step 5°.
    for (int i = 0; i <= segments; ++i)
        circle.push_back(destination(centre, 2 * kPi * i / segments, radius));
    return circle;
}

std::vector<GeoPoint> CourseGeometry::allPoints() const
{
    std::vector<GeoPoint> all;
    for (const Polyline& leg : legs)
        all.insert(all.end(), leg.begin(), leg.end());
    for (const std::vector<GateLine>* lines : {&gates, &takeOffGates})
        for (const GateLine& gate : *lines) {
            all.push_back(gate.a);
            all.push_back(gate.b);
        }
    for (const Polyline& circle : turnPointCircles)
        all.insert(all.end(), circle.begin(), circle.end());
    for (const CoursePointMark& point : points)
        all.push_back(point.at);
    all.insert(all.end(), takeOffLine.begin(), takeOffLine.end());
    return all;
}

CourseGeometry courseGeometry(const std::vector<CourseRecord>& rows, const Settings& settings,
                              const CourseDrawingOptions& options)
{
    CourseGeometry geometry;
    geometry.legs = courseLegPieces(rows, options);
    geometry.gates = courseGates(rows, enRouteGateWidthMiles(settings), takeOffGateWidthMetres(settings));
    // courseGates ends with the two take-off gates when there are two rows.
    if (rows.size() >= 2 && geometry.gates.size() >= 2) {
        geometry.takeOffGates.assign(geometry.gates.end() - 2, geometry.gates.end());
        geometry.gates.resize(geometry.gates.size() - 2);
        geometry.takeOffLine = {pointOf(rows[0]), pointOf(rows[1])};
    }
    geometry.turnPointRadiusMiles = settingNumber(settings.GPolomerTP);
    const int c = int(rows.size());
    for (int r = 3; r <= c - 2; ++r) {
        const CourseRecord& row = rows[std::size_t(r - 1)];
        // index is the row's 0-based place in rows, so the first mark has 2.
        geometry.points.push_back({pointOf(row), row.Misto.trimmed(), row.CisMi, r - 1});
        if (row.CircInt == 1 || row.CircInt == 2)
            geometry.arcCentres.push_back(centreOf(row));
        // A zero or unreadable GPolomerTP draws no circles.
        if (row.CisMi == kTurnPoint && geometry.turnPointRadiusMiles > 0)
            geometry.turnPointCircles.push_back(circleAround(pointOf(row), geometry.turnPointRadiusMiles));
    }
    return geometry;
}

} // namespace rd
