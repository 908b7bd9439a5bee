#pragma once

#include "map/flight_scene.h"
#include "map/web_mercator.h"

#include <QImage>
#include <QPointF>

#include <optional>

class QPainter;

namespace rd::map {

class BaseMap;

struct MapOptions {
    // One entry per crew of the scene; crews past its end (or all, when
    // empty) are shown.
    std::vector<bool> visible;
    int highlightCrew = -1; // drawn last and wider
    // Fixes of `focusCrew` from focusSecond - focusSpan to + focusSpan
    // (logger clock) drawn as numbered dots.
    int focusCrew = -1;
    int focusSecond = -1;
    int focusSpan = 15;
    bool labels = true; // point names and passage labels
    bool passages = true;

    bool shows(int crew) const { return crew >= int(visible.size()) || visible[std::size_t(crew)]; }
};

// The course, the visible tracks with their findings, the passage marks
// and the focus over whatever the painter holds.
void paintFlightMap(QPainter& painter, const FlightScene& scene, const Viewport& view, const MapOptions& options);

// The fixes of the focus, in time order: the numbers drawn are 1 + their
// place in this list.
std::vector<int> focusFixes(const FlightScene& scene, const MapOptions& options);

// The track zoom level the drawing simplifies for at a viewport's zoom.
int trackLevelOf(const Viewport& view);

// A fix under the pointer, told as the lists tell it.
struct FixHit {
    int crew = -1;
    int fix = -1;
    QString time;         // local, "10:15:02"
    double altitudeFeet = 0;
    double altitudeMetres = 0;
    double groundSpeedKnots = 0;
    double pixelDistance = 0;
};
// The nearest fix of a shown crew within `maxPixels` of `pixel`.
std::optional<FixHit> nearestFix(const FlightScene& scene, const Viewport& view, QPointF pixel, double maxPixels,
                                 const MapOptions& options = {});

// Great-circle distance between two points of the map.
struct MapDistance {
    double metres = 0;
    double miles = 0;
};
MapDistance mapDistance(const GeoPoint& a, const GeoPoint& b);

// The viewport of `size` that shows the course ("fit route") or the course
// with the shown tracks.
Viewport fitRoute(const FlightScene& scene, QSizeF size);
Viewport fitShown(const FlightScene& scene, QSizeF size, const MapOptions& options = {});
// The viewport of `size` around the focus fixes (a review item), at most
// at zoom 16; fitRoute when there is no focus.
Viewport fitFocus(const FlightScene& scene, QSizeF size, const MapOptions& options);

// Base layer, scene and furniture: the picture the window, the forms and
// the command line show.
void paintComposedMap(QPainter& painter, const FlightScene& scene, const BaseMap* baseMap, const Viewport& view,
                      const MapOptions& options);
QImage renderMapImage(const FlightScene& scene, const BaseMap* baseMap, const Viewport& view,
                      const MapOptions& options);
// The same picture as a one-page PDF document of the viewport's size
// (points = pixels); empty with *error when it could not be made.
QByteArray renderMapPdf(const FlightScene& scene, const BaseMap* baseMap, const Viewport& view,
                        const MapOptions& options, const QString& title, QString* error = nullptr);

} // namespace rd::map
