#pragma once

#include "course/route_file_import.h"
#include "data/records.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace rd {

// The rows a GPX or KML file gives before they are stored, for the organiser
// to complete: kinds the names do not state, time checks, altitude limits,
// arcs, gate azimuths and a missing second T/O.
struct RoutePreview {
    std::vector<CourseRecord> rows; // route order, legs numbered
    QStringList notes;              // what was left out
    QString error;                  // names the file; nothing to preview
    bool ok() const { return error.isEmpty(); }
};

// Rows of `route` from the points of a file, kinds preset from the names
// (0 where a name states none), landing points left out with a note.
RoutePreview routePreviewFromPoints(const QString& fileName, const std::vector<RouteFilePoint>& points, int route);
RoutePreview routePreviewFromFile(const QString& fileName, const QByteArray& bytes, int route);

// The place kinds a preview row may take, in the order the preview lists them.
struct PreviewKind {
    int kind;
    QString label;
};
const std::vector<PreviewKind>& previewKinds();

// Leg numbers as the course text format gives them: 0 for T/O and SP, then
// one more for every point after.
void numberPreviewLegs(std::vector<CourseRecord>& rows);

// Why the rows cannot be stored, naming the row; empty when they can.
QString previewRowsFailure(const std::vector<CourseRecord>& rows);

// Great-circle length (NM) and initial track (degrees, 0–360) of the leg
// from the row before; the first row has none.
struct PreviewLeg {
    bool shown = false;
    double nm = 0;
    double trackDeg = 0;
};
std::vector<PreviewLeg> previewLegs(const std::vector<CourseRecord>& rows);

// The distance the second T/O is placed from the first along the runway.
constexpr double kSecondTakeOffNm = 0.1;

// When the rows hold a single T/O: adds the second right after it, placed
// along the runway heading (degrees true) with the T/O defaults. The
// refusal, or an empty text.
QString addSecondTakeOff(std::vector<CourseRecord>& rows, double runwayHeadingDeg);

int takeOffCount(const std::vector<CourseRecord>& rows);

} // namespace rd
