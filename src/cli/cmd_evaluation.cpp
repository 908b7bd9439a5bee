// Evaluation commands: the logger download of a route with its results
// stored and printed, and the flown-track KML of logger files.
#include "cli/cli_command.h"

#include "common/day_time.h"
#include "data/routes.h"
#include "evaluation/download_summary.h"
#include "evaluation/logger_files.h"
#include "evaluation/run_files.h"
#include "evaluation/track_exports.h"
#include "workflows/evaluation_workflows.h"
#include "workflows/penalty_print_workflows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <set>

namespace rd::cli {

namespace {

// Names the GPX file that takes the place of logger files; runEvaluate refuses it together with
// positional FILE arguments, and loggerChoice returns as soon as it sees it.
const QString kGpx = QStringLiteral("--gpx");
// Output path for the debriefing forms; runEvaluate checks it with outputsAllowed before any file
// is read, but writes it only after a successful download.
const QString kDebriefingPdf = QStringLiteral("--debriefing-pdf");

// Each crew that a result line reached: its track error, then per point
// the passage time and the counts of findings.
void printResults(const Competition& competition, int route, const EvaluationOutput& output)
{
    // Starting numbers that have at least one result line; the set keeps each crew once however
    // many lines name it.
    std::set<int> crews;
    for (const ResultLine& line : output.results)
        crews.insert(line.crew);
    // The header names the printed fields in the order the lines below print them: first the crew
    // line, then one indented line per point.
    printLine(QStringLiteral("Crew PorSt Jmeno: TrEr CisUsTrEr / CisUs CisMi Mi CasA VyskaMin VyskaMax Kr"));
    const auto& crewRows = competition.routeCrews(route);
    const auto& details = competition.routeDetails(route);
    // Crews are printed in the route table's row order, not in the order of the result lines.
    for (int row = 0; row < crewRows.rowCount(); ++row) {
        const RouteCrewRecord& crew = crewRows[row];
        // A crew is skipped when its PVR is zero or less, even if a result line names it, and also
        // when no result line names it.
        if (crew.PVR <= 0 || !crews.count(crew.PorSt))
            continue;
        printLine(QStringLiteral("Crew %1 %2: %3 %4")
                      .arg(crew.PorSt)
                      .arg(crew.Jmeno.isEmpty() ? QStringLiteral("-") : crew.Jmeno)
                      .arg(crew.TrEr ? QStringLiteral("yes") : QStringLiteral("no"))
                      .arg(crew.CisUsTrEr));
        // detailRowsOf gives indices into the route's detail table for this crew; empty Mi and
        // empty CasA print as "-".
        for (int d : competition.detailRowsOf(route, crew.PorSt)) {
            const RouteDetailRecord& point = details[d];
            printLine(QStringLiteral("  %1 %2 %3 %4 %5 %6 %7")
                          .arg(point.CisUs)
                          .arg(point.CisMi)
                          .arg(point.Mi.isEmpty() ? QStringLiteral("-") : point.Mi)
                          .arg(isEmptyTime(point.CasA) ? QStringLiteral("-") : formatHms(point.CasA))
                          .arg(point.VyskaMin)
                          .arg(point.VyskaMax)
                          .arg(point.Kr));
        }
    }
}

// Each file, the crew it goes to and what its header says; "!" marks a
// header naming another crew, or a crew claimed twice.
bool printLoggerMatches(std::vector<LoggerMatch>& matches)
{
    // matchLines formats one line per match, including the "!" marks.
    printLine(QStringLiteral("Logger file -> crew | header | note"));
    for (const QString& line : matchLines(matches))
        printLine(line);
    // Returning true accepts the matches exactly as printed.
    return true;
}

// FILE... or --gpx FILE, or every logger file of the route's directory.
std::optional<LoggerChoice> loggerChoice(const Arguments& args, const Competition& competition, int route,
                                         UserDialogs& dialogs)
{
    LoggerChoice choice;
    // The list the window shows; no one here leaves a file out, so files
    // sharing a crew are refused after it.
    choice.confirmMatches = printLoggerMatches;
    // Positions 0 and 1 are DIR and ROUTE; anything after them is a logger file.
    const QStringList files = args.positional.mid(2);
    // --gpx wins outright; the files and the route directory are never looked at.
    if (args.has(kGpx)) {
        choice.kind = LoggerChoice::Kind::Gpx;
        // The path is made absolute against the current directory.
        choice.gpxFile = QFileInfo(args.value(kGpx)).absoluteFilePath();
        return choice;
    }
    choice.loggerFiles = files;
    if (choice.loggerFiles.isEmpty()) {
        // With no files given, the logger files are searched in the route's own subdirectory of
        // the competition directory, named by routeWord.
        const QString routeDir = QDir(competition.dir).filePath(routeWord(route));
        choice.loggerFiles = loggerFilesIn(routeDir);
        // Only a directory that exists but holds no logger files is an error here; a missing
        // directory still returns a choice with an empty file list, and downloadLoggerFiles deals
        // with that.
        if (choice.loggerFiles.isEmpty() && QFileInfo(routeDir).isDir()) {
            dialogs.error(
                QStringLiteral("The directory %1 holds no logger files (*.gac, *.igc).").arg(routeWord(route)));
            return std::nullopt;
        }
    }
    return choice;
}

// Argument checks come first, then the competition is opened and the outputs checked, then the
// files are chosen, the download run, results printed, and the optional debriefing PDF written;
// saveAndExit decides the exit code.
int runEvaluate(const Arguments& args)
{
    // More than two positional arguments means at least one FILE was given, so "evaluate DIR 1
    // a.igc --gpx t.gpx" (three positional) stops here with kUsage before anything is opened.
    if (args.has(kGpx) && args.positional.size() > 2) {
        std::fputs("evaluate: give logger files or --gpx FILE, not both.\n", stderr);
        return kUsage;
    }
    CliDialogs dialogs;
    Competition competition;
    const auto route = openForRoute(competition, args, dialogs);
    // Checking the --debriefing-pdf path before the download keeps an unwritable output from
    // failing only after the work is done.
    if (!route || !outputsAllowed(competition, args, {kDebriefingPdf}, dialogs))
        return kFailed;
    const std::optional<LoggerChoice> choice = loggerChoice(args, competition, *route, dialogs);
    if (!choice)
        return kFailed;

    NoProgress progress;
    CourseState course;
    // The evaluation programs are looked up through the directory of the running executable.
    EvaluationContext context{competition, dialogs, progress,
                              EvaluationPrograms::besideProgram(QCoreApplication::applicationDirPath(), nullptr),
                              course};
    EvaluationOutput output;
    // output can hold results even when the download fails, so printing below depends on results
    // being present, not on success.
    bool succeeded = downloadLoggerFiles(context, *route, *choice, &output);
    if (!output.results.empty()) {
        printResults(competition, *route, output);
        printLine(describeDownload(summarizeDownload(competition, *route, output)));
    }
    // Debriefing forms are made only after a successful download; a failure here turns the whole
    // run into a failure.
    if (succeeded && args.has(kDebriefingPdf)) {
        // The forms of every crew that flies, as the window opens them after a good run.
        CliCourseContext command(competition, dialogs);
        const auto forms = debriefingForms(command.context, *route, flyingStartingNumbers(competition, *route),
                                           progress, std::nullopt, crewFlightMaps(competition, *route));
        // Both the forms and the PDF writing must succeed: forms that are not produced, or any
        // result of writeReportPdf other than kDone, set succeeded to false.
        succeeded = forms && writeReportPdf(*forms, args.value(kDebriefingPdf), dialogs) == kDone;
    }
    // Saving and the exit code both come from saveAndExit, which is given the outcome of the
    // download and the PDF.
    return saveAndExit(competition, dialogs, succeeded);
}

// Writes a KML of the flown tracks from the files given, or else from the files last evaluated for
// the route.
int runKmlTracks(const Arguments& args)
{
    CliDialogs dialogs;
    Competition competition;
    const auto route = openForRoute(competition, args, dialogs);
    if (!route)
        return kFailed;
    QStringList files;
    // Files after DIR and ROUTE are made absolute before export.
    for (const QString& file : args.positional.mid(2))
        files << QFileInfo(file).absoluteFilePath();
    if (files.isEmpty())
        files = lastEvaluatedFiles(competition.dir, *route);
    if (files.isEmpty()) {
        dialogs.error(QStringLiteral("No logger files were given, and the %1 route has no evaluated ones.")
                          .arg(routeWord(*route)));
        return kFailed;
    }
    NoProgress progress;
    const bool written = exportFlownTracks(
        files, {.line = true, .times = true, .hoursToLocal = competition.settings.GDifCas}, progress, dialogs);
    // Any problem reported through the dialogs makes the run fail, even when the export says it
    // wrote the file.
    return written && dialogs.problems == 0 ? kDone : kFailed;
}

} // namespace

// --gpx and --debriefing-pdf take a value; 2 and 10000 bound the positional arguments, that is DIR
// and ROUTE plus up to 9998 logger files.
RD_CLI_COMMAND(QStringLiteral("evaluate"),
               QStringLiteral("evaluate DIR ROUTE [FILE... | --gpx FILE] [--debriefing-pdf FILE]"),
               CommandOptions{{kGpx, kDebriefingPdf}, {}, {}}, 2, 10000, runEvaluate);
// No options are registered; positional arguments are DIR, ROUTE and any logger files.
RD_CLI_COMMAND(QStringLiteral("kml-tracks"), QStringLiteral("kml-tracks DIR ROUTE [FILE...]"), {}, 2, 10000,
               runKmlTracks);

} // namespace rd::cli
