/*
 * Turns timed GPX points into at most one fix per whole UTC second, keeping the previous fix, its
 * degrees and the last time seen in FixSequence fields between next calls. A point with no time,
 * or with a time earlier than the last point seen, is refused. A point in the same second as the
 * last fix is dropped, but its time still becomes the floor for later points. Speed comes from the
 * point's own speed if it has one, otherwise from the great-circle distance to the previous fix
 * over the elapsed seconds; the first fix without its own speed gets 0.
 */
#include "fix_sequence.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gpx2gac {

namespace {
// The evaluator's earth and mile, so its speeds and ours agree.
constexpr double kEarthRadiusM = 6371229.0;
constexpr double kMetresPerNm = 1852.0;
constexpr double kFeetPerMetre = 3.28084;
constexpr int kMaxSpeedTenths = 9999;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// Rounds toward negative infinity, unlike plain division: a = -1 ms, b = 1000 gives 0 - 1 = -1, so
// the instant before 1970 falls in second -1, not 0.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

QString utcText(qint64 ms)
{
    // Used only to show times in error messages.
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}
} // namespace

double distanceNm(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg)
{
    const double dLat = radians(lat2Deg - lat1Deg), dLon = radians(lon2Deg - lon1Deg);
    const double a = std::pow(std::sin(dLat / 2), 2)
                     + std::cos(radians(lat1Deg)) * std::cos(radians(lat2Deg)) * std::pow(std::sin(dLon / 2), 2);
    // Haversine formula; the min keeps rounding from pushing asin's argument above 1 for nearly
    // antipodal points.
    return 2 * std::asin(std::min(1.0, std::sqrt(a))) * kEarthRadiusM / kMetresPerNm;
}

int altitudeFeet(double metres)
{
    // 30000 m gives 98425 ft and stays; 40000 m gives 131234 and is clamped to 99999.
    return static_cast<int>(std::clamp(std::round(metres * kFeetPerMetre), -9999.0, 99999.0));
}

FixSequence::Step FixSequence::next(const GpxPoint& point)
{
    Step step;
    if (!point.utcMs) {
        step.error = describe(point) + QStringLiteral(" has no time");
        return step;
    }
    const qint64 ms = *point.utcMs;
    // Compared with lastMs_, which includes dropped points, so an equal time passes and is then
    // dropped as the same second.
    if (started_ && ms < lastMs_) {
        step.error =
            describe(point)
            + QStringLiteral(" has time %1, earlier than the point before it (%2)").arg(utcText(ms), utcText(lastMs_));
        return step;
    }
    const qint64 seconds = floorDiv(ms, 1000);
    const bool sameSecond = started_ && seconds == last_.utcSeconds;
    // Set before the drop return, so a dropped point also raises the floor for the next one.
    lastMs_ = ms;
    if (sameSecond) {
        step.outcome = Outcome::Dropped;
        return step;
    }

    GacFix& fix = step.fix;
    fix.utcSeconds = seconds;
    fix.latThousandths = point.latThousandths;
    fix.lonThousandths = point.lonThousandths;
    // A point without elevation is written at 0 ft.
    fix.altitudeFt = point.elevationM ? altitudeFeet(*point.elevationM) : 0;
    if (point.speedMs) {
        // The receiver's own Doppler speed beats one worked out from two
        // rounded positions.
        const double knots = *point.speedMs * 3600.0 / kMetresPerNm;
        fix.speedTenths = static_cast<int>(std::min<double>(std::round(knots * 10), kMaxSpeedTenths));
    } else if (started_) {
        // Always positive here: times never go back and the same second was dropped above, so
        // seconds exceeds the last fix's.
        const double hours = double(seconds - last_.utcSeconds) / 3600.0;
        // Uses the point's degree doubles rather than the rounded thousandths.
        const double knots = distanceNm(lastLatDeg_, lastLonDeg_, point.latDeg, point.lonDeg) / hours;
        fix.speedTenths = static_cast<int>(std::min<double>(std::round(knots * 10), kMaxSpeedTenths));
    }
    started_ = true;
    last_ = fix;
    lastLatDeg_ = point.latDeg;
    lastLonDeg_ = point.lonDeg;
    step.outcome = Outcome::Fix;
    return step;
}

} // namespace gpx2gac
