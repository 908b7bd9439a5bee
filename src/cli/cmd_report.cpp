// Printed reports as PDF files: report KIND DIR --pdf FILE [options].
#include "cli/cli_command.h"

#include "commands/penalty_prints.h"
#include "data/competition_store.h"
#include "reports/output.h"
#include "reports/tables/competitor_list.h"

#include <QCoreApplication>

#include <functional>
#include <map>

namespace rd::cli {

namespace {

int competitors(Competition& competition, const Arguments& args, UserDialogs& dialogs)
{
    if (args.positional.size() != 2 || args.has(QStringLiteral("--crews")))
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

// The reports of one route: "KIND DIR ROUTE".
struct RouteReport {
    Competition& competition;
    UserDialogs& dialogs;
    CourseState state;
    CourseContext context;
    int route = 0;

    RouteReport(Competition& c, UserDialogs& d)
        : competition(c),
          dialogs(d), context{c, d, EvaluatorProgram::besideProgram(QCoreApplication::applicationDirPath()), state}
    {
    }

    int write(const std::optional<reports::PreparedReport>& prepared, const Arguments& args)
    {
        if (!prepared)
            return kFailed;
        const QString error = reports::writePdf(prepared->report.prepare(), args.value(QStringLiteral("--pdf")));
        if (!error.isEmpty()) {
            dialogs.error(error);
            return kFailed;
        }
        return kDone;
    }
};

std::optional<int> reportRoute(const Arguments& args, UserDialogs& dialogs)
{
    if (args.positional.size() != 3)
        return std::nullopt;
    return routeArgument(args.positional.at(2), dialogs);
}

int debriefing(Competition& competition, const Arguments& args, UserDialogs& dialogs)
{
    const auto route = reportRoute(args, dialogs);
    if (!route)
        return kUsage;
    std::vector<int> numbers = flyingStartingNumbers(competition, *route);
    if (args.has(QStringLiteral("--crews"))) {
        numbers.clear();
        for (const QString& text : args.value(QStringLiteral("--crews")).split(QLatin1Char(','))) {
            bool ok = false;
            numbers.push_back(text.trimmed().toInt(&ok));
            if (!ok) {
                dialogs.error(QStringLiteral("'%1' is not a start number.").arg(text));
                return kFailed;
            }
        }
    }
    RouteReport report(competition, dialogs);
    NoProgress progress;
    return report.write(debriefingForms(report.context, *route, numbers, progress), args);
}

int penalties(Competition& competition, const Arguments& args, UserDialogs& dialogs)
{
    const auto route = reportRoute(args, dialogs);
    if (!route || args.has(QStringLiteral("--crews")))
        return kUsage;
    RouteReport report(competition, dialogs);
    NoProgress progress;
    return report.write(penaltyReport(report.context, *route, progress), args);
}

// Other reports add their kind here.
const std::map<QString, std::function<int(Competition&, const Arguments&, UserDialogs&)>> kReports = {
    {QStringLiteral("competitors"), competitors},
    {QStringLiteral("debriefing"), debriefing},
    {QStringLiteral("penalties"), penalties},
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
               QStringLiteral("report competitors DIR --pdf FILE [--order name|team|type|registration|tas|none]\n"
                              "  report debriefing|penalties DIR ROUTE [--crews N,N,...] --pdf FILE"),
               OptionSpec{{QStringLiteral("--pdf"), QStringLiteral("--order"), QStringLiteral("--crews")}, {}, {}}, 2,
               3, runReport);

} // namespace rd::cli
