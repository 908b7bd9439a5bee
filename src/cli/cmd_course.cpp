// Course commands: importing a course text file, computing a route through
// the evaluator, listing or emptying a route's rows.
#include "cli/cli_command.h"

#include "data/competition_store.h"
#include "workflows/course_workflows.h"

namespace rd::cli {

namespace {

// A GPX, KML or KMZ file replaces the rows of the route given.
int runRouteImport(const Arguments& args)
{
    // This exits with kUsage through plain StderrDialogs, because no message count is needed yet.
    if (!args.has(QStringLiteral("--route"))) {
        StderrDialogs().error(QStringLiteral("A GPX, KML or KMZ file needs --route ROUTE: the route its points replace."));
        return kUsage;
    }
    CliDialogs dialogs;
    const auto route = routeArgument(args.value(QStringLiteral("--route")), dialogs);
    // A bad route name here is a usage error (2), not a failure (1).
    if (!route)
        return kUsage;
    QStringList kinds;
    // --kinds is comma-separated, and each item is trimmed; without the option the list stays
    // empty.
    if (args.has(QStringLiteral("--kinds"))) {
        for (const QString& kind : args.value(QStringLiteral("--kinds")).split(QLatin1Char(',')))
            kinds << kind.trimmed();
    }
    Competition competition;
    if (!openCompetitionDir(competition, args.positional.at(0), dialogs))
        return kFailed;
    CliCourseContext command(competition, dialogs);
    CourseImportSummary summary;
    const bool imported = importRouteFile(command.context, args.positional.at(1), *route, kinds,
                                          args.has(QStringLiteral("--force")), &summary);
    if (imported)
        printLine(describeCourseImport(summary));
    else if (!resultsOnRoute(competition, *route).isEmpty() && !args.has(QStringLiteral("--force")))
        dialogs.error(QStringLiteral("Give --force to replace the route all the same."));
    // When the import failed, saveAndExit returns kFailed and writes nothing.
    return saveAndExit(competition, dialogs, imported);
}

int runImport(const Arguments& args)
{
    // The file name picks the import, and only the GPX, KML or KMZ path accepts --kinds and
    // --force.
    if (isRouteFileName(args.positional.at(1)))
        return runRouteImport(args);
    for (const char* option : {"--kinds", "--force"})
        if (args.has(QLatin1String(option))) {
            StderrDialogs().error(QStringLiteral("%1 goes with a GPX, KML or KMZ file.").arg(QLatin1String(option)));
            return kUsage;
        }
    CliDialogs dialogs;
    Competition competition;
    if (!openCompetitionDir(competition, args.positional.at(0), dialogs))
        return kFailed;
    if (args.has(QStringLiteral("--route"))) {
        const auto route = routeArgument(args.value(QStringLiteral("--route")), dialogs);
        if (!route)
            return kUsage;
        // The given route is written to the settings before the course context is built from the
        // competition.
        competition.settings.GCisEt = *route;
    }
    CliCourseContext command(competition, dialogs);
    CourseImportSummary summary;
    const bool imported = importCourseFile(command.context, args.positional.at(1), &summary);
    if (imported)
        printLine(describeCourseImport(summary));
    return saveAndExit(competition, dialogs, imported);
}

int runCompute(const Arguments& args)
{
    CliDialogs dialogs;
    Competition competition;
    const auto route = openForRoute(competition, args, dialogs);
    if (!route)
        return kFailed;
    competition.settings.GCisEt = *route;
    // The route's course is marked stale before it is computed.
    competition.markStale(Stale::Course, *route);
    // As the course window's close does: landing rows first.
    CliCourseContext command(competition, dialogs);
    command.state.GTrat = true;
    const bool computed = computeCurrentRoute(command.context);
    return saveAndExit(competition, dialogs, computed);
}

// Names may hold any character; what the terminal cannot show is escaped.
QString printable(const QString& text)
{
    QString out;
    // Characters that are not printable become a hex escape of at least two digits; a tab becomes
    // "\x09".
    for (QChar c : text)
        out += c.isPrint() ? QString(c) : QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    return out;
}

int runClear(const Arguments& args)
{
    // --force makes the dialogs answer yes to the questions clearClearRoute asks.
    CliDialogs dialogs(args.has(QStringLiteral("--force")));
    Competition competition;
    const auto route = openForRoute(competition, args, dialogs);
    if (!route)
        return kFailed;
    CliCourseContext command(competition, dialogs);
    const bool cleared = clearRoute(command.context, *route);
    // The --force hint appears only when the route carries stored results.
    if (!cleared && !resultsOnRoute(competition, *route).isEmpty())
        dialogs.error(QStringLiteral("Give --force to empty it all the same."));
    return saveAndExit(competition, dialogs, cleared);
}

int runList(const Arguments& args)
{
    // --clear hands over to runClear, which is the only place --force is accepted.
    if (args.has(QStringLiteral("--clear")))
        return runClear(args);
    if (args.has(QStringLiteral("--force"))) {
        StderrDialogs().error(QStringLiteral("--force goes with --clear."));
        return kUsage;
    }
    CliDialogs dialogs;
    Competition competition;
    // Listing only reads, so it opens beside a writer as a reader.
    const auto route = openForRoute(competition, args, dialogs, StoreAccessMode::Reader);
    if (!route)
        return kFailed;
    printLine(QStringLiteral("CisUs CisMi Misto Latit Long DelkaUs TUZ DelkaUsOK TUZ_OK"));
    // courseRowsOf yields row indices into competition.trat for that route.
    for (int row : competition.courseRowsOf(*route)) {
        const CourseRecord& r = competition.trat[row];
        // Space-separated columns in header order: an empty Misto prints as "-" so every row keeps
        // nine fields, coordinates get 6 decimals and lengths 2.
        const QString line = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                                 .arg(r.CisUs)
                                 .arg(r.CisMi)
                                 .arg(r.Misto.isEmpty() ? QStringLiteral("-") : printable(r.Misto))
                                 .arg(r.Latit, 0, 'f', 6)
                                 .arg(r.Long, 0, 'f', 6)
                                 .arg(r.DelkaUs, 0, 'f', 2)
                                 .arg(r.TUZ)
                                 .arg(r.DelkaUsOK, 0, 'f', 2)
                                 .arg(r.TUZ_OK);
        printLine(line);
    }
    return kDone;
}

} // namespace

// Exactly two positional arguments: the directory and the file.
RD_CLI_COMMAND(QStringLiteral("import-course"),
               QStringLiteral("import-course DIR FILE [--route ROUTE]   (FILE.txt: appends course text records; "
                              "FILE.gpx, FILE.kml or FILE.kmz with --route ROUTE [--kinds \"T/O,T/O,SP,TP,FP\"] [--force]: "
                              "its points replace the route's rows)"),
               CommandOptions{{QStringLiteral("--route"), QStringLiteral("--kinds")}, {QStringLiteral("--force")}, {}},
               2, 2, runImport);
RD_CLI_COMMAND(QStringLiteral("compute-route"), QStringLiteral("compute-route DIR ROUTE"), {}, 2, 2, runCompute);
RD_CLI_COMMAND(QStringLiteral("course"),
               QStringLiteral("course DIR ROUTE [--clear [--force]]   (--clear: empty the route, landing rows "
                              "included; --force: yes when stored results depend on it)"),
               CommandOptions{{}, {QStringLiteral("--clear"), QStringLiteral("--force")}, {}}, 2, 2, runList);

} // namespace rd::cli
