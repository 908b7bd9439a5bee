/*
 * Prepares a read course for evaluation. It removes repeated neighbouring points, shifts all
 * longitudes by one offset and converts positions to radians. It then fills in gate half-widths,
 * leg distances, and the departure and arrival courses. A second pass sets each point's gate
 * direction, time-gate line, extended line and reference point according to its kind, with arcs
 * handled through their centres. A last pass marks turns, only in the turn variant. The passes
 * depend on each other's order, because the gate pass reads and rewrites the courses set before
 * it.
 */
#include "course.h"

#include <cmath>

namespace gateeval {

namespace {

// halfWidth is an angular distance (metres divided by the Earth radius). The two ends lie at plus
// and minus 90° from the direction.
Line lineAcross(const GeoPoint& p, double halfWidth, double direction)
{
    return {destination(p, halfWidth, direction + kPi / 2), destination(p, halfWidth, direction + 3 * kPi / 2)};
}

// Of the two points at `distance` ahead of and behind `p` along
// `direction`, the one ahead when the course from it back to `p` agrees
// with the direction, else the one behind.
GeoPoint approachSide(const GeoPoint& p, double distance, double direction)
{
    const GeoPoint ahead = destination(p, distance, direction);
    // 0.03 rad is about 1.7° of tolerance between the two courses.
    if (std::fabs(finalCourse(ahead, p) - direction) < 0.03)
        return ahead;
    return destination(p, distance, direction + kPi);
}

// Widths in metres by point kind; any other kind gets no width.
double widthFor(const CourseHeader& h, int kind)
{
    switch (kind) {
    case kTakeOff:
    case kLanding: return h.toGateWidthM;
    case kStartPoint: return h.spLineWidthM;
    case kLegPoint: return h.timeGateWidthM;
    case kTurnPoint:
    case kFinishPoint:
    case kIntermediateFinish:
    case kIntermediateStart: return h.tpLineWidthM;
    default: return 0.0;
    }
}

void removeDuplicates(Course& c)
{
    bool again = true;
    while (again) {
        again = false;
        for (int i = 1; i <= c.last; ++i) {
            // On each removal, later points shift down one place, the freed last slot is cleared
            // and the scan starts again, so a run of three equal points ends as one.
            if (i < c.last && c.at(i).latDeg == c.at(i - 1).latDeg && c.at(i).lonDeg == c.at(i - 1).lonDeg) {
                for (int k = i - 1; k < c.last; ++k)
                    c.at(k) = c.at(k + 1);
                c.at(c.last) = CoursePoint{};
                --c.last;
                again = true;
                break;
            }
        }
    }
}

// Whole degrees of the furthest west longitude plus 5. For points at -3.7 and -1.2: trunc gives 3,
// so the offset is 8 and -3.7 becomes 4.3. Without negative longitudes the offset is 0.
double longitudeOffset(const Course& c)
{
    double largest = -1.0;
    for (int i = 0; i <= c.last; ++i) {
        const double lon = c.at(i).lonDeg;
        if (lon < 0.0)
            largest = std::max(largest, std::trunc(-lon));
    }
    return largest < 0.0 ? 0.0 : largest + 5.0;
}

// Maps a bearing in radians to degrees in [0, 360).
double degrees360(double rad)
{
    const double d = radToDeg(rad);
    return d < 0.0 ? d + 360.0 : d;
}

// Length of the arc arriving at point i around its centre. When the previous leg's type is 1, the
// sweep is taken in the direction of increasing bearing: c0=350 and c1=10 give a diff of -340,
// hence 20°. Otherwise it is taken the other way: c0=10 and c1=350 give 360-340 = 20°. The length
// is radius times 2π times a/360.
double arcLengthNm(const Course& c, int i)
{
    const CoursePoint& p = c.at(i);
    const double c0 = degrees360(initialCourse(p.centre, c.at(i - 1).pos));
    const double c1 = degrees360(initialCourse(p.centre, p.pos));
    const double diff = c1 - c0;
    double a = 0.0;
    if (c.at(i - 1).legType == 1)
        a = diff < 0.0 ? diff + 360.0 : diff;
    else
        a = diff > 0.0 ? 360.0 - diff : std::fabs(diff);
    return distanceNm(p.centre, p.pos) * 2.0 * kPi * a / 360.0;
}

} // namespace

void computeRouteGeometry(Course& c)
{
    removeDuplicates(c);
    c.lonOffsetDeg = longitudeOffset(c);
    const int n = c.last;
    const CourseHeader& h = c.header;
    // Half-widths converted from metres into angles, for destination().
    const double toHalf = h.toGateWidthM / 2.0 / kEarthRadiusM;
    const double gateHalf = h.timeGateWidthM / 2.0 / kEarthRadiusM;

    // Distances are measured from the latest take-off or start point, which gets 0 itself. A point
    // of a kind above kLegPoint is measured from the previous reference and only then becomes the
    // reference. Points 0 to 2 get 0.
    int reference = 0;
    for (int i = 0; i <= n; ++i) {
        CoursePoint& p = c.at(i);
        p.pos = GeoPoint::fromRadians(degToRad(p.latDeg), degToRad(p.lonDeg + c.lonOffsetDeg));
        p.centre = GeoPoint::fromRadians(degToRad(p.centreLatDeg), degToRad(p.centreLonDeg + c.lonOffsetDeg));
        p.halfWidth = widthFor(h, p.kind) / 2.0 / kEarthRadiusM;
        p.arcOffset = p.legType == 1 ? kPi / 2 : p.legType == 2 ? -kPi / 2 : 0.0;
        if (p.kind == kTakeOff || p.kind == kStartPoint)
            reference = i;
        p.distanceNm = i >= 3 ? distanceNm(c.at(reference).pos, p.pos) : 0.0;
        if (p.kind > kLegPoint)
            reference = i;
    }
    for (int i = 0; i <= n; ++i) {
        if (i < n)
            c.at(i).departureCourse = initialCourse(c.at(i).pos, c.at(i + 1).pos);
        if (i > 0)
            c.at(i).arrivalCourse = finalCourse(c.at(i - 1).pos, c.at(i).pos);
    }

    // Skips leg points but stops at n-2 at the latest; previousNotLegPoint stops at 2.
    auto nextNotLegPoint = [&](int i) {
        int k = i + 1;
        while (k < n - 2 && c.kindOf(k) == kLegPoint)
            ++k;
        return k;
    };
    auto previousNotLegPoint = [&](int i) {
        int k = i - 1;
        while (k > 2 && c.kindOf(k) == kLegPoint)
            --k;
        return k;
    };

    for (int i = 0; i <= n; ++i) {
        CoursePoint& p = c.at(i);
        // Points 0, 1, n-1 and n. Points 0 and n-1 take their departure course as their arrival
        // course, and the time gate uses the take-off gate width.
        if (i < 2 || i > n - 2) {
            if (i == 0 || i == n - 1)
                p.arrivalCourse = p.departureCourse;
            p.gateDirection = p.arrivalCourse;
            p.timeGate = lineAcross(p.pos, toHalf, p.gateDirection);
            p.extendedLine = lineAcross(p.pos, p.halfWidth, p.gateDirection);
            p.reference = approachSide(p.pos, toHalf, p.arrivalCourse);
            continue;
        }
        const CoursePoint& before = c.at(i - 1);
        const bool centre = p.hasCentre();
        // An azimuth of zero counts as none given.
        const bool azimuth = p.gateAzimuthDeg > 1e-8;
        switch (p.kind) {
        case kStartPoint:
        case kIntermediateStart:
            if (!azimuth && !centre) {
                p.gateDirection = p.departureCourse;
                // The gate lies across the course to the very next point. Only after that does the
                // departure course skip to the next point that is not a leg point.
                p.departureCourse = initialCourse(p.pos, c.at(nextNotLegPoint(i)).pos);
            } else if (centre) {
                p.gateDirection = wrapPi(finalCourse(p.centre, p.pos) - kPi / 2);
            }
            break;
        case kLegPoint:
            p.gateDirection = p.arrivalCourse;
            // A leg point's gate lies across its own arrival. Both of its courses then become the
            // straight course between the surrounding points that are not leg points.
            p.departureCourse = p.arrivalCourse =
                initialCourse(c.at(previousNotLegPoint(i)).pos, c.at(nextNotLegPoint(i)).pos);
            break;
        case kTurnPoint:
            if (!centre || azimuth || before.legType == 0) {
                p.gateDirection = p.arrivalCourse;
            } else {
                const GeoPoint& arcCentre = p.legType > 0 ? before.centre : p.centre;
                // The bearing from the centre minus 90° is the arc's tangent at the point.
                p.gateDirection = wrapPi(finalCourse(arcCentre, p.pos) - kPi / 2);
            }
            p.departureCourse = initialCourse(p.pos, c.at(nextNotLegPoint(i)).pos);
            p.arrivalCourse = finalCourse(c.at(previousNotLegPoint(i)).pos, p.pos);
            break;
        case kFinishPoint:
        case kIntermediateFinish:
            if (!azimuth && !centre) {
                p.gateDirection = p.arrivalCourse;
                p.arrivalCourse = finalCourse(c.at(previousNotLegPoint(i)).pos, p.pos);
            } else if (before.legType > 0) {
                p.gateDirection = wrapPi(finalCourse(p.centre, p.pos) - kPi / 2);
            } else {
                // A centre without an arriving arc: laid across the arrival
                // course, as without a centre.
                p.gateDirection = p.arrivalCourse;
            }
            break;
        default: p.gateDirection = p.arrivalCourse; break;
        }
        // A given azimuth, in degrees, overrides every direction chosen by kind above.
        if (azimuth)
            p.gateDirection = degToRad(p.gateAzimuthDeg);

        p.timeGate = lineAcross(p.pos, gateHalf, p.gateDirection);
        // With an azimuth and inboundLineAsGate, the extended line is the time gate itself;
        // otherwise it uses the kind's own width.
        p.extendedLine = azimuth && h.inboundLineAsGate ? p.timeGate : lineAcross(p.pos, p.halfWidth, p.gateDirection);
        p.reference = azimuth ? approachSide(p.pos, gateHalf, p.gateDirection) : before.pos;

        // After an arc leg, the reference lies gateHalf from the point, along the bearing from the
        // centre turned by the previous point's arcOffset (±90°). Timed kinds on such an arc take
        // the arc length as their distance.
        if (before.legType == 1 || before.legType == 2) {
            const double bearing = wrapPi(finalCourse(p.centre, p.pos) - before.arcOffset);
            p.reference = destination(p.pos, gateHalf, bearing);
            const bool timed = p.kind == kTurnPoint || p.kind == kFinishPoint || p.kind == kIntermediateFinish;
            if (timed && before.hasCentre())
                p.distanceNm = arcLengthNm(c, i);
        }
    }

    // Reset first, so outside the turn variant every point ends unmarked with sense 1.
    for (int i = 0; i <= n; ++i) {
        c.at(i).turnMark = false;
        c.at(i).turnSense = 1;
    }
    if (!c.turnVariant)
        return;
    for (int i = 2; i <= n - 3; ++i) {
        CoursePoint& p = c.at(i);
        // Marked when the courses differ by 90° to 270°. For example, arrival 0 and departure 120°
        // give |π - 2π/3| = π/3, which is under π/2, so the point is marked.
        p.turnMark = std::fabs(kPi - std::fabs(p.departureCourse - p.arrivalCourse)) < kPi / 2;
        const double cp = initialCourse(p.pos, c.at(i - 1).pos);
        const double cn = initialCourse(p.pos, c.at(i + 1).pos);
        int sense = 1;
        // Opposite signs with both bearings beyond 90° means they lie on either side of ±180°, so
        // the sign of their difference is read the other way round.
        if (cp * cn < 0.0 && std::fabs(cp) > kPi / 2 && std::fabs(cn) > kPi / 2) {
            if (cn - cp > 0.0)
                sense = -1;
        } else if (cn - cp < 0.0) {
            sense = -1;
        }
        // Read literally the rule expects every ordinary turn the long way
        // round; the inverted sense expects it the short way.
        p.turnSense = -sense;
    }
}

} // namespace gateeval
