// Starting lists and timetables of a route.
#include "cli/cli_command.h"
#include "cli/crews_cli_support.h"

#include "common/day_time.h"
#include "data/routes.h"
#include "workflows/crew_workflows.h"

namespace rd::cli {

namespace {

int runStartlist(const Arguments& args)
{
    const bool automatic = args.has(QStringLiteral("--auto"));
    // Exactly one of --auto and --manual must be given, and --group only goes with --auto; both,
    // neither, or --manual with --group is a usage error.
    if (automatic == args.has(QStringLiteral("--manual")) || (!automatic && !args.repeated.isEmpty()))
        return kUsage;
    CliDialogs dialogs;
    std::vector<GroupCorrection> corrections;
    // Every --group is parsed before the directory is opened, so a malformed one fails without
    // touching the competition.
    for (const QString& text : args.repeated) {
        const auto correction = parseGroupCorrection(text);
        if (!correction) {
            dialogs.error(QStringLiteral("--group takes \"NAME|REGISTRATION=GROUP\"; '%1' is not.").arg(text));
            return kUsage;
        }
        corrections.push_back(*correction);
    }
    Competition competition;
    const auto route = openForRoute(competition, args, dialogs);
    if (!route)
        return kFailed;
    CliCourseContext command(competition, dialogs);
    // Without corrections the dialog counts as confirmed unchanged.
    const GroupCorrectionDialog correct = [&](Competition& c, const std::vector<int>& rows, int groups) {
        return applyGroupCorrections(c, rows, groups, corrections, dialogs);
    };
    // The manual list takes no group corrections.
    bool done = automatic ? computeAutomaticStartingList(command.context, *route, correct)
                          : computeManualStartingList(command.context, *route);
    if (done) {
        // As the window's close does.
        closeStartingList(competition, *route, dialogs);
        // Each crew with PVR above 0 is printed as number;start time;group;name in the order of
        // the jm table; the per-route arrays are indexed by route - 1, so route 1 reads element 0.
        for (const CrewRecord& crew : competition.jm.rows())
            if (crew.PVR > 0)
                printLine(QStringLiteral("%1;%2;%3;%4")
                              .arg(crew.PorStN[*route - 1])
                              .arg(formatHms(crew.CasStN[*route - 1]))
                              .arg(crew.SkupN[*route - 1])
                              .arg(crew.Jmeno));
    }
    // The outcome of the computation is passed on, so a list that was not computed is reported as
    // such.
    return saveAndExit(competition, dialogs, done);
}

int runTimetable(const Arguments& args)
{
    // --force is handed to the dialogs.
    CliDialogs dialogs(args.has(QStringLiteral("--force")));
    Competition competition;
    const auto route = openForRoute(competition, args, dialogs);
    if (!route)
        return kFailed;
    CliCourseContext command(competition, dialogs);
    NoProgress progress;
    const TimetableOutcome outcome = computeTimetable(command.context, *route, progress);
    if (outcome.computed) {
        const auto& crews = competition.routeCrews(*route);
        // Crews come in the default route-crew order, and only those with Tisk set are printed.
        for (int row : crews.sortedRows(indexes::routeCrewDefault())) {
            const RouteCrewRecord& crew = crews[row];
            if (!crew.Tisk)
                continue;
            printLine(QStringLiteral("Crew %1 %2 TAS %3 wind %4/%5")
                          .arg(crew.PorSt)
                          .arg(crew.Jmeno)
                          .arg(crew.PVR)
                          .arg(crew.SmerVetru)
                          .arg(crew.RychlVetru));
            // One indented line per point of the crew, from its detail rows.
            for (int d : competition.detailRowsOf(*route, crew.PorSt)) {
                const RouteDetailRecord& p = competition.routeDetails(*route)[d];
                printLine(QStringLiteral("  %1 %2 %3 leg %4 heading %5 GS %6 planned %7 from T/O %8")
                              .arg(p.CisUs)
                              .arg(p.CisMi)
                              .arg(p.Mi.isEmpty() ? QStringLiteral("-") : p.Mi)
                              .arg(formatHms(p.CasNaUs))
                              .arg(p.KM)
                              .arg(p.TR, 0, 'f', 1)
                              .arg(formatHms(p.CasV))
                              .arg(formatHms(p.CasNaCPZero)));
            }
        }
        // The count of crews that got new point rows decides which of the two summaries is
        // printed.
        printLine(outcome.crewsWithNewRows > 0
                      ? QStringLiteral("The rows of the points were made for %1 crews; the others were updated in "
                                       "place.")
                            .arg(outcome.crewsWithNewRows)
                      : QStringLiteral("The detail table was updated in place."));
        // Each leg with no solution gets its own line.
        for (const QString& line : describeLegsWithoutSolution(outcome.legsWithoutSolution))
            printLine(QStringLiteral("No solution: ") + line);
    }
    return saveAndExit(competition, dialogs, outcome.computed);
}

} // namespace

RD_CLI_COMMAND(QStringLiteral("startlist"),
               QStringLiteral("startlist DIR ROUTE --auto [--group \"NAME|REGISTRATION=G\"]... | startlist DIR ROUTE "
                              "--manual"),
               CommandOptions{{}, {QStringLiteral("--auto"), QStringLiteral("--manual")}, QStringLiteral("--group")}, 2,
               2, runStartlist);
RD_CLI_COMMAND(QStringLiteral("timetable"), QStringLiteral("timetable DIR ROUTE [--force]"),
               CommandOptions{{}, {QStringLiteral("--force")}, {}}, 2, 2, runTimetable);

} // namespace rd::cli
