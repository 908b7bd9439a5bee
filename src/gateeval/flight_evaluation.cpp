/*
 * Evaluates one flight against a course, fix by fix. processFix takes each fix with its two
 * predecessors, updates the track course and looks, from the expected point on, for a valid
 * passage through a point's time gate or extended line. pass() then moves lastPassed_ and
 * expected_, resets episodes and the sector, and may start turn monitoring. Without a passage,
 * checkFix watches the leg for leaving the course sector (circling) and for altitudes outside the
 * limits, counting each episode once. resultLine folds the per-point counts into one
 * comma-separated row.
 */
#include "flight_evaluation.h"
#include "text_fields.h"

#include <algorithm>
#include <cmath>

namespace gateeval {

namespace {
const std::string kNoTime = "  .  .  ";

double sign(double v)
{
    return v > 0.0 ? 1.0 : v < 0.0 ? -1.0 : 0.0;
}

bool sameSpot(const GeoPoint& a, const GeoPoint& b)
{
    return a.lat == b.lat && a.lon == b.lon;
}
} // namespace

// Angles are moved to [0, 2π), and the sector is (low, high]. When low is above high it wraps
// through north: low 350°, high 10° takes 5° and 355° but not 180°.
bool insideSector(double course, double low, double high)
{
    auto positive = [](double a) { return a < 0.0 ? a + 2.0 * kPi : a; };
    const double c = positive(course), l = positive(low), u = positive(high);
    if (l <= u)
        return l < c && c <= u;
    return !(u < c && c <= l);
}

// halfAngle_ starts at 90°, giving 180° sectors until a passage sets it.
FlightEvaluation::FlightEvaluation(const Course& course, LineSink& log, std::string crew, bool pruneFarLines)
    : course_(course), log_(log), crew_(std::move(crew)), pruneFarLines_(pruneFarLines), farLines_(course),
      halfAngle_(kPi / 2)
{
}

std::string FlightEvaluation::passageLine(const char* marker, int index, const std::string& time) const
{
    const CoursePoint& p = course_.at(index);
    return std::string(marker) + std::to_string(index) + " " + std::to_string(p.leg) + " " + p.name + " " + time;
}

std::string FlightEvaluation::checkLine(const char* marker, const Fix& fix) const
{
    const CoursePoint& p = course_.at(lastPassed_);
    return std::string(marker) + std::to_string(expected_) + std::to_string(lastPassed_) + " " + std::to_string(p.leg)
           + " " + p.name + " " + fix.clockTime();
}

void FlightEvaluation::trackSegment(const Fix& before, const Fix& previous, const Fix& fix)
{
    if (!course_.turnVariant) {
        // Only turn monitoring looks at the turn angle.
        track_ = finalCourse(previous.pos, fix.pos);
        return;
    }
    const CourseSet now = courses(previous.pos, fix.pos);
    double lastFinal = 0.0;
    // The final course of before->previous is reused when the last call ended on exactly that
    // segment, which spares one geodesic computation.
    if (cacheValid_ && sameSpot(cacheFrom_, before.pos) && sameSpot(cacheTo_, previous.pos))
        lastFinal = cacheFinal_;
    else
        lastFinal = finalCourse(before.pos, previous.pos);
    track_ = now.final;
    turnAngle_ = wrapPi(now.initial - lastFinal);
    cacheValid_ = true;
    cacheFrom_ = previous.pos;
    cacheTo_ = fix.pos;
    cacheFinal_ = now.final;
}

void FlightEvaluation::processFix(const Fix& before, const Fix& previous, const Fix& fix)
{
    const int n = course_.last;
    // For example, fixes 15 s apart at speeds 80 and 90 count as a gap. Only the first gap's leg
    // is kept for the result.
    if (fix.seconds - previous.seconds > 10 && fix.speed > 40 && previous.speed > 40) {
        log_.line(passageLine("T ", lastPassed_, fix.dottedTime()));
        if (!gap_)
            gapLeg_ = course_.at(lastPassed_).leg;
        gap_ = true;
    }
    // Every evaluated fix gets its track course, so a sector or a turn is
    // never set up from a course of some earlier segment.
    trackSegment(before, previous, fix);

    // Advanced at every fix so the summed track length stays right even when no line is tested.
    farLines_.advance(previous.pos, fix.pos);
    const bool allFar = pruneFarLines_ && farLines_.allFar(expected_, n);
    // When all lines are far, the loop starts past n and tests nothing.
    for (int j = allFar ? n + 1 : expected_; j <= n; ++j) {
        const CoursePoint& pt = course_.at(j);
        auto tested = [&](int k, const Line& line) {
            return (!pruneFarLines_ || farLines_.mayCross(j, k, previous.pos)) && crosses(previous.pos, fix.pos, line);
        };
        if (!tested(0, pt.timeGate) && !tested(1, pt.extendedLine))
            continue;
        const Crossing g = cross(previous.pos, fix.pos, pt.timeGate);
        const Crossing x = cross(previous.pos, fix.pos, pt.extendedLine);
        // A segment that crosses the extended line while only its continuation would reach the
        // gate is passed, but it does not move expected_.
        bool allowed = !(x.code == 1 && g.code == 3);
        bool valid = false;
        int g2 = 0, x2 = 0;
        // Points 0 and 1 are valid when the fix moves away from the other of the two by more than
        // 1e-8 m.
        if (j <= 1) {
            const GeoPoint& other = course_.at(1 - j).pos;
            valid = distanceM(fix.pos, other) - distanceM(previous.pos, other) > 1e-8;
        } else if (j == 2) {
            g2 = cross(course_.at(3).pos, fix.pos, pt.timeGate).code;
            x2 = cross(course_.at(3).pos, fix.pos, pt.extendedLine).code;
            // Point 2 is also judged by segments from point 3 to the fix; only a true gate
            // crossing (code 1) may move expected_.
            valid = (g.code < 2 || x.code != 1) ? g2 > 1 : (x2 > 2 || g2 < 2);
            allowed = valid && g.code == 1;
        } else if (pt.kind == kIntermediateStart) {
            // Valid when the segment from the next point to the fix does not reach the gate's line
            // within its own length.
            valid = cross(course_.at(j + 1).pos, fix.pos, pt.timeGate).code > 2;
            allowed = valid && g.code == 1;
        } else {
            // Other points are valid when the segment from the point's reference to the fix
            // crosses its extended line or gate.
            valid = cross(pt.reference, fix.pos, pt.extendedLine).code == 1
                    || cross(pt.reference, fix.pos, pt.timeGate).code == 1;
        }
        // The last two points override this. They are valid only once expected_ is 2 or more and
        // the fix is over 1e-8 m nearer the other of the two than the previous fix was.
        if (j > n - 2) {
            if (expected_ < 2) {
                valid = false;
            } else {
                const GeoPoint& target = course_.at(j == n - 1 ? n : n - 1).pos;
                valid = distanceM(fix.pos, target) < distanceM(previous.pos, target) - 1e-8;
            }
        }
        // A wrong-direction passage of point 2 is logged as QQ with the codes and counted on point
        // 1.
        if (j == 2 && !valid) {
            wrongDirection_ = true;
            log_.line(passageLine("QQ ", lastPassed_, fix.dottedTime()) + " " + std::to_string(g.code) + " "
                      + std::to_string(x.code) + " " + (valid ? "-1" : "0") + " " + std::to_string(g2) + " "
                      + std::to_string(x2));
            state(1).circling += 1;
        }
        // Set for every candidate point, valid or not. Points 2 to n-1 get 18π/19 (about 170.5°)
        // when the next point's gate azimuth is above 1; every other case gets 90°.
        halfAngle_ = (j > 1 && j < n && course_.at(j + 1).gateAzimuthDeg > 1) ? 18.0 * kPi / 19.0 : kPi / 2;
        if (valid) {
            // The first valid point wins, and the fix gets no checks.
            pass(j, g.code, x.code, g.t, allowed, previous, fix);
            return;
        }
    }
    if (lastPassed_ < n - 2)
        checkFix(previous, fix);
}

void FlightEvaluation::pass(int j, int gateCode, int lineCode, double t, bool allowed, const Fix& previous,
                            const Fix& fix)
{
    sincePassage_ = 0;
    passageSecond_ = fix.seconds;
    // After a wrong direction, a later pass of point 2 leaves point 1 with exactly one counted
    // circling.
    if (j == 2 && wrongDirection_) {
        state(1).circling = 1;
        state(1).circlingFlag = true;
    }
    if (turnActive_ && !turnEnded_) {
        // The last test did not hold, or the monitoring would have ended
        // then; it was reset when this turn started, so this never counts.
        if (lastTest_.complete()) {
            state(lastPassed_).turnCompleted = true;
            log_.line(passageLine("K ", lastPassed_, fix.clockTime()));
        }
        turnEnded_ = true;
        turnActive_ = false;
    }
    lastPassed_ = j;
    setupAfterPassage(j);

    if (gateCode == 1) {
        // Takes the time of the fix nearer the crossing: t = 0.3 takes the previous fix, t = 0.7
        // this one.
        const std::string time = (t <= 0.5 ? previous : fix).dottedTime();
        if (j >= 2 || !state(j).passedWithTime())
            state(j).time = time;
        log_.line(passageLine("G ", j, state(j).time));
    } else {
        log_.line(passageLine("L ", j, fix.dottedTime()) + " " + std::to_string(gateCode) + " "
                  + std::to_string(lineCode));
    }
    if (course_.at(j).turnMark)
        startTurn(j, fix);
    if (j >= 1 && allowed) {
        expected_ = j + 1;
        circlingCounted_ = false;
    }
}

void FlightEvaluation::setSector(double course)
{
    sectorLow_ = wrapPi(course - halfAngle_);
    sectorHigh_ = wrapPi(course + halfAngle_);
    sectorSet_ = true;
}

void FlightEvaluation::setupAfterPassage(int j)
{
    const CoursePoint& p = course_.at(j);
    // Altitude episodes carry on past leg points and start afresh at any other point.
    if (p.kind != kLegPoint) {
        below_ = AltitudeEpisode{};
        above_ = AltitudeEpisode{};
    }
    const double d = p.departureCourse;
    // The sector follows the departure course at once at point 2 and at start points, or when the
    // track is already within 90° of it. Otherwise checkFix sets it later.
    if (j == 2 || p.kind == kStartPoint || p.kind == kIntermediateStart
        || insideSector(track_, wrapPi(d - kPi / 2), wrapPi(d + kPi / 2)))
        setSector(d);
    else
        sectorSet_ = false;
    tpCircle_ = p.kind == kTurnPoint;
}

void FlightEvaluation::startTurn(int j, const Fix& fix)
{
    const CoursePoint& p = course_.at(j);
    turnActive_ = true;
    turnEnded_ = false;
    double r = p.departureCourse - track_;
    if (r < -kPi)
        r += 2 * kPi;
    if (r > kPi)
        r -= 2 * kPi;
    // A turn against the point's sense is taken the long way: r = -60° with sense +1 becomes 300°.
    if (p.turnSense * sign(r) < 0)
        r = (2 * kPi - std::fabs(r)) * p.turnSense;
    const double s = sign(r);
    turnR_ = r;
    turnLower_ = r - s * kPi / 2;
    turnUpper_ = r + s * kPi / 2;
    turnA_ = 0.0;
    lastTest_ = TurnTest{};
    state(j).turnCompleted = false;
    log_.line(passageLine("Z ", j, fix.clockTime()));
}

void FlightEvaluation::turnStep(const Fix& fix)
{
    const CoursePoint& p = course_.at(lastPassed_);
    // More than 100 s after the passage, monitoring ends without a completed turn, and the sector
    // goes to the departure course.
    if (turnActive_ && !turnEnded_ && fix.seconds - passageSecond_ > 100) {
        turnEnded_ = true;
        turnActive_ = false;
        setSector(p.departureCourse);
    }
    turnA_ += turnAngle_;
    if (!turnActive_ || turnEnded_)
        return;
    log_.line("P " + std::to_string(lastPassed_) + " " + fix.clockTime());
    TurnTest test;
    test.beyond = (turnR_ < 0 && turnA_ < turnR_) || (turnR_ > 0 && turnA_ > turnR_);
    test.reached = (turnLower_ > 0 && turnA_ > turnLower_) || (turnLower_ < 0 && turnA_ < turnLower_);
    test.notPast = (turnUpper_ < 0 && turnA_ > turnUpper_) || (turnUpper_ > 0 && turnA_ < turnUpper_);
    test.inside = insideSector(track_, wrapPi(p.departureCourse - kPi / 2), wrapPi(p.departureCourse + kPi / 2));
    lastTest_ = test;
    if (test.complete()) {
        turnEnded_ = true;
        turnActive_ = false;
        state(lastPassed_).turnCompleted = true;
        log_.line(passageLine("K ", lastPassed_, fix.clockTime()));
    }
}

void FlightEvaluation::checkFix(const Fix& previous, const Fix& fix)
{
    const std::int64_t dt = fix.seconds - previous.seconds;
    const bool turnVariant = course_.turnVariant;
    if (turnVariant)
        turnStep(fix);
    sincePassage_ += dt;

    const CoursePoint& p = course_.at(lastPassed_);
    const int kind = p.kind;
    const std::int64_t quiet = course_.header.secondsWithoutPenalty;
    // In the turn variant, circling is watched except during an active turn and inside the turn
    // point circle. Otherwise it is watched only after the seconds without penalty, save after
    // start and intermediate start points. Neither watches after an intermediate finish.
    bool circlingOn = false;
    if (turnVariant)
        circlingOn = kind != kIntermediateFinish && !(turnActive_ && !turnEnded_) && !tpCircle_;
    else
        circlingOn =
            kind != kIntermediateFinish && (sincePassage_ > quiet || kind == kStartPoint || kind == kIntermediateStart);
    // Altitude is always watched after a leg point, and after start, turn and finish points only
    // once the seconds without penalty have passed.
    const bool altitudeOn =
        ((kind == kStartPoint || kind == kTurnPoint || kind == kFinishPoint) && sincePassage_ > quiet)
        || kind == kLegPoint;

    const double d = p.departureCourse;
    if (!sectorSet_ && insideSector(track_, wrapPi(d - kPi / 2), wrapPi(d + kPi / 2)))
        setSector(d);

    if (turnVariant && tpCircle_) {
        log_.line(checkLine("U ", fix));
        if (distanceM(fix.pos, p.pos) > course_.header.tpCircleRadiusM)
            tpCircle_ = false;
    }

    // Nothing is checked before point 2 is passed, nor after points of kind 6 or above 7.
    const bool checked = lastPassed_ > 1 && (kind <= kFinishPoint || kind == kIntermediateStart);
    if (!checked)
        return;
    if (circlingOn && sectorSet_)
        checkCircling(fix, dt);
    if (altitudeOn) {
        checkAltitude(fix, dt, true);
        checkAltitude(fix, dt, false);
    }
}

void FlightEvaluation::checkCircling(const Fix& fix, std::int64_t dt)
{
    const CoursePoint& p = course_.at(lastPassed_);
    double low = sectorLow_, high = sectorHigh_;
    // On arcs the sector follows the course from the centre to the fix, turned by arcOffset. The
    // centre is this point's when the leg before is straight, and the next point's otherwise.
    if (p.arcOffset != 0.0) {
        const bool straightBefore = course_.at(lastPassed_ - 1).legType == 0;
        const GeoPoint& centre = straightBefore ? p.centre : course_.at(lastPassed_ + 1).centre;
        const double t = wrapPi(finalCourse(centre, fix.pos) + p.arcOffset);
        low = wrapPi(t - halfAngle_);
        high = wrapPi(t + halfAngle_);
    }
    PointState& st = state(lastPassed_);
    if (!insideSector(track_, low, high)) {
        outside_ += dt;
        inside_ = 0;
        log_.line(checkLine(outside_ > 5 ? "** " : "* ", fix));
        // Example with 1 s fixes: the sixth second outside flags the point, and circlingCounted_
        // keeps it to one count per excursion.
        if (outside_ > 5) {
            st.circlingFlag = true;
            if (!circlingCounted_) {
                st.circling += 1;
                circlingCounted_ = true;
            }
        }
    } else {
        if (inside_ < 5) {
            log_.line(checkLine("? ", fix));
        } else {
            inside_ = 6;
            circlingCounted_ = false;
        }
        inside_ += dt;
        outside_ = 0;
    }
}

void FlightEvaluation::checkAltitude(const Fix& fix, std::int64_t dt, bool below)
{
    const CoursePoint& p = course_.at(lastPassed_);
    PointState& st = state(lastPassed_);
    AltitudeEpisode& ep = below ? below_ : above_;
    int& count = below ? st.below : st.above;
    const bool outOfLimit = below ? fix.altitudeFt < p.minAltFt : fix.altitudeFt > p.maxAltFt;
    const char* word = below ? "min" : "max ";
    auto details = [&] {
        return " " + std::to_string(ep.time) + " 5 " + std::to_string(count) + " " + std::to_string(ep.okTime) + " "
               + (ep.counted ? "True" : "False") + " " + word;
    };
    if (outOfLimit) {
        ep.time += dt;
        ep.okTime = 0;
        const char* marker = below ? (ep.time > 5 ? "-- " : "- ") : (ep.time > 5 ? "++ " : "+ ");
        log_.line(checkLine(marker, fix) + details());
        // Follows the circling rule: over 5 s out of the limit flags the point and counts once per
        // episode, and 5 s back within it allows a new count.
        if (ep.time > 5) {
            (below ? st.belowFlag : st.aboveFlag) = true;
            if (!ep.counted) {
                count += 1;
                ep.counted = true;
            }
        }
    } else {
        ep.okTime += dt;
        if (ep.okTime <= 5)
            log_.line(checkLine("? ", fix) + details());
        if (ep.okTime >= 5)
            ep.counted = false;
        ep.time = 0;
    }
}

std::string FlightEvaluation::resultLine() const
{
    const int n = course_.last;
    struct Counts {
        int circling = 0, below = 0, above = 0;
    };
    std::array<Counts, kMaxCourseLines + 1> shown{};
    for (int j = 0; j <= n; ++j) {
        const PointState& st = points_[static_cast<size_t>(j)];
        if (!st.circlingFlag && !st.belowFlag && !st.aboveFlag)
            continue;
        // Counts of a flagged point are shown at the next point passed with a time, at most at n -
        // 2. When n is below 2 they are dropped.
        int k = j + 1;
        while (k <= n - 2 && !points_[static_cast<size_t>(k)].passedWithTime())
            ++k;
        if (k > n - 2)
            k = n - 2;
        if (k < 0)
            continue;
        Counts& c = shown[static_cast<size_t>(k)];
        if (st.circlingFlag)
            c.circling += st.circling;
        if (st.belowFlag)
            c.below += st.below;
        if (st.aboveFlag)
            c.above += st.above;
    }
    // Counts at leg points are then carried on to the next point that is not a leg point, or
    // dropped when none follows.
    for (int i = 2; i <= n; ++i) {
        if (course_.kindOf(i) != kLegPoint)
            continue;
        int k = i + 1;
        while (k <= n && course_.kindOf(k) == kLegPoint)
            ++k;
        Counts& from = shown[static_cast<size_t>(i)];
        if (k <= n) {
            Counts& to = shown[static_cast<size_t>(k)];
            to.circling += from.circling;
            to.below += from.below;
            to.above += from.above;
        }
        from = Counts{};
    }

    auto two = [](int v) { return zeroPadded(std::clamp(v, 0, 99), 2); };
    auto rightName = [](const std::string& name) {
        std::string t(trimBlanks(name));
        return std::string(5 - std::min<size_t>(5, t.size()), ' ') + t;
    };
    std::string line = crew_ + (gap_ ? ",A," + two(gapLeg_) : std::string(",N,00"));
    for (int i = 0; i <= n; ++i) {
        const CoursePoint& p = course_.at(i);
        const PointState& st = points_[static_cast<size_t>(i)];
        const std::string head = "," + rightName(p.name) + "," + st.time + ",";
        // Points 0 and 1 have fixed fields. Point 2 shows point 1's own counts and the
        // wrong-direction flag; the others show their turn flag.
        if (i <= 1) {
            line += ",00,1" + head + "N,00,00,00";
            continue;
        }
        const PointState& own1 = points_[1];
        const Counts c = i == 2 ? Counts{own1.circling, own1.below, own1.above} : shown[static_cast<size_t>(i)];
        const bool flag = i == 2 ? wrongDirection_ : st.turnCompleted;
        const std::string prefix = i == 2 ? ",00,2" : "," + two(p.leg) + "," + std::to_string(std::clamp(p.kind, 0, 9));
        line += prefix + head + (flag ? "A" : "N") + "," + two(c.below) + "," + two(c.above) + "," + two(c.circling);
    }
    return line;
}

} // namespace gateeval
