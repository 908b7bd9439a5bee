// Makes the largest competition to rank: 99 crews in 12 teams, a quarter of
// them Low Time Crews, flown on all four routes of 37 points each with
// penalties of every kind and two landings, saved in DIR/Bench.
//   make_results_bench DIR
#include "bench/common/long_course.h"
#include "common/day_time.h"
#include "data/competition_store.h"

#include <cstdio>

using namespace rd;
using rd::bench::Point;

namespace {

constexpr int kCrews = 99;

const char* const kFirstNames[] = {"Jan", "Petr", "Čeněk", "Zdeněk", "Łukasz", "Anna", "Šárka", "Marek", "Ondřej"};
const char* const kSurnames[] = {"Novák",  "Černý", "Dvořák",     "Chalupa", "Kowalski", "Šimek",
                                 "Zedník", "Cihla", "Wiśniewski", "Horák",   "Řezníček"};
const char* const kTeams[] = {"AK Brno",   "AK Česká Lípa", "AK Zlín", "AK Olomouc", "AK Chrudim", "AK Kraków",
                              "AK Poznań", "AK Hodkovice",  "AK Most", "AK Příbram", "AK Šumperk", "AK Cheb"};

QString crewName(int n)
{
    return QStringLiteral("%1 %2 / %3")
        .arg(QString::fromUtf8(kSurnames[n % 11]), QString::fromUtf8(kFirstNames[n % 9]))
        .arg(QString::fromUtf8(kSurnames[(n * 7 + 3) % 11]));
}

void addCourse(Competition& c, int route, const std::vector<Point>& points)
{
    ImportingCourse importing(c);
    for (const Point& p : points) {
        const int row = c.trat.insertRow().row;
        c.trat.set(row, cdsTrat::CisEt, route);
        c.trat.set(row, cdsTrat::CisUs, p.leg);
        c.trat.set(row, cdsTrat::CisMi, p.place);
        c.trat.set(row, cdsTrat::Misto, p.name);
        c.trat.set(row, cdsTrat::MerenyCP, p.place != kTurnPoint || p.leg % 5 != 0);
        c.trat.set(row, cdsTrat::Pl, p.place != kTurnPoint || p.leg % 7 != 0);
    }
}

void flyRoute(Competition& c, int route, const std::vector<Point>& points)
{
    auto& crews = c.routeCrews(route);
    auto& details = c.routeDetails(route);
    for (int n = 1; n <= kCrews; ++n) {
        const CrewRecord& crew = c.jm[n - 1];
        const int row = n - 1;
        crews.set(row, cdsE::CisEt, route);
        crews.set(row, cdsE::PorSt, n);
        crews.set(row, cdsE::Jmeno, crew.Jmeno);
        crews.set(row, cdsE::AK, crew.AK);
        crews.set(row, cdsE::Typ, crew.Typ);
        crews.set(row, cdsE::Imatr, crew.Imatr);
        crews.set(row, cdsE::PVR, crew.PVR);
        crews.set(row, cdsE::Dvoji, crew.Dvoji);
        crews.set(row, cdsE::Tisk, true);
        crews.set(row, cdsE::TrbFotoCP, ((n + route) % 5) * 20);
        crews.set(row, cdsE::TrbObalka, (n + route) % 13 == 0 ? 50 : 0);
        for (int landing = 1; landing <= 2; ++landing) {
            crews.set(row, cdsE::TrbLndMetry(landing), ((n * route + landing) % 8) * 10);
            crews.set(row, cdsE::TrbLnd(landing, 2), (n + route + landing) % 9 == 0 ? 50 : 0);
        }
        const double start = timeFromHms(8 + route, 0, 0) + n * 3 * kOneMinute;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const Point& p = points[k];
            const int d = details.insertRow().row;
            const double planned = start + (p.place == kLandingPoint ? 200 : double(k) * 4) * kOneMinute;
            details.set(d, cdsED::CisEt, route);
            details.set(d, cdsED::PorSt, n);
            details.set(d, cdsED::CisUs, p.leg);
            details.set(d, cdsED::CisMi, p.place);
            details.set(d, cdsED::Mi, p.name);
            details.set(d, cdsED::KlicCis6, int(k) + 1);
            details.set(d, cdsED::CasV, planned);
            details.set(d, cdsED::CasDoLnd, 30 * kOneMinute);
            details.set(d, cdsED::CasLndV, start + 200 * kOneMinute);
            // Off by a few seconds, some points missed, the answer sheet handed in.
            const int off = int((n * 7 + k * 13 + route * 5) % 41) - 20;
            const bool missed = (n + k + route) % 17 == 0;
            if (p.place == kLandingPoint)
                details.set(d, cdsED::CasA, k + 1 == points.size() ? start + 150 * kOneMinute : 0.0);
            else if (k != 1 && !missed)
                details.set(d, cdsED::CasA, planned + off * kOneSecond);
            details.set(d, cdsED::Kr, (n + k + route) % 23 == 0 ? 1 : 0);
            details.set(d, cdsED::VyskaMin, (n + k) % 29 == 0 ? 1 : 0);
        }
    }
}

bool make(const QString& parent)
{
    Competition c;
    ScriptedDialogs dialogs;
    dialogs.inputs.push_back(QStringLiteral("Bench"));
    if (!createCompetition(c, parent, dialogs))
        return false;
    c.settings.GNazev = QStringLiteral("Czech Rally Flying Championship");
    c.settings.GNazev1 = QStringLiteral("Hodkovice nad Mohelkou, 12 - 14 June");
    c.settings.GJudge = QStringLiteral("Jiří Čermák");
    c.settings.GDirector = QStringLiteral("Pavel Novotný");
    c.settings.GJury = QStringLiteral("Marta Kowalska");
    c.settings.GUkaz_2_Cat = true;
    c.settings.GDvePrist = true;
    const short order[] = {2, 1, 4, 3};
    for (int i = 0; i < kRouteCount; ++i)
        c.settings.GPorCisEt[i] = order[i];
    for (int n = 1; n <= kCrews; ++n) {
        const int jm = c.jm.insertRow().row;
        c.jm.set(jm, cdsJm::Jmeno, crewName(n));
        c.jm.set(jm, cdsJm::AK, QString::fromUtf8(kTeams[n % 12]));
        c.jm.set(jm, cdsJm::Typ, n % 3 == 0 ? QStringLiteral("C 172") : QStringLiteral("Z 142"));
        c.jm.set(jm, cdsJm::Imatr, QStringLiteral("OK-%1").arg(100 + n));
        c.jm.set(jm, cdsJm::PVR, 80 + n % 40);
        c.jm.set(jm, cdsJm::Dvoji, n % 4 == 0);
        for (int route = 1; route <= kRouteCount; ++route)
            c.jm.set(jm, cdsJm::PorStN(route), n);
    }
    const std::vector<Point> points = bench::longCoursePoints();
    for (int route = 1; route <= kRouteCount; ++route) {
        addCourse(c, route, points);
        flyRoute(c, route, points);
    }
    for (int i = 0; i < kRouteCount; ++i) {
        c.settings.GZmTr[i] = false;
        c.settings.GZmCasy[i] = false;
        c.settings.GZmTrPl[i] = true;
    }
    c.settings.GZmJmDoEx = false;
    return saveCompetition(c, dialogs);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_results_bench DIR\n");
        return 2;
    }
    if (!make(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "could not make the competition\n");
        return 1;
    }
    std::printf("%s/Bench: 99 crews x 37 points on all four routes\n", argv[1]);
    return 0;
}
