#pragma once

#include "data/competition.h"

#include <QString>

#include <vector>

namespace rd {

// The rules the course window applies as the cursor enters and leaves the
// columns of its coordinates grid. Edits go through the table's edit interface.

// Whether a route has an intermediate finish or start point (iFP, iSP).
bool hasIntermediatePoints(const Competition& competition, int route);

struct NamingOutcome {
    bool named = false;         // the name was set; the cursor moves on
    bool editWithSpace = false; // open the cell for editing with "TP " typed
};

// Entering "Place name": names the point from its place type.
NamingOutcome nameFromPlaceType(Competition& competition, int row, bool twoLandings, bool intermediatePoints);

// Leaving "Place type" / "Leg type": the refusal message, or an empty text.
QString placeTypeRefusal(int placeType, bool twoLandings);
QString legTypeRefusal(int legType);

// Entering "Latitude" before the leg number of a point past the SP is set.
QString latitudeEntryRefusal(const CourseRecord& row);

// Entering the maximum altitude: an empty or zero maximum becomes 99999.
// A new course row of a route, as the course window adds it: the route,
// no upper altitude limit, and the route's legs marked stale. The row is -1
// when a rule cancelled it (the map grid is open).
InsertResult insertCourseRow(Competition& competition, int route);

void altitudeEntryDefaults(Competition& competition, int row);

// Leaving "Longitude" on a T/O row: the rest of the row takes its defaults.
// Returns true when it applied (the cursor then skips the row's remaining columns).
bool takeOffRowDefaults(Competition& competition, int row);
// The same defaults on a row not stored yet.
void applyTakeOffDefaults(CourseRecord& row);
// Leaving "TP Altitude" on an FP or iFP row.
bool finishRowDefaults(Competition& competition, int row);

// "Empty (reset) route": every row of the route, landing rows included.
void emptyRoute(Competition& competition, int route);

// The printable altitudes of the course print: blank where they mean nothing.
void fillPrintableAltitudes(Competition& competition, int route);

inline const QString kEvaluatorMissing =
    QStringLiteral("The file gateeval missing.\n\nThe route cannot be calculated.");

} // namespace rd
