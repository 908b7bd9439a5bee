#include "flight_track.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace flights {

namespace {

constexpr double kFieldMetres = 290;    // the airfield's elevation
constexpr double kKnot = 1852.0 / 3600; // m/s
constexpr double kFoot = 0.3048;

// A small generator of our own: the same numbers on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int between(int low, int high) { return low + int(next() % std::uint64_t(high - low + 1)); }
    double uniform(double low, double high) { return low + (high - low) * double(next() >> 11) / double(1ULL << 53); }

private:
    std::uint64_t m_state;
};

// A stretch of the flight from t0 to t1; `at` takes the fraction flown.
struct Piece {
    double t0, t1;
    std::function<Point(double)> at;
};

Point between(Point a, Point b, double f)
{
    return {a.lat + f * (b.lat - a.lat), a.lon + f * (b.lon - a.lon)};
}

// Straight from a to b, wandering up to `wander` metres off the line in between.
Piece straight(double t0, double t1, Point a, Point b, double wander = 0)
{
    const double side = bearing(a, b) + 90;
    return {t0, t1, [=](double f) {
                const Point p = between(a, b, f);
                const double off = wander * std::sin(std::numbers::pi * f);
                return off == 0 ? p : moved(p, side, off);
            }};
}

// Round `centre` from a to b, clockwise or not, the radius changing evenly.
Piece arc(double t0, double t1, Point centre, Point a, Point b, bool clockwise, double wander)
{
    const double b0 = bearing(centre, a), r0 = metresBetween(centre, a), r1 = metresBetween(centre, b);
    double sweep = bearing(centre, b) - b0;
    if (clockwise && sweep < 0)
        sweep += 360;
    if (!clockwise && sweep > 0)
        sweep -= 360;
    return {t0, t1, [=](double f) {
                const double r = r0 + f * (r1 - r0) + wander * std::sin(std::numbers::pi * f);
                return moved(centre, b0 + f * sweep, r);
            }};
}

// Left-hand circles from `entry` back to `entry`, `circles` of them.
Piece orbit(double t0, double t1, Point entry, double inbound, double radius, int circles)
{
    const Point centre = moved(entry, inbound - 90, radius);
    const double b0 = bearing(centre, entry);
    return {t0, t1, [=](double f) { return moved(centre, b0 - 360.0 * circles * f, radius); }};
}

// Along the points, at an even speed.
Piece polyline(double t0, double t1, std::vector<Point> points)
{
    std::vector<double> at{0};
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
        at.push_back(at.back() + metresBetween(points[k], points[k + 1]));
    return {t0, t1, [=](double f) {
                const double d = f * at.back();
                std::size_t k = 0;
                while (k + 2 < at.size() && at[k + 1] < d)
                    ++k;
                const double span = at[k + 1] - at[k];
                return between(points[k], points[k + 1], span > 0 ? (d - at[k]) / span : 0);
            }};
}

double length(const Piece& piece)
{
    double metres = 0;
    for (int k = 0; k < 64; ++k)
        metres += metresBetween(piece.at(k / 64.0), piece.at((k + 1) / 64.0));
    return metres;
}

// Signed difference of two courses, in (-180, 180].
double turnBetween(double from, double to)
{
    double d = std::fmod(to - from, 360.0);
    if (d <= -180)
        d += 360;
    if (d > 180)
        d -= 360;
    return d;
}

// Over a gate the crew flies on and turns the shorter way onto the course
// `wanted` gives at each place: the points of that turn, from `start`.
std::vector<Point> turn(Point start, double heading, const std::function<double(Point)>& wanted, double radius)
{
    constexpr double step = 3;
    std::vector<Point> points{start};
    Point p = start;
    for (int k = 0; k < 120; ++k) {
        const double d = turnBetween(heading, wanted(p));
        if (std::fabs(d) < step)
            break;
        const double sense = d > 0 ? 1 : -1;
        p = moved(p, heading + sense * step / 2, radius * step * std::numbers::pi / 180);
        heading += sense * step;
        points.push_back(p);
    }
    return points;
}

// A leg from `from` (arrived on `heading`) made of the turn there and
// `rest` starting where the turn ends: the time shared by length.
void addLeg(std::vector<Piece>& pieces, double t0, double t1, Point from, double heading, double radius,
            const std::function<double(Point)>& wanted, const std::function<Piece(double, double, Point)>& rest)
{
    const std::vector<Point> turned = turn(from, heading, wanted, radius);
    if (turned.size() < 2) {
        pieces.push_back(rest(t0, t1, from));
        return;
    }
    Piece first = polyline(0, 1, turned);
    const double a = length(first), b = length(rest(0, 1, turned.back()));
    const double split = t0 + (t1 - t0) * a / (a + b);
    first.t0 = t0;
    first.t1 = split;
    pieces.push_back(first);
    pieces.push_back(rest(split, t1, turned.back()));
}

struct Profile {
    std::vector<std::pair<double, double>> knots; // time, metres

    void add(double t, double metres) { knots.emplace_back(t, metres); }
    double at(double t) const
    {
        if (t <= knots.front().first)
            return knots.front().second;
        for (std::size_t k = 1; k < knots.size(); ++k)
            if (t <= knots[k].first) {
                const auto [ta, a] = knots[k - 1];
                const auto [tb, b] = knots[k];
                return tb > ta ? a + (b - a) * (t - ta) / (tb - ta) : b;
            }
        return knots.back().second;
    }
};

} // namespace

std::vector<Fix> flyCrew(const CrewPlan& plan, const CrewFaults& faults, double* finishTime)
{
    Random random(std::uint64_t(plan.startNumber));
    const std::vector<PlannedPoint>& p = plan.points;
    const double cruise = plan.tasKnots * kKnot;
    const double cruiseMetres = 600 + random.between(0, 60);
    std::vector<Piece> pieces;
    Profile profile;

    // Take-off: rolling from 400 m behind the first T/O point through the
    // second one at the planned time (a few seconds after it, as crews do).
    const Point to1 = p[0].at, to2 = p[1].at;
    const double runway = bearing(to1, to2);
    const double roll = 28;
    const double takeOff = p[0].time + random.between(2, 20);
    const Point standing = moved(to1, runway + 180, 400);
    const Point lift = moved(to2, runway, 250);
    const double rollStart = takeOff - metresBetween(standing, to2) / roll;
    const double lifted = takeOff + 250 / roll;
    pieces.push_back(straight(rollStart - 90, rollStart, standing, standing));
    pieces.push_back(straight(rollStart, lifted, standing, lift));
    profile.add(rollStart - 90, kFieldMetres);
    profile.add(lifted, kFieldMetres);
    profile.add(lifted + (cruiseMetres - kFieldMetres) / 3, cruiseMetres);

    // Per gate: the planned time, late where the crew was, else a few
    // seconds either side; a crossing 0.3 s after a whole second.
    std::vector<double> at(p.size());
    for (std::size_t i = 2; i < p.size(); ++i) {
        const int r = random.between(0, 19);
        const int off = r == 0 ? -3 : r == 1 ? 3 : random.between(-2, 2);
        const auto late = faults.lateAt.find(p[i].name);
        at[i] = p[i].time + (late != faults.lateAt.end() ? late->second : off) + 0.3;
    }

    // Climb out, then hold 5 km before the SP until it is time to go.
    const double legOut = bearing(p[2].at, p[3].at);
    const Point climbed = moved(lift, runway, 2500);
    const Point hold = moved(p[2].at, legOut + 180, 5000);
    double t = lifted + 2500 / 45.0;
    pieces.push_back(straight(lifted, t, lift, climbed));
    const double toHold = t + metresBetween(climbed, hold) / cruise;
    pieces.push_back(straight(t, toHold, climbed, hold));
    const double leaveHold = at[2] - 5000 / cruise;
    if (leaveHold - toHold > 40) {
        const double length = cruise * (leaveHold - toHold);
        const int circles = std::max(1, int(std::lround(length / (2 * std::numbers::pi * 900))));
        pieces.push_back(
            orbit(toHold, leaveHold, hold, bearing(climbed, hold), length / (2 * std::numbers::pi * circles), circles));
    } else {
        pieces.push_back(straight(toHold, leaveHold, hold, hold));
    }
    pieces.push_back(straight(leaveHold, at[2], hold, p[2].at));

    // The route, leg by leg; a missed point is passed to the side of its gate.
    const double radius = 300 + random.between(0, 150);
    Point from = p[2].at;
    double heading = legOut;
    for (std::size_t i = 2; i + 1 < p.size(); ++i) {
        Point to = p[i + 1].at;
        if (faults.missed && *faults.missed == p[i + 1].name)
            to = moved(to, bearing(p[i].at, to) - 90, faults.missedByMetres);
        const double wander = random.uniform(-250, 250);
        if (p[i].arc == 1 || p[i].arc == 2) {
            const Point centre = p[i].arcCentre;
            const bool clockwise = p[i].arc == 1;
            addLeg(
                pieces, at[i], at[i + 1], from, heading, radius,
                [=](Point q) { return bearing(centre, q) + (clockwise ? 90 : -90); },
                [=](double t0, double t1, Point start) { return arc(t0, t1, centre, start, to, clockwise, wander); });
            heading = bearing(centre, to) + (clockwise ? 90 : -90);
        } else {
            addLeg(
                pieces, at[i], at[i + 1], from, heading, radius, [=](Point q) { return bearing(q, to); },
                [=](double t0, double t1, Point start) { return straight(t0, t1, start, to, wander); });
            heading = bearing(pieces.back().at(0.99), to);
        }
        if (faults.dipAfter && *faults.dipAfter == p[i].name) {
            const double middle = (at[i] + at[i + 1]) / 2;
            profile.add(middle - 45, cruiseMetres);
            profile.add(middle - 25, faults.dipFeet * kFoot);
            profile.add(middle + 5, faults.dipFeet * kFoot);
            profile.add(middle + 25, cruiseMetres);
        }
        from = to;
    }
    const double finish = at.back();
    *finishTime = finish;

    // Home: a turn after the FP towards a 3 km final, and the landing roll.
    const Point final = moved(to1, runway + 180, 3000);
    const Point stop = moved(to1, runway, 450);
    std::vector<Piece> home;
    addLeg(
        home, 0, 1, from, heading, radius, [=](Point q) { return bearing(q, final); },
        [=](double t0, double t1, Point start) { return straight(t0, t1, start, final); });
    double homeMetres = 0;
    for (const Piece& piece : home)
        homeMetres += length(piece);
    const double onFinal = finish + homeMetres / cruise;
    for (Piece piece : home) {
        piece.t0 = finish + piece.t0 * (onFinal - finish);
        piece.t1 = finish + piece.t1 * (onFinal - finish);
        pieces.push_back(piece);
    }
    const double touchDown = onFinal + 3000 / 35.0;
    pieces.push_back(straight(onFinal, touchDown, final, to1));
    const double stopped = touchDown + 450 / 15.0;
    pieces.push_back(straight(touchDown, stopped, to1, stop));
    pieces.push_back(straight(stopped, stopped + 60, stop, stop));
    profile.add(finish + 60, cruiseMetres);
    profile.add(onFinal, kFieldMetres + 300);
    profile.add(touchDown, kFieldMetres);
    std::stable_sort(profile.knots.begin(), profile.knots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<Fix> fixes;
    const double phase = random.uniform(0, 6);
    std::size_t k = 0;
    for (int second = int(std::ceil(pieces.front().t0)); second <= pieces.back().t1; second += faults.fixSeconds) {
        while (k + 1 < pieces.size() && second > pieces[k].t1)
            ++k;
        const Piece& piece = pieces[k];
        const double f = piece.t1 > piece.t0 ? std::clamp((second - piece.t0) / (piece.t1 - piece.t0), 0.0, 1.0) : 1;
        Fix fix{second, piece.at(f), profile.at(second)};
        if (fix.altitudeMetres > kFieldMetres + 50)
            fix.altitudeMetres += 6 * std::sin(second / 41.0 + phase);
        if (!fixes.empty())
            fix.knots = metresBetween(fixes.back().at, fix.at) / (second - fixes.back().time) / kKnot;
        fixes.push_back(fix);
    }
    return fixes;
}

} // namespace flights
