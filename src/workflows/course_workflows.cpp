/*
 * Runs the course commands on a Competition: reading a course file or a GPX/KML route file,
 * emptying a route, and bringing the current route up to date. Imports and emptying change the
 * course inside a BulkEdit. When stored results depend on the course, the user is asked through
 * UserDialogs and a backup is made before rows are dropped. A successful import then calls
 * computeCurrentRoute, which, for a route marked Stale::Course, writes the course files, computes
 * the legs through the evaluator and marks the timetable stale. CourseState::GZkTr carries the
 * result of the last route check between these calls.
 */
#include "workflows/course_workflows.h"

#include "common/atomic_file.h"

#include "course/course_exports.h"
#include "course/course_import.h"
#include "course/landing_rows.h"
#include "course/course_editing.h"
#include "course/route_check.h"
#include "course/route_file_import.h"
#include "crews/stored_results.h"
#include "crews/wind_propagation.h"
#include "data/backups.h"
#include "data/bulk_edit.h"
#include "data/competition_store.h"
#include "data/routes.h"
#include "evaluation/course_file.h"
#include "evaluation/exchange_files.h"
#include "evaluation/leg_file.h"
#include "evaluation/logger_course_files.h"
#include "scoring/validity_marks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>

namespace rd {

namespace {

// Copies of the route's trat records, in the order courseRowsOf gives them; used to build the
// exchange and logger files.
std::vector<CourseRecord> routeRows(const Competition& competition, int route)
{
    std::vector<CourseRecord> rows;
    for (int row : competition.courseRowsOf(route))
        rows.push_back(competition.trat[row]);
    return rows;
}

} // namespace

// GCisEt picks the route; an invalid route or a missing subdirectory falls back to the competition
// directory.
QString courseFileDialogDirectory(const Competition& competition)
{
    const int route = competition.settings.GCisEt;
    const QString routeDir = QDir(competition.dir).filePath(routeWord(route));
    if (isRoute(route) && QFileInfo(routeDir).isDir())
        return routeDir;
    return competition.dir;
}

namespace {

// Counts only rows whose CisMi equals kLandingPoint; importCourseFile compares this count before
// and after storing.
int landingRowsOf(const Competition& competition, int route)
{
    int count = 0;
    for (int row : competition.courseRowsOf(route))
        if (competition.trat[row].CisMi == kLandingPoint)
            ++count;
    return count;
}

} // namespace

QStringList resultsOnRoute(const Competition& competition, int route)
{
    QStringList lines;
    std::vector<int> crews;
    // Crews are taken from both the crew table and the detail table of the route, then sorted and
    // deduplicated, so a crew present in both is listed once.
    for (const RouteCrewRecord& r : competition.routeCrews(route).rows())
        crews.push_back(r.PorSt);
    for (const RouteDetailRecord& r : competition.routeDetails(route).rows())
        crews.push_back(r.PorSt);
    std::sort(crews.begin(), crews.end());
    crews.erase(std::unique(crews.begin(), crews.end()), crews.end());
    for (int porSt : crews) {
        const QStringList stored = storedResultsOf(competition, route, porSt);
        // A crew with no stored results adds no line, so an empty list means nothing depends on
        // the course.
        if (!stored.isEmpty())
            lines << QStringLiteral("%1: %2").arg(crewRowLabel(competition, route, porSt),
                                                  stored.join(QStringLiteral(", ")));
    }
    return lines;
}

bool clearRoute(CourseContext& context, int route)
{
    Competition& c = context.competition;
    // An invalid route is refused without a message; a route that is already empty counts as
    // emptied and nothing is asked or backed up.
    if (!isRoute(route))
        return false;
    if (c.courseRowsOf(route).empty())
        return true;
    const QStringList stake = resultsOnRoute(c, route);
    if (!stake.isEmpty()
        && !context.dialogs.question(QStringLiteral("These results of the %1 route were worked out over its course "
                                                    "and no longer match it once it is emptied:\n%2\nEmpty it?")
                                         .arg(routeWord(route), stake.join(QLatin1Char('\n'))))) {
        context.dialogs.warning(QStringLiteral("The %1 route was not emptied.").arg(routeWord(route)));
        return false;
    }
    // The backup comes before any row is dropped; if it fails, the route is left untouched.
    if (!backupBeforeDropping(c, QStringLiteral("emptying the route"), context.dialogs, route))
        return false;
    BulkEdit bulk(c, context.dialogs);
    emptyRoute(c, route);
    c.markStale(Stale::Course, route);
    // The outcome is that of the commit, so a failed commit reports false even though the rows
    // were dropped in memory.
    return bulk.commit();
}

bool importCourseFile(CourseContext& context, const QString& path, CourseImportSummary* summary)
{
    QByteArray bytes;
    QString error;
    if (!readRegularFile(path, &bytes, &error)) {
        context.dialogs.error(error);
        return false;
    }
    const ParsedCourse parsed = parseCourseFile(bytes);
    if (!parsed.ok()) {
        context.dialogs.error(kCourseFileRejected + QStringLiteral("\n\n") + parsed.error);
        return false;
    }
    std::map<int, CourseImportSummary::Route> routes;
    for (const CourseRecord& row : parsed.rows) {
        CourseImportSummary::Route& counts = routes[row.CisEt];
        counts.route = row.CisEt;
        ++counts.rows;
        // Set to minus the landing rows the route had before storing; after storing, the new count
        // is added back. Example: 3 landing rows before and 5 after give -3 + 5 = 2 added; the
        // result is clamped at 0.
        counts.landingRows = -landingRowsOf(context.competition, row.CisEt);
    }
    // The rows appear whole or not at all, in memory and on disk, and every
    // route they touch passes its check.
    const QString refusal = storeCourseRows(context.competition, parsed.rows, context.dialogs);
    if (!refusal.isEmpty()) {
        context.dialogs.error(kCourseFileRejected + QStringLiteral("\n\n") + refusal);
        return false;
    }
    // The summary is filled only after the rows were stored, so a rejected file leaves it as the
    // caller passed it.
    if (summary) {
        summary->fileName = QFileInfo(path).fileName();
        summary->currentRoute = context.competition.settings.GCisEt;
        summary->routes.clear();
        for (auto& [route, counts] : routes) {
            counts.landingRows = std::max(0, counts.landingRows + landingRowsOf(context.competition, route));
            summary->routes.push_back(counts);
        }
    }
    // The computation's result does not affect the import's: a stored course returns true even if
    // its check fails here.
    computeCurrentRoute(context);
    return true;
}

bool isRouteFileName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is lowered first, so "Route.KMZ" is accepted as well.
    return suffix == u"gpx" || suffix == u"kml" || suffix == u"kmz";
}

bool importRouteRows(CourseContext& context, int route, const std::vector<CourseRecord>& rows, bool force,
                     CourseImportSummary* summary)
{
    Competition& c = context.competition;
    if (!isRoute(route)) {
        context.dialogs.error(QStringLiteral("No route is chosen for the points."));
        return false;
    }
    // Asking and the backup apply only when the route already has rows; an empty route is filled
    // directly.
    const bool replacing = !c.courseRowsOf(route).empty();
    if (replacing) {
        const QStringList stake = resultsOnRoute(c, route);
        // `force` skips only the question; the backup is still made.
        if (!stake.isEmpty() && !force
            && !context.dialogs.question(QStringLiteral("These results of the %1 route were worked out over its course "
                                                        "and no longer match it once its rows are replaced:\n%2\n"
                                                        "Replace them?")
                                             .arg(routeWord(route), stake.join(QLatin1Char('\n'))))) {
            context.dialogs.warning(QStringLiteral("The %1 route was left as it was.").arg(routeWord(route)));
            return false;
        }
        if (!backupBeforeDropping(c, QStringLiteral("replacing the route"), context.dialogs, route))
            return false;
    }
    std::vector<CourseRecord> routeRows = rows;
    // Every row is stamped with the target route, whatever CisEt the caller's rows carried.
    for (CourseRecord& row : routeRows)
        row.CisEt = qint16(route);
    {
        // Emptying and storing are one edit: rows that fail give the old route back.
        BulkEdit bulk(c, context.dialogs);
        emptyRoute(c, route);
        c.markStale(Stale::Course, route);
        const QString refusal = storeCourseRows(c, routeRows, context.dialogs);
        if (!refusal.isEmpty()) {
            context.dialogs.error(kCourseFileRejected + QStringLiteral("\n\n") + refusal);
            // Returning here leaves the BulkEdit without a commit.
            return false;
        }
        if (!bulk.commit())
            return false;
    }
    if (summary) {
        summary->currentRoute = c.settings.GCisEt;
        // Counted after storing on an emptied route, so landingRows is the route's whole landing
        // count, not a difference.
        summary->routes = {{route, int(routeRows.size()), landingRowsOf(c, route)}};
    }
    computeCurrentRoute(context);
    return true;
}

bool importRouteFile(CourseContext& context, const QString& path, int route, const QStringList& kinds, bool force,
                     CourseImportSummary* summary)
{
    // The route is checked before the file is read, so this error can name the file.
    if (!isRoute(route)) {
        context.dialogs.error(QStringLiteral("No route is chosen for the points of %1.").arg(QFileInfo(path).fileName()));
        return false;
    }
    QByteArray bytes;
    QString error;
    if (!readRegularFile(path, &bytes, &error)) {
        context.dialogs.error(error);
        return false;
    }
    const QString fileName = QFileInfo(path).fileName();
    const RouteFileRows read = routeRowsFromFile(fileName, bytes, route, kinds);
    if (!read.ok()) {
        context.dialogs.error(kCourseFileRejected + QStringLiteral("\n\n") + read.error);
        return false;
    }
    if (!importRouteRows(context, route, read.rows, force, summary))
        return false;
    // Notes about dropped points are shown only after the rows were stored; a refused import shows
    // none of them.
    for (const QString& note : read.notes)
        context.dialogs.information(note);
    if (summary)
        summary->fileName = fileName;
    return true;
}

RoutePreview readRoutePreview(const QString& path, int route)
{
    QByteArray bytes;
    QString error;
    // On a read failure the preview carries only the error; otherwise the file name and bytes go
    // to routePreviewFromFile.
    if (!readRegularFile(path, &bytes, &error)) {
        RoutePreview out;
        out.error = error;
        return out;
    }
    return routePreviewFromFile(QFileInfo(path).fileName(), bytes, route);
}

QString describeCourseImport(const CourseImportSummary& summary)
{
    QStringList lines{QStringLiteral("Course read from %1:").arg(summary.fileName)};
    for (const CourseImportSummary::Route& r : summary.routes) {
        // One row gives "row", any other count "rows"; the landing part is added only when rows
        // were added, and the marker only when the route differs from currentRoute.
        QString line = QStringLiteral("%1 route: %2 %3").arg(routeWord(r.route)).arg(r.rows).arg(
            r.rows == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
        if (r.landingRows > 0)
            line += QStringLiteral(", %1 landing rows added").arg(r.landingRows);
        if (r.route != summary.currentRoute)
            line += QStringLiteral(" (not the current route)");
        lines << line;
    }
    return lines.join(u'\n');
}

bool computeCurrentRoute(CourseContext& context)
{
    Competition& c = context.competition;
    Settings& s = c.settings;
    const int route = s.GCisEt;
    if (!isRoute(route))
        return false;
    const int i = route - 1;
    bool legsStored = true;

    // Wind is propagated into the crews only for route 1 when it is stale, and its timetable is
    // then marked stale.
    if (route == 1 && c.isStale(Stale::Wind, 1)) {
        VitrDoJm(c, 1, context.dialogs);
        c.markStale(Stale::Timetable, 1);
    }
    if (c.isStale(Stale::Course, i + 1)) {
        // Landing rows are completed only when the course window was last on its coordinates page.
        if (context.state.GTrat)
            completeLandingRows(c, route, context.dialogs);
        // Legs are computed only when the course files were written; if writing fails, legsStored
        // stays true and the course mark is still cleared below.
        if (writeRouteCourseFiles(context, route)) {
            legsStored = computeRouteLegs(context, route);
            c.markStale(Stale::Timetable, i + 1);
        }
    }
    // Validity marks are placed whenever they are stale, whether or not the course was recomputed.
    if (c.isStale(Stale::CourseMarks, i + 1))
        DosadPl(c, route, context.dialogs);
    // Cleared even for an invalid route: it is not computed again until it
    // changes. Legs that could not be stored are computed again by whatever
    // needs them next, rather than read as they are.
    if (legsStored)
        c.clearStale(Stale::Course, i + 1);
    saveChanges(c, context.dialogs);
    // GZkTr may come from an earlier call when the course was not stale this time.
    return context.state.GZkTr && legsStored;
}

bool writeRouteCourseFiles(CourseContext& context, int route)
{
    Competition& c = context.competition;
    // The trat table is saved before the check, so the files below are built from saved rows.
    saveTable(c, TableId::Trat, context.dialogs);
    // The check's result is kept in the shared state, where computeCurrentRoute reads it.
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
    // GPX is exported only if the KML export succeeded; neither result changes the return value.
    exportCourseKml(c, route, context.dialogs) && exportCourseGpx(c, route, context.dialogs);
    return true;
}

bool computeRouteLegs(CourseContext& context, int route)
{
    Competition& c = context.competition;
    // A route with five rows or fewer is refused before the evaluator runs.
    if (c.courseRowsOf(route).size() <= 5) {
        context.dialogs.warning(QStringLiteral("Wrong data inputed to the %1 route.").arg(routeWord(route)));
        return false;
    }
    const QString legPath = QDir(c.dir).filePath(legFileName(route));
    const EvaluatorRun run{EvaluatorRun::Mode::Legs, route, c.dir, c.dir, {}};
    // Without an evaluator program, an existing leg file is read as it is.
    if (context.evaluator.present() && !runEvaluator(context.evaluator, run, context.dialogs))
        return false;
    QStringList lines;
    // The leg file must exist and be readable as exchange lines; otherwise the legs are not
    // stored.
    if (!QFileInfo(legPath).isFile() || !readExchangeLines(legPath, &lines)) {
        context.dialogs.error(
            QStringLiteral("File '%1' does not exist or this file is wrong.").arg(legFileName(route)));
        return false;
    }
    return storeLegLines(c, route, lines, context.dialogs);
}

} // namespace rd
