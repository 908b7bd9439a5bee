#pragma once

#include "common/user_dialogs.h"
#include "course/route_preview.h"
#include "data/competition.h"
#include "evaluation/evaluator_runner.h"

#include <QString>
#include <QStringList>

namespace rd {

// State of the course commands kept between them.
struct CourseState {
    bool GTrat = false; // the course window was last opened on its coordinates page
    bool GZkTr = true;  // the last route check passed
};

struct CourseContext {
    Competition& competition;
    UserDialogs& dialogs;
    EvaluatorProgram evaluator;
    CourseState& state;
};

// What a course import appended, route by route.
struct CourseImportSummary {
    struct Route {
        int route = 0;
        int rows = 0;        // rows the file held for it
        int landingRows = 0; // landing rows the program added after its FP
    };
    QString fileName;
    int currentRoute = 0;
    std::vector<Route> routes; // in route order
};

// "Read &Course from File" once the file is chosen: checks the whole file,
// appends its rows, completes the landing rows of every route it held and
// computes the current route. Returns false when the file was rejected or
// unreadable; the course is then unchanged. `summary` gets what was appended.
bool importCourseFile(CourseContext& context, const QString& path, CourseImportSummary* summary = nullptr);

// A GPX or KML route file: its points replace every row of `route` (landing
// rows are made again). When stored results depend on the route the user is
// asked first, unless `force`. Whole or nothing: a file that fails, or rows
// that fail the route check, leave the route as it was. `summary` gets what
// was stored; the notes on dropped points are shown as information.
bool importRouteFile(CourseContext& context, const QString& path, int route, const QStringList& kinds, bool force,
                     CourseImportSummary* summary = nullptr);

// The rows of a route, as the organiser completed them from a route file:
// they replace every row of `route` as importRouteFile's do (asking first
// when stored results depend on the route, unless `force`), whole or nothing.
bool importRouteRows(CourseContext& context, int route, const std::vector<CourseRecord>& rows, bool force,
                     CourseImportSummary* summary = nullptr);

// A GPX or KML file read for the preview; the error names the file.
RoutePreview readRoutePreview(const QString& path, int route);

// True for the file names importRouteFile reads (.gpx, .kml, .kmz).
bool isRouteFileName(const QString& path);

// The summary as the organiser reads it, one line per route.
QString describeCourseImport(const CourseImportSummary& summary);

// Crews of a route whose stored results were reached over its course:
// "3 (Name): passage times and findings" per crew row.
QStringList resultsOnRoute(const Competition& competition, int route);

// "Empty (reset) route": drops every row of the route, landing rows
// included. When stored results depend on the course the user is asked
// first (the command line's --force answers yes); a backup is made before
// anything goes. False when refused or declined: nothing changed then.
bool clearRoute(CourseContext& context, int route);

// Where the file dialog of the import opens: the current route's directory
// when it exists, else the competition directory.
QString courseFileDialogDirectory(const Competition& competition);

// Vypocti: brings the current route up to date after course, validity or
// wind changes. False after a message: the route failed its check or its
// legs could not be stored (the route then stays marked as changed).
bool computeCurrentRoute(CourseContext& context);

// GPS_OUT: checks the route and writes its course file for the evaluator,
// then the course files for the loggers, the waypoint file and the KML and
// GPX of the course. False when the course file was not written.
bool writeRouteCourseFiles(CourseContext& context, int route);

// VypTrat: runs the evaluator's route mode and stores the legs it computed.
// False after a message when they could not be stored.
bool computeRouteLegs(CourseContext& context, int route);

} // namespace rd
