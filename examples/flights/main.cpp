// Flies the crews of one route of a competition over its timetable and
// writes their logger files into the route's directory, with the faults of
// a text file. Prints the judges' hand-in time of every crew ("hand-in N
// H:MM:SS") for the caller to enter. Used by the build to make the example
// competition a flown one.
#include "crew_plan.h"
#include "flight_track.h"
#include "logger_file.h"

#include "common/day_time.h"
#include "data/competition_store.h"
#include "data/routes.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>
#include <cstdio>
#include <set>

namespace {

// Prints the message to stderr under the tool's name and returns exit status 1, so callers can
// write return fail(...).
int fail(const QString& text)
{
    std::fprintf(stderr, "rd_make_flights: %s\n", qPrintable(text));
    return 1;
}

// The crew's flight plan from its detail rows (times) and the course rows
// (positions, arcs) they were made from.
std::optional<flights::CrewPlan> planOf(const rd::Competition& c, int route, const rd::RouteCrewRecord& crew)
{
    const std::vector<int> course = c.courseRowsOf(route);
    const std::vector<int> details = c.detailRowsOf(route, crew.PorSt);
    // Detail rows and course rows are paired by position. A different count, a point number that
    // differs within a pair, or an empty planned time makes the crew's plan unusable.
    if (details.size() != course.size())
        return std::nullopt;
    flights::CrewPlan plan{.startNumber = crew.PorSt, .tasKnots = double(crew.PVR)};
    for (std::size_t k = 0; k < course.size(); ++k) {
        const rd::CourseRecord& point = c.trat[course[k]];
        const rd::RouteDetailRecord& row = c.routeDetails(route)[details[k]];
        if (row.CisMi != point.CisMi || rd::isEmptyTime(row.CasV))
            return std::nullopt;
        // The landing row yields no point. Its CasDoLnd, a fraction of a day, becomes whole
        // minutes at 1440 per day, e.g. 0.0625 gives 90.
        if (point.CisMi == rd::kLandingPoint) {
            plan.minutesToHandIn = std::round(row.CasDoLnd * 1440);
            continue;
        }
        // The time is the planned CasV rounded to whole seconds; the position, arc sense and arc
        // centre come from the paired course row.
        plan.points.push_back({.name = row.Mi,
                               .kind = row.CisMi,
                               .at = {point.Latit, point.Long},
                               .time = double(rd::roundedSeconds(row.CasV)),
                               .arc = point.CircInt,
                               .arcCentre = {point.LatitKruz, point.LongKruz}});
    }
    // flyCrew reads points 0 to 3 (both T/O rows, the SP and the point after it), so a plan with
    // fewer than four points cannot be flown.
    if (plan.points.size() < 4)
        return std::nullopt;
    return plan;
}

// Returns the first name the faults refer to (late names in map order, then missed, then dip) that
// no planned point carries, or an empty string when all are present.
QString namedPointsMissing(const flights::CrewFaults& f, const flights::CrewPlan& plan)
{
    std::set<QString> names;
    for (const auto& p : plan.points)
        names.insert(p.name);
    QStringList wanted;
    for (const auto& [name, seconds] : f.lateAt)
        wanted << name;
    if (f.missed)
        wanted << *f.missed;
    if (f.dipAfter)
        wanted << *f.dipAfter;
    for (const QString& name : wanted)
        if (!names.count(name))
            return name;
    return {};
}

} // namespace

// Takes the competition directory, the route, the faults file and the DDMMYY date for the HFDTE
// header. A wrong argument count exits with 2, every other failure with 1 through fail.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 4) {
        std::fputs("usage: rd_make_flights COMPETITION_DIR ROUTE FAULTS_FILE DDMMYY\n", stderr);
        return 2;
    }
    const std::optional<int> route = rd::parseRoute(args[1]);
    if (!route)
        return fail(QStringLiteral("'%1' is not a route").arg(args[1]));
    std::map<int, flights::CrewFaults> faults;
    // The faults are read before the competition is opened or any directory is made, so a bad
    // faults file stops the run before anything is written.
    if (const QString refusal = flights::readFaults(args[2], faults); !refusal.isEmpty())
        return fail(refusal);

    rd::Competition competition;
    rd::StderrDialogs dialogs;
    // Opened with reader access; any outcome other than Opened stops the tool.
    if (rd::openCompetition(competition, args[0], dialogs, {.access = rd::StoreAccessMode::Reader})
        != rd::OpenOutcome::Opened)
        return fail(QStringLiteral("%1 cannot be opened").arg(args[0]));
    // Logger files go into the subdirectory named by routeWord, which is made if missing.
    const QDir routeDir(QDir(args[0]).filePath(rd::routeWord(*route)));
    if (!QDir().mkpath(routeDir.path()))
        return fail(QStringLiteral("%1 cannot be made").arg(routeDir.path()));

    std::set<int> flown;
    const auto& crews = competition.routeCrews(*route);
    for (int row = 0; row < crews.rowCount(); ++row) {
        const rd::RouteCrewRecord& crew = crews[row];
        // Crews without a positive PVR, which becomes tasKnots, are skipped and never flown.
        if (crew.PVR <= 0)
            continue;
        const std::optional<flights::CrewPlan> plan = planOf(competition, *route, crew);
        if (!plan)
            return fail(QStringLiteral("crew %1 has no timetable on %2").arg(crew.PorSt).arg(rd::routeWord(*route)));
        // A crew absent from the faults file flies with default faults: nothing late, missed or
        // dipped, a fix every second, and an igc file.
        const flights::CrewFaults f = faults.count(crew.PorSt) ? faults[crew.PorSt] : flights::CrewFaults{};
        if (const QString name = namedPointsMissing(f, *plan); !name.isEmpty())
            return fail(QStringLiteral("crew %1: the route has no point '%2'").arg(crew.PorSt).arg(name));

        double finish = 0;
        const std::vector<flights::Fix> fixes = flights::flyCrew(*plan, f, &finish);
        // The file name is the start number padded to two digits, then Imatr, then gac or igc
        // according to the faults. E.g. crew 7 with Imatr ABC gives 07_ABC.igc.
        const QString name = QStringLiteral("%1_%2.%3")
                                 .arg(crew.PorSt, 2, 10, QLatin1Char('0'))
                                 .arg(crew.Imatr)
                                 .arg(f.gac ? QStringLiteral("gac") : QStringLiteral("igc"));
        // The pilot is the part of Jmeno before the first '/', trimmed. GDifCas is the hour offset
        // that bRecord subtracts from the fix times.
        const flights::LoggerHeader header{.date = args[3],
                                           .pilot = crew.Jmeno.section(QLatin1Char('/'), 0, 0).trimmed(),
                                           .glider = crew.Typ,
                                           .registration = crew.Imatr,
                                           .competitionId = QString::number(crew.PorSt),
                                           .hoursToUtc = competition.settings.GDifCas};
        if (const QString refusal = flights::writeLoggerFile(routeDir.filePath(name), header, fixes);
            !refusal.isEmpty())
            return fail(refusal);

        // Most crews hand in well before the deadline.
        const int minutes = f.handInMinutes.value_or(5 + crew.PorSt * 7 % 11);
        // The hand-in time is the FP passage rounded to whole seconds plus the minutes. Without
        // handInMinutes those minutes are 5 + (PorSt*7 mod 11), so crew 3 gives 5 + 21 % 11 = 15.
        const int handIn = int(std::lround(finish)) + minutes * 60;
        // formatHms takes a day-time value, so the seconds are scaled by kOneSecond.
        std::printf("hand-in %d %s\n", crew.PorSt, qPrintable(rd::formatHms(handIn * rd::kOneSecond)));
        flown.insert(crew.PorSt);
    }
    // Every crew named in the faults file must have been flown on this route. A leftover start
    // number fails the run, even though the other crews' files are already written.
    for (const auto& [crew, f] : faults)
        if (!flown.count(crew))
            return fail(QStringLiteral("crew %1 does not fly %2").arg(crew).arg(rd::routeWord(*route)));
    return 0;
}
