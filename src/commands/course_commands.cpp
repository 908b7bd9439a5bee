/*
 * Computes a route's course. It writes the course exchange file, the logger files and the KML/GPX
 * exports from the route's course rows, runs the external gateeval program to produce the leg
 * file, then reads the legs back and stores them. computeCurrentRoute drives this for the route in
 * GCisEt, guided by per-route flags in Settings: GZmVitr (wind to crews), GZmTr (course and legs)
 * and GZmTrPl (validity marks into crew details). Each step clears its flag, and GZmCasy is set
 * for the route after wind or legs change.
 */
#include "commands/course_commands.h"

#include "course/course_exports.h"
#include "course/course_import.h"
#include "course/landing_rows.h"
#include "course/route_check.h"
#include "course/route_names.h"
#include "data/competition_store.h"
#include "evaluation/course_file.h"
#include "evaluation/exchange_files.h"
#include "evaluation/leg_file.h"
#include "evaluation/logger_course_files.h"
#include "evaluation/process_runner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace rd {

namespace {

// Copies the course records in the order courseRowsOf gives them.
std::vector<CourseRecord> routeRows(const Competition& competition, int route)
{
    std::vector<CourseRecord> rows;
    for (int row : competition.courseRowsOf(route))
        rows.push_back(competition.trat[row]);
    return rows;
}

bool runEvaluator(CourseContext& context, int route, const QString& legPath)
{
    Competition& c = context.competition;
    // The evaluator's single argument separates its fields with commas, so a comma inside the
    // directory would split a path.
    if (c.dir.contains(QLatin1Char(','))) {
        context.dialogs.error(kCommaInPath);
        return false;
    }
    // A run that writes nothing must not leave an earlier run's legs to be read.
    if (QFileInfo::exists(legPath) && !QFile::remove(legPath)) {
        context.dialogs.error(QStringLiteral("The old file '%1' cannot be deleted.").arg(legFileName(route)));
        return false;
    }
    // The argument joins the directory and file name directly: "1,R," then the directory plus the
    // course file name, a comma, and the directory plus the leg file name.
    const QString argument = QStringLiteral("1,R,%1%2,%1%3").arg(c.dir, courseFileName(route), legFileName(route));
    BlockingWait blocking;
    // A wait supplied in the context is used when present. Otherwise a blocking wait that lives
    // only for this call is used.
    ProcessWait& wait = context.evaluator.wait ? *context.evaluator.wait : blocking;
    const ProcessOutcome outcome =
        runProcess(context.evaluator.path, {argument}, c.dir, context.evaluator.timeoutMs, wait);
    // Only a timeout counts as failure here. Any other outcome returns true, and the caller then
    // looks for the leg file, which was removed beforehand. A run that wrote nothing therefore
    // shows up as a missing file.
    if (outcome.status == ProcessOutcome::Status::TimedOut) {
        context.dialogs.error(QStringLiteral("The program gateeval did not end within %1 s; it was stopped and the %2 "
                                             "route was not calculated.")
                                  .arg(context.evaluator.timeoutMs / 1000)
                                  .arg(routeWord(route)));
        // Removes anything the stopped run may have written partway.
        QFile::remove(legPath);
        return false;
    }
    return true;
}

} // namespace

// path stays empty unless gateeval in the given directory is executable.
EvaluatorProgram EvaluatorProgram::besideProgram(const QString& programDir)
{
    EvaluatorProgram program;
    const QString path = QDir(programDir).absoluteFilePath(QStringLiteral("gateeval"));
    if (QFileInfo(path).isExecutable())
        program.path = path;
    return program;
}

// Uses the route's own subdirectory only when GCisEt is a valid route and that directory exists.
// Otherwise the competition directory is used.
QString courseFileDialogDirectory(const Competition& competition)
{
    const int route = competition.settings.GCisEt;
    const QString routeDir = QDir(competition.dir).filePath(routeWord(route));
    if (isRoute(route) && QFileInfo(routeDir).isDir())
        return routeDir;
    return competition.dir;
}

// An unreadable file, a parse error or a refusal from appendCourseRows each show an error and
// return false before the landing rows or the route are touched.
bool importCourseFile(CourseContext& context, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        context.dialogs.error(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    const ParsedCourse parsed = parseCourseFile(file.readAll());
    if (!parsed.ok()) {
        context.dialogs.error(kCourseFileRejected + QStringLiteral("\n\n") + parsed.error);
        return false;
    }
    const QString refusal = appendCourseRows(context.competition, parsed.rows);
    if (!refusal.isEmpty()) {
        context.dialogs.error(kCourseFileRejected + QStringLiteral("\n\n") + refusal);
        return false;
    }
    const int route = context.competition.settings.GCisEt;
    completeLandingRows(context.competition, route, context.dialogs);
    computeCurrentRoute(context);
    return true;
}

void computeCurrentRoute(CourseContext& context)
{
    Competition& c = context.competition;
    Settings& s = c.settings;
    const int route = s.GCisEt;
    if (!isRoute(route))
        return;
    // i is the zero-based index into the per-route arrays; route 1 uses index 0.
    const int i = route - 1;

    if (route == 1 && s.GZmVitr[0]) {
        propagateWind(c, 1, context.dialogs);
        s.GZmCasy[0] = true;
    }
    // Landing rows are completed only when state.GTrat is set. Legs are computed, and GZmCasy set,
    // only when the course files were written.
    if (s.GZmTr[i]) {
        if (context.state.GTrat)
            completeLandingRows(c, route, context.dialogs);
        if (writeRouteCourseFiles(context, route)) {
            computeRouteLegs(context, route);
            s.GZmCasy[i] = true;
        }
    }
    if (s.GZmTrPl[i])
        copyValidityMarks(c, route, context.dialogs);
    // Cleared even for an invalid route: it is not computed again until it changes.
    s.GZmTr[i] = false;
}

// The course table is saved before the check, so the files and the saved table agree. The check's
// result is kept in state.GZkTr. The function returns false only when the check fails or the
// exchange file cannot be written.
bool writeRouteCourseFiles(CourseContext& context, int route)
{
    Competition& c = context.competition;
    saveTable(c, TableId::Trat, context.dialogs);
    context.state.GZkTr = checkRoute(c, route, context.dialogs);
    if (!context.state.GZkTr)
        return false;

    const std::vector<CourseRecord> rows = routeRows(c, route);
    QString error;
    if (!writeExchangeLines(QDir(c.dir).filePath(courseFileName(route)), courseFileLines(c.settings, rows), &error)) {
        context.dialogs.error(QStringLiteral("%1: %2").arg(courseFileName(route), error));
        return false;
    }
    // The files for loggers and map programs are extras: without the route
    // directory they are reported and skipped, and the legs are still computed.
    if (!writeLoggerCourseFiles(c.dir, route, loggerCourseFiles(c.settings, rows), &error)) {
        context.dialogs.error(error);
        return true;
    }
    // && stops early, so GPX is exported only when the KML export succeeded. The combined result
    // is not used.
    exportCourseKml(c, route, context.dialogs) && exportCourseGpx(c, route, context.dialogs);
    return true;
}

void computeRouteLegs(CourseContext& context, int route)
{
    Competition& c = context.competition;
    // More than five course rows are needed. With five or fewer, a warning is shown and nothing is
    // read.
    if (c.courseRowsOf(route).size() <= 5) {
        context.dialogs.warning(QStringLiteral("Wrong data inputed to the %1 route.").arg(routeWord(route)));
        return;
    }
    const QString legPath = QDir(c.dir).filePath(legFileName(route));
    // Without an evaluator, the leg file already in the directory is read as it is.
    if (context.evaluator.present() && !runEvaluator(context, route, legPath))
        return;
    QStringList lines;
    if (!QFileInfo(legPath).isFile() || !readExchangeLines(legPath, &lines)) {
        context.dialogs.error(
            QStringLiteral("File '%1' does not exist or this file is wrong.").arg(legFileName(route)));
        return;
    }
    storeLegLines(c, route, lines, context.dialogs);
}

// Wind rows of the route are taken in the order of the wind table's default index. Each one is
// copied to every crew whose group for this route equals the wind's group. When two wind rows
// share a group, the later one in that order wins. The crew table is saved and GZmVitr for the
// route is cleared.
void propagateWind(Competition& competition, int route, UserDialogs& dialogs)
{
    const int i = route - 1;
    std::vector<int> windRows;
    for (int row = 0; row < competition.vitr.rowCount(); ++row)
        if (competition.vitr[row].CisEt == route)
            windRows.push_back(row);
    windRows = competition.vitr.sortedRows(indexes::windDefault(), windRows);
    for (int w : windRows) {
        const WindRecord& wind = competition.vitr[w];
        for (CrewRecord& crew : competition.jm.rows) {
            if (crew.SkupEt[i] != wind.Skp)
                continue;
            crew.SmerVEt[i] = wind.Smer;
            crew.SilaVEt[i] = wind.RychlKT;
            crew.CasNaVBTEt[i] = wind.CasNaVBT;
            crew.CasDoLNDEt[i] = competition.settings.GCasDoLND[i];
            crew.CasTaGEt[i] = wind.CasTaG;
        }
    }
    saveTable(competition, TableId::Jm, dialogs);
    competition.settings.GZmVitr[i] = false;
}

// Pairs by position: a crew's k-th detail row, in the default order, gets MerenyCP and Pl of the
// k-th course row. With 12 course rows and 10 detail rows for a crew, only those 10 are set, and
// extra rows on either side are left as they are.
void copyValidityMarks(Competition& competition, int route, UserDialogs& dialogs)
{
    const std::vector<int> course = competition.courseRowsOf(route);
    auto& details = competition.routeDetails(route);
    // Each crew has one detail row per course row, in the same order.
    std::map<qint32, std::vector<int>> rowsOfCrew;
    for (int row : details.sortedRows(indexes::routeDetailDefault()))
        rowsOfCrew[details[row].PorSt].push_back(row);
    for (const auto& [porSt, rows] : rowsOfCrew) {
        for (std::size_t k = 0; k < rows.size() && k < course.size(); ++k) {
            details[rows[k]].MerenyCP = competition.trat[course[k]].MerenyCP;
            details[rows[k]].Pl = competition.trat[course[k]].Pl;
        }
    }
    saveTable(competition, routeDetailTableId(route), dialogs);
    competition.settings.GZmTrPl[route - 1] = false;
}

} // namespace rd
