// Printed reports as PDF files: report KIND DIR --pdf FILE [options].
#include "cli/cli_command.h"

#include "cli/crews_cli_support.h"
#include "commands/crew_workflows.h"
#include "data/competition_store.h"
#include "reports/tables/competitor_list.h"
#include "reports/tables/starting_list_report.h"

#include <set>

#include <functional>
#include <map>

namespace rd::cli {

namespace {

int competitors(Competition& competition, const Arguments& args, CliDialogs& dialogs)
{
    if (args.positional.size() != 2)
        return kUsage;
    auto order = reports::CompetitorOrder::None;
    if (args.has(QStringLiteral("--order"))) {
        const auto parsed = reports::competitorOrderFromText(args.value(QStringLiteral("--order")));
        if (!parsed) {
            dialogs.error(QStringLiteral("Unknown order %1: use name, team, type, registration, tas or none.")
                              .arg(args.value(QStringLiteral("--order"))));
            return kUsage;
        }
        order = *parsed;
    }
    const QString error = reports::competitorListPdf(competition, order, args.value(QStringLiteral("--pdf")));
    if (!error.isEmpty()) {
        dialogs.error(error);
        return kFailed;
    }
    return kDone;
}

// The route of a route report: the third positional argument.
std::optional<int> reportRoute(const Arguments& args, UserDialogs& dialogs)
{
    if (args.positional.size() != 3) {
        dialogs.error(QStringLiteral("This report needs a route: report %1 DIR ROUTE.").arg(args.positional.at(0)));
        return std::nullopt;
    }
    return routeArgument(args.positional.at(2), dialogs);
}

int startingListReport(Competition& competition, const Arguments& args, CliDialogs& dialogs)
{
    const auto route = reportRoute(args, dialogs);
    if (!route)
        return kUsage;
    CrewCommandContext command(competition, dialogs);
    if (!routeReadyForCrews(command.context, *route))
        return kFailed;
    const QString error = reports::startingListPdf(competition, *route, args.value(QStringLiteral("--pdf")));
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
    const auto route = reportRoute(args, dialogs);
    if (!route)
        return kUsage;
    CrewCommandContext command(competition, dialogs);
    NoProgress progress;
    const std::vector<int> listed = flightPlanRows(command.context, *route, kind, progress);
    if (listed.empty()) {
        if (dialogs.problems == 0)
            dialogs.error(QStringLiteral("There is no crew to print a plan for."));
        return kFailed;
    }
    std::vector<int> selected = listed;
    if (args.has(QStringLiteral("--crews"))) {
        selected.clear();
        std::set<int> taken;
        const int i = *route - 1;
        for (const QString& item : args.value(QStringLiteral("--crews")).split(QLatin1Char(','))) {
            const auto number = wholeNumber(item, QStringLiteral("A starting number of --crews"), dialogs);
            if (!number)
                return kUsage;
            int found = -1;
            for (int row : listed) {
                const CrewRecord& crew = competition.jm[row];
                for (int other = 0; other < competition.jm.rowCount(); ++other) {
                    const CrewRecord& o = competition.jm[other];
                    const bool represented = kind == reports::FlightPlanKind::ZeroTime
                                                 ? o.SkupN[i] == crew.SkupN[i] && o.PVR == crew.PVR
                                                 : other == row;
                    if (represented && o.PorStN[i] == *number && o.PVR > 0)
                        found = row;
                }
            }
            if (found < 0) {
                dialogs.error(QStringLiteral("No crew with an airspeed starts with number %1.").arg(*number));
                return kFailed;
            }
            if (taken.insert(found).second)
                selected.push_back(found);
        }
    }
    if (!refreshBeforePrinting(command.context, *route, kind, progress))
        return kFailed;
    const QString error =
        reports::flightPlansPdf(competition, *route, kind, args.has(QStringLiteral("--leg-times")),
                                startNumbersOf(competition, *route, selected), args.value(QStringLiteral("--pdf")));
    if (!error.isEmpty()) {
        dialogs.error(error);
        return kFailed;
    }
    return kDone;
}

// Other reports add their kind here.
const std::map<QString, std::function<int(Competition&, const Arguments&, CliDialogs&)>> kReports = {
    {QStringLiteral("competitors"), competitors},
    {QStringLiteral("startlist"), startingListReport},
    {QStringLiteral("flightplan-zero"),
     [](Competition& c, const Arguments& a, CliDialogs& d) {
         return flightPlanReport(c, a, d, reports::FlightPlanKind::ZeroTime);
     }},
    {QStringLiteral("flightplan-real"),
     [](Competition& c, const Arguments& a, CliDialogs& d) {
         return flightPlanReport(c, a, d, reports::FlightPlanKind::RealTime);
     }},
};

int runReport(const Arguments& args)
{
    const auto report = kReports.find(args.positional.at(0));
    if (report == kReports.end() || !args.has(QStringLiteral("--pdf")))
        return kUsage;
    CliDialogs dialogs;
    Competition competition;
    if (!openCompetitionDir(competition, args.positional.at(1), dialogs))
        return kFailed;
    // The lists number their rows in the table before printing.
    const int code = report->second(competition, args, dialogs);
    return code == kDone ? saveAndExit(competition, dialogs) : code;
}

} // namespace

RD_CLI_COMMAND(QStringLiteral("report"),
               QStringLiteral("report competitors DIR --pdf FILE [--order name|team|type|registration|tas|none] | "
                              "report startlist|flightplan-zero|flightplan-real DIR ROUTE [--crews N,N,...] "
                              "[--leg-times] --pdf FILE"),
               OptionSpec{{QStringLiteral("--pdf"), QStringLiteral("--order"), QStringLiteral("--crews")},
                          {QStringLiteral("--leg-times")},
                          {}},
               2, 3, runReport);

} // namespace rd::cli
