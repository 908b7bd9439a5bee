#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"
#include "map/flight_map_painter.h"

#include <QSize>
#include <QString>

#include <vector>

namespace rd {

// The map of a route written as a picture: the course and the tracks of
// the crews asked for (all evaluated crews when none), fitted to both, over
// the competition's base map when it has one.
struct MapExportRequest {
    int route = 0;
    std::vector<int> startNumbers;
    QSize size{1600, 1200};
    QString pngPath, pdfPath;
};

enum class MapExportOutcome { Written, WrittenWithWarnings, Refused };

// Refuses (after a message, writing nothing) an output that would replace a
// file of the competition, a size outside 64..10000 pixels, a starting
// number the route does not hold; a crew without a logger file is named in
// a warning and the map is written without its track.
MapExportOutcome exportFlightMap(const Competition& competition, const MapExportRequest& request,
                                 UserDialogs& dialogs);

// The warnings of a scene: crews without a track and why, tracks far from
// the course.
QStringList sceneWarnings(const map::FlightScene& scene);

} // namespace rd
