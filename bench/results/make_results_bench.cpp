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

// The nine first names, eleven surnames and twelve teams hold non-ASCII letters, so each entry is
// read with fromUtf8.
const char* const kFirstNames[] = {"Jan", "Petr", "Čeněk", "Zdeněk", "Łukasz", "Anna", "Šárka", "Marek", "Ondřej"};
const char* const kSurnames[] = {"Novák",  "Černý", "Dvořák",     "Chalupa", "Kowalski", "Šimek",
                                 "Zedník", "Cihla", "Wiśniewski", "Horák",   "Řezníček"};
const char* const kTeams[] = {"AK Brno",   "AK Česká Lípa", "AK Zlín", "AK Olomouc", "AK Chrudim", "AK Kraków",
                              "AK Poznań", "AK Hodkovice",  "AK Most", "AK Příbram", "AK Šumperk", "AK Cheb"};

// Builds "surname first-name / second-surname" from n. For n = 1: kSurnames[1] Černý,
// kFirstNames[1] Petr, and kSurnames[(7 + 3) % 11 = 10] Řezníček, giving "Černý Petr / Řezníček".
QString crewName(int n)
{
    return QStringLiteral("%1 %2 / %3")
        .arg(QString::fromUtf8(kSurnames[n % 11]), QString::fromUtf8(kFirstNames[n % 9]))
        .arg(QString::fromUtf8(kSurnames[(n * 7 + 3) % 11]));
}

// Copies each crew's fields from jm row n - 1 into the route's crew row n - 1 and sets its
// penalties. No row is inserted here, so the route's crew table must already hold at least kCrews
// rows.
void flyRoute(Competition& c, int route, const std::vector<Point>& points)
{
    auto& crews = c.routeCrews(route);
    auto& details = c.routeDetails(route);
    for (int n = 1; n <= kCrews; ++n) {
        const CrewRecord& crew = c.jm[n - 1];
        const int row = n - 1;
        crews.setComputed(row, cdsE::CisEt, route);
        crews.setComputed(row, cdsE::PorSt, n);
        crews.setComputed(row, cdsE::Jmeno, crew.Jmeno);
        crews.setComputed(row, cdsE::AK, crew.AK);
        crews.setComputed(row, cdsE::Typ, crew.Typ);
        crews.setComputed(row, cdsE::Imatr, crew.Imatr);
        crews.setComputed(row, cdsE::PVR, crew.PVR);
        crews.setComputed(row, cdsE::Dvoji, crew.Dvoji);
        crews.setComputed(row, cdsE::Tisk, true);
        // The value cycles through 0, 20, 40, 60 and 80 as n + route grows.
        crews.setComputed(row, cdsE::TrbFotoCP, ((n + route) % 5) * 20);
        crews.setComputed(row, cdsE::TrbObalka, (n + route) % 13 == 0 ? 50 : 0);
        for (int landing = 1; landing <= 2; ++landing) {
            // For example, n = 3 on route 2 at landing 1 gives (6 + 1) % 8 = 7, so 70.
            crews.setComputed(row, cdsE::TrbLndMetry(landing), ((n * route + landing) % 8) * 10);
            crews.setComputed(row, cdsE::TrbLnd(landing, 2), (n + route + landing) % 9 == 0 ? 50 : 0);
        }
        // Each route starts at (8 + route) o'clock with crews 3 minutes apart: on route 1, crew 1
        // starts at 09:03 and crew 99 at 13:57.
        const double start = timeFromHms(8 + route, 0, 0) + n * 3 * kOneMinute;
        bench::flyLongCourse(details, route, n, start, points, route);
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
        c.jm.setComputed(jm, cdsJm::Jmeno, crewName(n));
        c.jm.setComputed(jm, cdsJm::AK, QString::fromUtf8(kTeams[n % 12]));
        c.jm.setComputed(jm, cdsJm::Typ, n % 3 == 0 ? QStringLiteral("C 172") : QStringLiteral("Z 142"));
        c.jm.setComputed(jm, cdsJm::Imatr, QStringLiteral("OK-%1").arg(100 + n));
        // Gives values from 80 to 119, repeating every 40 crews.
        c.jm.setComputed(jm, cdsJm::PVR, 80 + n % 40);
        // Set for every n divisible by 4, which is 24 of the 99 crews.
        c.jm.setComputed(jm, cdsJm::Dvoji, n % 4 == 0);
        for (int route = 1; route <= kRouteCount; ++route)
            c.jm.setComputed(jm, cdsJm::PorStN(route), n);
    }
    // The same 37 points are imported and flown on each of the four routes.
    const std::vector<Point> points = bench::longCoursePoints();
    for (int route = 1; route <= kRouteCount; ++route) {
        bench::importLongCourse(c, route, points);
        flyRoute(c, route, points);
    }
    // Course and Timetable are cleared and CourseMarks is marked stale on every route, after all
    // the routes are imported and flown.
    for (int i = 0; i < kRouteCount; ++i) {
        c.clearStale(Stale::Course, i + 1);
        c.clearStale(Stale::Timetable, i + 1);
        c.markStale(Stale::CourseMarks, i + 1);
    }
    c.clearStale(Stale::RouteCrews);
    // The result of the whole make is the result of saving.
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
