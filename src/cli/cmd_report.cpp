// Printed reports as PDF files: report KIND DIR --pdf FILE [options].
#include "cli/cli_command.h"
#include "cli/cli_support.h"

#include "data/competition_store.h"
#include "reports/tables/competitor_list.h"

#include <functional>
#include <map>

namespace rd::cli {

namespace {

// Options after DIR: "--pdf FILE" and "--NAME VALUE" pairs; false when malformed.
bool parseOptions(const QStringList& args, std::map<QString, QString>& options)
{
    for (int i = 0; i < args.size(); i += 2) {
        if (!args.at(i).startsWith(QLatin1String("--")) || i + 1 >= args.size())
            return false;
        options[args.at(i).mid(2)] = args.at(i + 1);
    }
    return options.count(QStringLiteral("pdf")) == 1;
}

int competitors(Competition& competition, const std::map<QString, QString>& options, UserDialogs& dialogs)
{
    auto order = reports::CompetitorOrder::None;
    if (auto it = options.find(QStringLiteral("order")); it != options.end()) {
        const auto parsed = reports::competitorOrderFromText(it->second);
        if (!parsed) {
            dialogs.error(
                QStringLiteral("Unknown order %1: use name, team, type, registration, tas or none.").arg(it->second));
            return 2;
        }
        order = *parsed;
    }
    const QString error = reports::competitorListPdf(competition, order, options.at(QStringLiteral("pdf")));
    if (!error.isEmpty()) {
        dialogs.error(error);
        return 1;
    }
    return 0;
}

// Other reports add their kind here.
const std::map<QString, std::function<int(Competition&, const std::map<QString, QString>&, UserDialogs&)>> kReports = {
    {QStringLiteral("competitors"), competitors},
};

int runReport(const QStringList& args)
{
    if (args.size() < 2)
        return 2;
    const auto report = kReports.find(args.at(0));
    std::map<QString, QString> options;
    if (report == kReports.end() || !parseOptions(args.mid(2), options))
        return 2;
    StderrDialogs dialogs;
    const QString dir = args.at(1);
    Competition competition;
    if (!openCompetitionDir(competition, dir, dialogs))
        return 1;
    // A report only reads the competition: nothing is saved back.
    return report->second(competition, options, dialogs);
}

} // namespace

RD_CLI_COMMAND(QStringLiteral("report"),
               QStringLiteral("report competitors DIR --pdf FILE [--order name|team|type|registration|tas|none]"),
               runReport);

} // namespace rd::cli
