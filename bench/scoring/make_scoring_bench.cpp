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

bool make(const QString& parent)
{
    Competition c;
    ScriptedDialogs dialogs;
    dialogs.inputs.push_back(QStringLiteral("Bench"));
    if (!createCompetition(c, parent, dialogs))
        return false;
    const std::vector<Point> points = bench::longCoursePoints();
    {
        ImportingCourse importing(c);
        for (const Point& p : points) {
            const int row = c.trat.insertRow().row;
            c.trat.set(row, cdsTrat::CisEt, 1);
            c.trat.set(row, cdsTrat::CisUs, p.leg);
            c.trat.set(row, cdsTrat::CisMi, p.place);
            c.trat.set(row, cdsTrat::Misto, p.name);
            c.trat.set(row, cdsTrat::MerenyCP, p.place != kTurnPoint || p.leg % 5 != 0);
            c.trat.set(row, cdsTrat::Pl, p.place != kTurnPoint || p.leg % 7 != 0);
        }
    }
    auto& crews = c.routeCrews(1);
    auto& details = c.routeDetails(1);
    for (int n = 1; n <= kCrews; ++n) {
        const int jm = c.jm.insertRow().row;
        c.jm.set(jm, cdsJm::Jmeno, QStringLiteral("Crew %1").arg(n));
        c.jm.set(jm, cdsJm::PVR, 80 + n % 40);
        c.jm.set(jm, cdsJm::PorStN(1), n);
        const int row = n - 1;
        crews.set(row, cdsE::CisEt, 1);
        crews.set(row, cdsE::Jmeno, QStringLiteral("Crew %1").arg(n));
        crews.set(row, cdsE::AK, QStringLiteral("Aeroclub %1").arg(n % 12));
        crews.set(row, cdsE::PVR, 80 + n % 40);
        crews.set(row, cdsE::Dvoji, n % 4 == 0);
        crews.set(row, cdsE::Tisk, true);
        crews.set(row, cdsE::TrbFotoCP, (n % 5) * 20);
        crews.set(row, cdsE::TrbLndMetry(1), (n % 8) * 10);
        crews.set(row, cdsE::TrbLnd(1, 2), n % 9 == 0 ? 50 : 0);
        const double start = timeFromHms(9, 0, 0) + n * 3 * kOneMinute;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const Point& p = points[k];
            const int d = details.insertRow().row;
            const double planned = start + (p.place == kLandingPoint ? 200 : double(k) * 4) * kOneMinute;
            details.set(d, cdsED::CisEt, 1);
            details.set(d, cdsED::PorSt, n);
            details.set(d, cdsED::CisUs, p.leg);
            details.set(d, cdsED::CisMi, p.place);
            details.set(d, cdsED::Mi, p.name);
            details.set(d, cdsED::KlicCis6, int(k) + 1);
            details.set(d, cdsED::CasV, planned);
            details.set(d, cdsED::CasDoLnd, 30 * kOneMinute);
            details.set(d, cdsED::CasLndV, start + 200 * kOneMinute);
            // Off by a few seconds, some points missed, the answer sheet handed in.
            const int off = int((n * 7 + k * 13) % 41) - 20;
            const bool missed = (n + k) % 17 == 0;
            if (p.place == kLandingPoint)
                details.set(d, cdsED::CasA, k + 1 == points.size() ? start + 150 * kOneMinute : 0.0);
            else if (k != 1 && !missed)
                details.set(d, cdsED::CasA, planned + off * kOneSecond);
            details.set(d, cdsED::Kr, (n + k) % 23 == 0 ? 1 : 0);
            details.set(d, cdsED::VyskaMin, (n + k) % 29 == 0 ? 1 : 0);
        }
    }
    for (int i = 0; i < kRouteCount; ++i) {
        c.settings.GZmTr[i] = false;
        c.settings.GZmCasy[i] = false;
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
