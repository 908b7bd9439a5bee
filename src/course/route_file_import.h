#pragma once

#include "data/records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace rd {

// The most points a route file may give: a route holds no more rows.
constexpr int kMaxRouteFilePoints = 37;

// One named point of a GPX or KML file, in file order.
struct RouteFilePoint {
    QString name;
    double latitude = 0;
    double longitude = 0;
};

struct RouteFilePoints {
    std::vector<RouteFilePoint> points;
    QString error; // without the file name
};

// Reads the points of a GPX 1.0/1.1 file (route points, else waypoints, else
// track points) or a KML file (point placemarks, else the points of its line
// strings). A document type declaration is refused: its entities could make
// a small file expand without bound.
RouteFilePoints readRouteFilePoints(const QByteArray& bytes);

// The points of a route file by its name: a KMZ is unpacked to its KML
// first, any other file is read as GPX or KML.
RouteFilePoints readRouteFile(const QString& fileName, const QByteArray& bytes);

// The place kind (kTakeOff … kLandingPoint) a point name or kinds entry
// states ("T/O", "TO", "SP", "TP 3", "FP", "iSP", "iFP", "LND"); 0 when none.
int routePointKind(const QString& text);

// The course row of a file's point: its name as the system code page holds
// it (five characters), its position to six decimals, the text format's
// defaults for the rest (no altitude limits, straight leg, timed, valid).
// The leg number is left to the caller.
CourseRecord routeFileRow(const RouteFilePoint& point, int route, int kind);

// The note on the landing points a file gave: the program makes its own.
QString landingPointsNote(const QString& fileName, int landings);

struct RouteFileRows {
    std::vector<CourseRecord> rows; // empty when refused
    QStringList notes;              // what was left out, for the organiser
    QString error;                  // names the file
    bool ok() const { return error.isEmpty(); }
};

// Turns the points of a route file into course rows of `route` numbered as
// the course text format numbers them. The kinds come from `kinds` (one per
// point of the file) when given, else from the point names. Landing points
// are dropped with a note: the program makes the landing rows. A KMZ is
// told by its file name.
RouteFileRows routeRowsFromFile(const QString& fileName, const QByteArray& bytes, int route,
                                const QStringList& kinds = {});

} // namespace rd
