// Printed reports as PDF files: report KIND DIR --pdf FILE [options].
#include "cli/cli_command.h"

#include "data/competition_store.h"
#include "reports/tables/competitor_list.h"

#include <functional>
#include <map>

namespace rd::cli {

namespace {

int competitors(Competition& competition, const Arguments& args, UserDialogs& dialogs)
{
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

// Other reports add their kind here.
const std::map<QString, std::function<int(Competition&, const Arguments&, UserDialogs&)>> kReports = {
    {QStringLiteral("competitors"), competitors},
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
               QStringLiteral("report competitors DIR --pdf FILE [--order name|team|type|registration|tas|none]"),
               OptionSpec{{QStringLiteral("--pdf"), QStringLiteral("--order")}, {}, {}}, 2, 2, runReport);

} // namespace rd::cli
