// Route, individual, trophy, landing and team results: the ranking on
// standard output, the list as PDF, CSV, HTML and the computed rows.
#include "cli/cli_command.h"

#include "data/routes.h"
#include "scoring/team_results.h"
#include "publishing/csv_writer.h"
#include "workflows/publication_workflows.h"
#include "workflows/result_file_workflows.h"
#include "review/review_items.h"
#include "workflows/results_workflows.h"

#include <map>

namespace rd::cli {

namespace {

const std::map<QString, OverallKind>& overallKinds()
{
    // Keys are lower case; runResults lowercases the first positional argument before the lookup,
    // so "Teams" finds the same kind as "teams".
    static const std::map<QString, OverallKind> kinds{{QStringLiteral("individuals"), OverallKind::Individuals},
                                                      {QStringLiteral("trophy"), OverallKind::AirBpTrophy},
                                                      {QStringLiteral("landing"), OverallKind::Landing},
                                                      {QStringLiteral("teams"), OverallKind::Teams}};
    return kinds;
}

// "R,G,B,Y", "RED,blue", "1,3"; nullopt after a message.
std::optional<RouteChoice> routesArgument(const QString& text, UserDialogs& dialogs)
{
    // Value-initialised, so no route is chosen until an item sets slot route-1; a text with no
    // items returns a choice with nothing set, and no message.
    RouteChoice routes{};
    // SkipEmptyParts makes "R,,G" read like "R,G".
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        std::optional<int> route = parseRoute(item);
        // parseRoute is tried first; only if it fails is the trimmed item compared, ignoring case,
        // with each routeLetter from 1 to kRouteCount.
        for (int r = 1; r <= kRouteCount && !route; ++r)
            if (item.trimmed().compare(QString(routeLetter(r)), Qt::CaseInsensitive) == 0)
                route = r;
        if (!route) {
            dialogs.error(
                QStringLiteral("Unknown route %1: use R, G, B, Y, RED, GREEN, BLUE, YELLOW or 1..4.").arg(item));
            return std::nullopt;
        }
        // Naming a route twice only sets the same slot again.
        routes[std::size_t(*route - 1)] = true;
    }
    return routes;
}

// --category, or Together; nullopt after a message. Said, and ignored,
// when the competition has no Low Time Crew category.
std::optional<ResultCategory> categoryOption(const Arguments& args, const Settings& settings, UserDialogs& dialogs)
{
    // Without --category the crews are listed together, and nothing is said.
    if (!args.has(QStringLiteral("--category")))
        return ResultCategory::Together;
    const auto category = categoryFromText(args.value(QStringLiteral("--category")));
    if (!category) {
        dialogs.error(QStringLiteral("Unknown category %1: use unlimited, ltc or together.")
                          .arg(args.value(QStringLiteral("--category"))));
        return std::nullopt;
    }
    // The note is only information: the category is returned unchanged.
    if (!settings.GUkaz_2_Cat && *category != ResultCategory::Together)
        dialogs.information(QStringLiteral("The competition has no Low Time Crew category (GUkaz_2_Cat): "
                                           "all crews are listed together."));
    return category;
}

ResultFiles filesOf(const Arguments& args, const Competition& competition, QChar separator)
{
    // The output paths, the competition directory and the chosen separator are bundled for
    // writeResultFiles.
    return {args.value(QStringLiteral("--pdf")), args.value(QStringLiteral("--csv")),
            args.value(QStringLiteral("--html")), args.value(QStringLiteral("--table")), competition.dir, separator};
}

QString placeText(int place)
{
    // A place of zero or less prints as "-".
    return place > 0 ? QString::number(place) : QStringLiteral("-");
}

void printRouteRanking(const Competition& c, int route, const std::vector<int>& rows)
{
    printLine(QStringLiteral("Umist PorSt TrbCelk Jmeno"));
    // Rows are printed in the order the prepared report gives them.
    for (int row : rows) {
        const RouteCrewRecord& r = c.routeCrews(route)[row];
        printLine(QStringLiteral("%1 %2 %3 %4").arg(placeText(r.Umist)).arg(r.PorSt).arg(r.TrbCelk).arg(r.Jmeno));
    }
}

void printOverallRanking(const Competition& c, OverallKind kind, const std::vector<int>& rows)
{
    // One line per team is built from consecutive member rows. Pocet 1 starts the line with place,
    // SumTrbTeam and AK; each member adds its name and SumTrb; the member with TiskSumTrbDr set
    // ends and prints it, as in "1 250 AK: A 80, B 90, C 80". The rows must come grouped by team,
    // in member order.
    if (kind == OverallKind::Teams) {
        printLine(QStringLiteral("Umist SumTrbTeam AK: Jmeno SumTrb, ..."));
        QString line;
        for (int row : rows) {
            const ResultRecord& r = c.vys[row];
            if (r.Pocet == 1)
                line = QStringLiteral("%1 %2 %3:").arg(placeText(r.Umist)).arg(r.SumTrbTeam).arg(r.AK);
            line += QStringLiteral(" %1 %2%3").arg(r.Jmeno).arg(r.SumTrb).arg(r.TiskSumTrbDr ? "" : ",");
            if (r.TiskSumTrbDr)
                printLine(line);
        }
        return;
    }
    // The landing ranking prints SLnd in place of SumTrb.
    const bool landing = kind == OverallKind::Landing;
    printLine(landing ? QStringLiteral("Umist SLnd Jmeno") : QStringLiteral("Umist SumTrb Jmeno"));
    for (int row : rows) {
        const ResultRecord& r = c.vys[row];
        printLine(QStringLiteral("%1 %2 %3").arg(placeText(r.Umist)).arg(landing ? r.SLnd : r.SumTrb).arg(r.Jmeno));
    }
}

// Used both to check the output paths and to decide whether the printed list is stamped.
const QStringList kOutputs = {QStringLiteral("--pdf"), QStringLiteral("--csv"), QStringLiteral("--html"),
                               QStringLiteral("--table")};

int runResults(const Arguments& args)
{
    const QString kind = args.positional.at(0).toLower();
    const bool route = kind == QLatin1String("route");
    const auto overall = overallKinds().find(kind);
    // A route result needs exactly DIR and ROUTE after its kind, and the others need DIR only,
    // with no third positional; --routes and --team-size are refused for a route result.
    if ((!route && overall == overallKinds().end()) || (route != (args.positional.size() == 3))
        || (route && (args.has(QStringLiteral("--routes")) || args.has(QStringLiteral("--team-size")))))
        return kUsage;

    CliDialogs dialogs(args.has(QStringLiteral("--force")));
    // The separator defaults to comma when none is given.
    const auto separator = publishing::csvSeparatorNamed(
        args.has(QStringLiteral("--separator")) ? args.value(QStringLiteral("--separator")) : QStringLiteral("comma"));
    if (!separator) {
        dialogs.error(QStringLiteral("--separator takes comma or semicolon."));
        return kUsage;
    }
    Competition competition;
    if (!openCompetitionDir(competition, args.positional.at(1), dialogs))
        return kFailed;
    // The output paths are checked before anything is computed.
    if (!outputsAllowed(competition, args, kOutputs, dialogs))
        return kFailed;
    // An unknown category is a usage error; one that does not apply only gets the note from
    // categoryOption.
    const auto category = categoryOption(args, competition.settings, dialogs);
    if (!category)
        return kUsage;
    CliCourseContext command(competition, dialogs);
    NoProgress progress;
    const bool official = args.has(QStringLiteral("--official"));

    std::optional<reports::PreparedReport> prepared;
    ListIdentity identity;
    if (route) {
        const auto r = routeArgument(args.positional.at(2), dialogs);
        if (!r)
            return kUsage;
        prepared = routeResults(command.context, *r, official, *category, progress);
        // The review hint is added only when official results were not prepared, --force is absent
        // and the route still has unreviewed items.
        if (!prepared && official && !args.has(QStringLiteral("--force")) && unreviewedCount(competition, *r) > 0)
            dialogs.error(QStringLiteral("The official results were not printed: mark the review items first "
                                         "(review DIR ROUTE), or give --force."));
        identity = {ListIdentity::Kind::Route, *r, *category};
        if (prepared)
            printRouteRanking(competition, *r, prepared->rows->tableRows());
    } else {
        OverallRequest request;
        request.kind = overall->second;
        request.category = *category;
        request.official = official;
        request.askAboutMissingLandings = false; // a warning, and exit code 3
        // The team size starts from the competition setting GPocetPosDoDr; --team-size overrides
        // it only when it reads as a whole number within kSmallestTeam..kLargestTeam, so "3x" or
        // "4" is a usage error.
        request.teamSize = competition.settings.GPocetPosDoDr;
        if (args.has(QStringLiteral("--team-size"))) {
            bool ok = false;
            request.teamSize = args.value(QStringLiteral("--team-size")).toInt(&ok);
            if (!ok || request.teamSize < kSmallestTeam || request.teamSize > kLargestTeam) {
                dialogs.error(QStringLiteral("--team-size takes 2 or 3."));
                return kUsage;
            }
            // The value is still stored for other kinds; only a note is given.
            if (request.kind != OverallKind::Teams)
                dialogs.information(QStringLiteral("--team-size counts for the team results only."));
        }
        // --routes is read for every overall kind; a bad item is a usage error.
        const auto routes = routesArgument(args.value(QStringLiteral("--routes")), dialogs);
        if (!routes)
            return kUsage;
        request.routes = *routes;
        prepared = overallResults(command.context, request, progress);
        identity = ListIdentity::ofOverall(request.kind, *category);
        if (prepared)
            printOverallRanking(competition, request.kind, prepared->rows->tableRows());
    }
    // Nothing was prepared: the run ends through saveAndExit as a failure.
    if (!prepared)
        return saveAndExit(competition, dialogs, false);
    // The list is stamped as printed only when some file output was asked for; the result of the
    // stamp is ignored.
    const bool anyFile = std::any_of(kOutputs.begin(), kOutputs.end(), [&](const QString& o) { return args.has(o); });
    if (anyFile)
        (void)stampPrintedList(competition, identity, *prepared, official, dialogs);
    // Whether the files were written decides the outcome passed to saveAndExit.
    const bool written = writeResultFiles(*prepared, filesOf(args, competition, *separator), dialogs);
    return saveAndExit(competition, dialogs, written);
}

} // namespace

// Positional arguments are KIND, DIR and, for a route, ROUTE; --official and --force are flags,
// and every other listed option takes a value.
RD_CLI_COMMAND(QStringLiteral("results"),
               QStringLiteral("results route DIR ROUTE [--category unlimited|ltc|together] [--official] "
                              "[--force] [--pdf FILE] [--csv FILE] [--html FILE] [--table FILE] [--separator comma|semicolon]\n"
                              "       results individuals|trophy|landing|teams DIR --routes R,G,B,Y "
                              "[--category unlimited|ltc|together] [--team-size 2|3] [--official] "
                              "[--pdf FILE] [--csv FILE] [--html FILE] [--table FILE] [--separator comma|semicolon]"),
               CommandOptions{{QStringLiteral("--category"), QStringLiteral("--routes"), QStringLiteral("--team-size"),
                               QStringLiteral("--pdf"), QStringLiteral("--csv"), QStringLiteral("--html"),
                               QStringLiteral("--table"), QStringLiteral("--separator")},
                              {QStringLiteral("--official"), QStringLiteral("--force")},
                              {}},
               2, 3, runResults);

} // namespace rd::cli
