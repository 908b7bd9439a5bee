// The starting list and the flight plans of a route.
#include "cli/crews_cli_support.h"
#include "cli/report_kinds.h"

#include "reports/tables/flight_plan_report.h"
#include "reports/tables/starting_list_report.h"
#include "workflows/crew_workflows.h"

#include <set>

namespace rd::cli {

namespace {

int startingListReport(Competition& competition, const Arguments& args, CliDialogs& dialogs)
{
    // The route is the third positional argument; a bad one is a usage error.
    const auto route = routeAt(args, 2, dialogs);
    if (!route)
        return kUsage;
    // A starting list needs no course.
    const QString error = startingListPdf(competition, *route, args.value(QStringLiteral("--pdf")));
    if (!error.isEmpty()) {
        dialogs.error(error);
        return kFailed;
    }
    return kDone;
}

// The plans of the crews given by starting number, or of every crew the
// window lists; a zero-time plan stands for the group and airspeed of each.
int flightPlanReport(Competition& competition, const Arguments& args, CliDialogs& dialogs, reports::FlightPlanKind kind)
{
    const auto route = routeAt(args, 2, dialogs);
    if (!route)
        return kUsage;
    // The plan rows and the refresh below both work through the command's course context.
    CliCourseContext command(competition, dialogs);
    NoProgress progress;
    // flightPlanRows gives indices into competition.jm. When it is empty and nothing has been
    // reported yet, a message is added; otherwise the earlier message stands.
    const std::vector<int> listed = flightPlanRows(command.context, *route, kind, progress);
    if (listed.empty()) {
        if (dialogs.problems == 0)
            dialogs.error(QStringLiteral("There is no crew to print a plan for."));
        return kFailed;
    }
    // Without --crews, every listed row is printed.
    std::vector<int> selected = listed;
    if (args.has(QStringLiteral("--crews"))) {
        selected.clear();
        std::set<int> taken;
        // i is the zero-based route index into the per-route arrays SkupN and PorStN.
        const int i = *route - 1;
        for (const QString& item : args.value(QStringLiteral("--crews")).split(QLatin1Char(','))) {
            const auto number = wholeNumber(item, QStringLiteral("A starting number of --crews"), dialogs);
            if (!number)
                return kUsage;
            int found = -1;
            // For a zero-time plan, a listed row stands for every crew with the same SkupN and
            // PVR, so the number of any of them picks it: if crews 5 and 7 share group and
            // airspeed and only 5's row is listed, "--crews 7" selects 5's row. A real-time plan
            // matches its own row only.
            for (int row : listed) {
                const CrewRecord& crew = competition.jm[row];
                for (int other = 0; other < competition.jm.rowCount(); ++other) {
                    const CrewRecord& o = competition.jm[other];
                    const bool represented = kind == reports::FlightPlanKind::ZeroTime
                                                 ? o.SkupN[i] == crew.SkupN[i] && o.PVR == crew.PVR
                                                 : other == row;
                    // Crews whose PVR is zero or less never match; when several listed rows match,
                    // the last one wins.
                    if (represented && o.PorStN[i] == *number && o.PVR > 0)
                        found = row;
                }
            }
            if (found < 0) {
                dialogs.error(QStringLiteral("No crew with an airspeed starts with number %1.").arg(*number));
                return kFailed;
            }
            // A row chosen twice is printed once, so "--crews 5,7" in the example gives one plan;
            // otherwise rows follow the order of --crews.
            if (taken.insert(found).second)
                selected.push_back(found);
        }
    }
    // A failed refresh stops the print, and its message comes from the refresh.
    if (!refreshBeforePrinting(command.context, *route, kind, progress))
        return kFailed;
    // The selected rows are turned back into starting numbers for the report; --leg-times is
    // passed as a flag.
    const QString error =
        reports::flightPlansPdf(competition, *route, kind, args.has(QStringLiteral("--leg-times")),
                                startNumbersOf(competition, *route, selected), args.value(QStringLiteral("--pdf")));
    if (!error.isEmpty()) {
        dialogs.error(error);
        return kFailed;
    }
    return kDone;
}

} // namespace

RD_REPORT_KIND(QStringLiteral("startlist"), startingListReport);
// Each lambda fixes the plan kind, so one function serves both report names.
RD_REPORT_KIND(QStringLiteral("flightplan-zero"), [](Competition& c, const Arguments& a, CliDialogs& d) {
    return flightPlanReport(c, a, d, reports::FlightPlanKind::ZeroTime);
});
RD_REPORT_KIND(QStringLiteral("flightplan-real"), [](Competition& c, const Arguments& a, CliDialogs& d) {
    return flightPlanReport(c, a, d, reports::FlightPlanKind::RealTime);
});

} // namespace rd::cli
