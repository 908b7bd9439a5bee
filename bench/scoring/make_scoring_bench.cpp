// Makes the largest route to score: 99 crews x 37 points on RED, flown with
// penalties of every kind, saved as a competition in DIR/Bench.
//   make_scoring_bench DIR
#include "bench/common/long_course.h"
#include "common/day_time.h"
#include "data/competition_store.h"

#include <cstdio>

using namespace rd;
using rd::bench::Point;

namespace {

constexpr int kCrews = 99;

// Creates the competition under parent using the scripted name "Bench". It imports the long course
// on route 1, adds one jm row per crew, and fills route 1's crew row n - 1 for each crew without
// inserting it.
bool make(const QString& parent)
{
    Competition c;
    ScriptedDialogs dialogs;
    dialogs.inputs.push_back(QStringLiteral("Bench"));
    if (!createCompetition(c, parent, dialogs))
        return false;
    const std::vector<Point> points = bench::longCoursePoints();
    bench::importLongCourse(c, 1, points);
    auto& crews = c.routeCrews(1);
    auto& details = c.routeDetails(1);
    for (int n = 1; n <= kCrews; ++n) {
        const int jm = c.jm.insertRow().row;
        c.jm.setComputed(jm, cdsJm::Jmeno, QStringLiteral("Crew %1").arg(n));
        c.jm.setComputed(jm, cdsJm::PVR, 80 + n % 40);
        c.jm.setComputed(jm, cdsJm::PorStN(1), n);
        const int row = n - 1;
        crews.setComputed(row, cdsE::CisEt, 1);
        crews.setComputed(row, cdsE::Jmeno, QStringLiteral("Crew %1").arg(n));
        crews.setComputed(row, cdsE::AK, QStringLiteral("Aeroclub %1").arg(n % 12));
        crews.setComputed(row, cdsE::PVR, 80 + n % 40);
        crews.setComputed(row, cdsE::Dvoji, n % 4 == 0);
        crews.setComputed(row, cdsE::Tisk, true);
        crews.setComputed(row, cdsE::TrbFotoCP, (n % 5) * 20);
        crews.setComputed(row, cdsE::TrbLndMetry(1), (n % 8) * 10);
        crews.setComputed(row, cdsE::TrbLnd(1, 2), n % 9 == 0 ? 50 : 0);
        // Crew n starts at 09:00 plus 3n minutes, so crew 99 starts at 13:57.
        const double start = timeFromHms(9, 0, 0) + n * 3 * kOneMinute;
        // The last argument is 0 here, whereas the results benchmark passes the route number.
        bench::flyLongCourse(details, 1, n, start, points, 0);
    }
    // The Course and Timetable flags are cleared on every route, even though only route 1 has a
    // course.
    for (int i = 0; i < kRouteCount; ++i) {
        c.clearStale(Stale::Course, i + 1);
        c.clearStale(Stale::Timetable, i + 1);
    }
    return saveCompetition(c, dialogs);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_scoring_bench DIR\n");
        return 2;
    }
    if (!make(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "could not make the competition\n");
        return 1;
    }
    std::printf("%s/Bench: 99 crews x 37 points on RED\n", argv[1]);
    return 0;
}
