// Makes the competition of the evaluation run's figures: the 99 two-hour
// logger files of bench/gateeval in its RED directory, the 20-row course
// they fly as the RED route (legs computed), and 99 crews on it, each on
// its starting number's row with a detail row per course point. The flown
// tracks with times are off, as the figure asks.
// Usage: evaluation_bench_data BIN_DIR LOGGER_DATA_DIR TARGET_PARENT
#include "common/day_time.h"
#include "data/competition_store.h"
#include "evaluation/exchange_files.h"
#include "workflows/route_preparation_workflows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace rd;

namespace {

// A course row from a line of the evaluator's course file.
bool addCourseRow(Competition& c, const QString& line, UserDialogs& dialogs)
{
    // A negative row means the insert failed.
    const int row = c.trat.insertRow().row;
    if (row < 0)
        return false;
    // Takes 1-based, fixed-width columns. In the generator's row layout (2-digit leg, 1-digit
    // kind, 5-character name, then the latitude), number(9, 10) takes characters 9..18, which are
    // the latitude. Characters 19..29 are the longitude and 30..34 and 35..39 are the two heights.
    const auto number = [&](int from, int count) { return line.mid(from - 1, count).trimmed(); };
    // Each set returns an empty string when it accepts the value and refusal text otherwise. All
    // eight are tried before any result is checked, and the first refusal is reported.
    const QString refusals[] = {
        c.trat.set(row, cdsTrat::CisEt, 1),
        c.trat.set(row, cdsTrat::CisUs, number(1, 2).toInt()),
        c.trat.set(row, cdsTrat::CisMi, number(3, 1).toInt()),
        c.trat.set(row, cdsTrat::Misto, number(4, 5)),
        c.trat.set(row, cdsTrat::Latit, number(9, 10).toDouble()),
        c.trat.set(row, cdsTrat::Long, number(19, 11).toDouble()),
        c.trat.set(row, cdsTrat::ZadanaVyskaMin, number(30, 5).toInt()),
        c.trat.set(row, cdsTrat::ZadanaVyskaMax, number(35, 5).toInt()),
    };
    for (const QString& refusal : refusals)
        if (!refusal.isEmpty()) {
            dialogs.error(refusal);
            return false;
        }
    return true;
}

// The crew's row index is porSt - 1, with a speed of 90.
void addCrew(Competition& c, int porSt)
{
    auto& crews = c.routeCrews(1);
    crews.setComputed(porSt - 1, cdsE::PVR, 90);
    crews.setComputed(porSt - 1, cdsE::Jmeno, QStringLiteral("Crew %1").arg(porSt));
    auto& details = c.routeDetails(1);
    // Keys start at 0 for each crew and follow the order of the course rows.
    int key = 0;
    for (int row : c.courseRowsOf(1)) {
        const CourseRecord& point = c.trat[row];
        const int d = details.insertRow().row;
        details.setComputed(d, cdsED::PorSt, porSt);
        details.setComputed(d, cdsED::CisEt, 1);
        details.setComputed(d, cdsED::CisMi, int(point.CisMi));
        details.setComputed(d, cdsED::CisUs, point.CisUs);
        details.setComputed(d, cdsED::Mi, point.Misto);
        details.setComputed(d, cdsED::KlicCis6, key++);
        // Only landing rows get a CasDoLnd of 20 minutes.
        if (point.CisMi == kLandingPoint)
            details.setComputed(d, cdsED::CasDoLnd, 20 * kOneMinute);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: evaluation_bench_data BIN_DIR LOGGER_DATA_DIR TARGET_PARENT\n");
        return 2;
    }
    StderrDialogs dialogs;
    Competition c;
    QDir().mkpath(args[3]);
    // Answers every text prompt with "Bench", which names the competition.
    struct Named : StderrDialogs {
        std::optional<QString> textInput(const QString&, const QString&, const QString&) override
        {
            return QStringLiteral("Bench");
        }
    } naming;
    if (!createCompetition(c, args[3], naming))
        return 1;

    QStringList course;
    if (!readExchangeLines(QDir(args[2]).filePath(QStringLiteral("GPS_OUTR.TXT")), &course) || course.size() < 2) {
        dialogs.error(QStringLiteral("No course file in %1: run gateeval_bench_data there first.").arg(args[2]));
        return 1;
    }
    // The widths of the generator's header: 000 200 0.50 0.20 0.50 0.50 010 N.
    Settings& s = c.settings;
    // From "0002000.500.200.500.50010N" these take "200", "0.50", "0.20", "0.50", "0.50" and
    // "010".
    s.GSirBrTO = course[0].mid(3, 3);
    s.GSirLinSP = course[0].mid(6, 4);
    s.GSirBrLet = course[0].mid(10, 4);
    s.GSirLinTP = course[0].mid(14, 4);
    s.GPolomerTP = course[0].mid(18, 4);
    s.GCasPoCP = course[0].mid(22, 3);
    s.GKmlCasy = false;
    for (int i = 1; i < course.size(); ++i)
        if (!addCourseRow(c, course[i], dialogs))
            return 1;
    CourseState state;
    CourseContext context{c, dialogs, EvaluatorProgram::besideProgram(args[1]), state};
    // Legs have to be computed here, before the timetable's stale mark is cleared and before crews
    // are added.
    if (!ensureTimetables(context, 1))
        return 1;
    c.clearStale(Stale::Timetable, 1);
    // addCrew reads courseRowsOf(1), so it must run after the course rows exist.
    for (int crew = 1; crew <= 99; ++crew)
        addCrew(c, crew);

    const QDir loggers(args[2]);
    const QString routeDir = c.dir + QStringLiteral("RED/");
    // Only the *.gac logger files are copied into RED/; GPS_OUTR.TXT and files.txt stay behind.
    for (const QString& name : loggers.entryList({QStringLiteral("*.gac")}, QDir::Files))
        if (!QFile::copy(loggers.filePath(name), routeDir + name)) {
            dialogs.error(QStringLiteral("Cannot copy %1.").arg(name));
            return 1;
        }
    // The exit code depends on whether the competition saves.
    return saveCompetition(c, dialogs) ? 0 : 1;
}
