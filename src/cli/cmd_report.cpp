// Printed reports as PDF files: report KIND DIR [ROUTE] --pdf FILE [options].
// The kinds live in cmd_report_*.cpp, one file per area.
#include "cli/cli_command.h"
#include "cli/report_kinds.h"

#include "workflows/crew_workflows.h"

#include <map>

namespace rd::cli {

namespace {

// The registry lives in a function-local static, so kinds registered from other files' static
// initializers always find it constructed, whatever the order in which those files are
// initialized.
std::map<QString, ReportKind>& kinds()
{
    static std::map<QString, ReportKind> all;
    return all;
}

int competitors(Competition& competition, const Arguments& args, CliDialogs& dialogs)
{
    // The competitor list takes no route: the positional arguments are exactly KIND and DIR.
    if (args.positional.size() != 2)
        return kUsage;
    // Without --order, the list keeps the None order.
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
    // competitorListPdf returns an empty string on success and the message otherwise.
    const QString error = competitorListPdf(competition, dialogs, order, args.value(QStringLiteral("--pdf")));
    if (!error.isEmpty()) {
        dialogs.error(error);
        return kFailed;
    }
    return kDone;
}

// The kind is looked up and --pdf is required before the competition is opened, so an unknown kind
// costs nothing.
int runReport(const Arguments& args)
{
    const ReportKind* kind = reportKind(args.positional.at(0));
    if (!kind || !args.has(QStringLiteral("--pdf")))
        return kUsage;
    CliDialogs dialogs;
    Competition competition;
    if (!openCompetitionDir(competition, args.positional.at(1), dialogs)
        || !outputsAllowed(competition, args, {QStringLiteral("--pdf")}, dialogs))
        return kFailed;
    // Lists number their rows and reports score their route before printing:
    // that is saved as closing the program would save it.
    const int code = kind->write(competition, args, dialogs);
    // Only kDone is followed by saveAndExit; any other code from the kind is returned as it is.
    return code == kDone ? saveAndExit(competition, dialogs) : code;
}

} // namespace

// The name is copied before kind is moved into the map. emplace does not replace an entry, so a
// second kind under the same name is dropped, yet true is still returned.
bool registerReportKind(ReportKind kind)
{
    const QString name = kind.name;
    kinds().emplace(name, std::move(kind));
    return true;
}

const ReportKind* reportKind(const QString& name)
{
    const auto found = kinds().find(name);
    // nullptr for an unknown name; the pointer stays valid because std::map never moves its nodes
    // on later inserts.
    return found == kinds().end() ? nullptr : &found->second;
}

RD_REPORT_KIND(QStringLiteral("competitors"), competitors);

// Positional arguments are KIND, DIR and, for the route reports, ROUTE; --pdf, --order and --crews
// take values, while --leg-times, --map and --no-map are flags.
RD_CLI_COMMAND(QStringLiteral("report"),
               QStringLiteral("report competitors DIR --pdf FILE [--order name|team|type|registration|tas|none]\n"
                              "  report startlist|flightplan-zero|flightplan-real DIR ROUTE [--crews N,N,...] "
                              "[--leg-times] --pdf FILE\n"
                              "  report debriefing DIR ROUTE [--crews N,N,...] [--map | --no-map] --pdf FILE\n"
                              "  report penalties DIR ROUTE --pdf FILE\n"
                              "  report review DIR ROUTE --pdf FILE"),
               CommandOptions{{QStringLiteral("--pdf"), QStringLiteral("--order"), QStringLiteral("--crews")},
                              {QStringLiteral("--leg-times"), QStringLiteral("--map"), QStringLiteral("--no-map")},
                              {}},
               2, 3, runReport);

} // namespace rd::cli
