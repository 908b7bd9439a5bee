// The debriefing forms and the penalty report of a route.
#include "cli/report_kinds.h"

#include "workflows/penalty_print_workflows.h"

namespace rd::cli {

namespace {

int debriefing(Competition& competition, const Arguments& args, CliDialogs& dialogs)
{
    const auto route = routeAt(args, 2, dialogs);
    const bool map = args.has(QStringLiteral("--map")), noMap = args.has(QStringLiteral("--no-map"));
    // A missing route, or --map together with --no-map, is a usage error.
    if (!route || (map && noMap))
        return kUsage;
    // Either overrides the competition's setting for this print only.
    const std::optional<bool> printMap = map     ? std::optional<bool>(true)
                                         : noMap ? std::optional<bool>(false)
                                                 : std::nullopt;
    // By default every flying crew gets a form; --crews replaces that list entirely, and a bad
    // list gives kFailed.
    std::vector<int> numbers = flyingStartingNumbers(competition, *route);
    if (args.has(QStringLiteral("--crews"))) {
        const auto given = startingNumbers(args.value(QStringLiteral("--crews")), dialogs);
        if (!given)
            return kFailed;
        numbers = *given;
    }
    CliCourseContext command(competition, dialogs);
    NoProgress progress;
    // The course context is built only after the arguments pass, and the map choice is passed on
    // as given.
    const auto forms = debriefingForms(command.context, *route, numbers, progress, printMap,
                                       crewFlightMaps(competition, *route));
    // Forms that cannot be produced give kFailed; otherwise the exit code is whatever
    // writeReportPdf returns.
    return forms ? writeReportPdf(*forms, args.value(QStringLiteral("--pdf")), dialogs) : kFailed;
}

int penalties(Competition& competition, const Arguments& args, CliDialogs& dialogs)
{
    const auto route = routeAt(args, 2, dialogs);
    // The penalty report covers the whole route: --crews, --map and --no-map are usage errors
    // here.
    if (!route || args.has(QStringLiteral("--crews")) || args.has(QStringLiteral("--map"))
        || args.has(QStringLiteral("--no-map")))
        return kUsage;
    CliCourseContext command(competition, dialogs);
    NoProgress progress;
    const auto report = penaltyReport(command.context, *route, progress);
    // A report that cannot be produced gives kFailed; otherwise writeReportPdf decides the code.
    return report ? writeReportPdf(*report, args.value(QStringLiteral("--pdf")), dialogs) : kFailed;
}

} // namespace

RD_REPORT_KIND(QStringLiteral("debriefing"), debriefing);
RD_REPORT_KIND(QStringLiteral("penalties"), penalties);

} // namespace rd::cli
