#pragma once

#include "map/web_mercator.h"

#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace rd {

// One crew of the map's list.
struct MapCrewEntry {
    int startingNumber = 0;
    QString label;  // "12  Smith / Jones"
    QString absent; // why there is no track (no logger file ...); empty with one
    bool outside = false; // the track is far from the course
};

// A time of one crew to show with its fixes numbered (a review item).
struct MapFocus {
    int crew = -1; // index into crews()
    int seconds = 0;
};

// What a map panel shows, kept by the window for as long as it is open so
// a repaint never rebuilds it.
class MapContent {
public:
    virtual ~MapContent() = default;
    // The route: what "Fit route" shows.
    virtual QRectF routeWorld() const = 0;
    virtual const std::vector<MapCrewEntry>& crews() const = 0;
    // `shown`: a flag per crew of crews().
    virtual void paint(QPainter& painter, const map::Viewport& view, const std::vector<bool>& shown,
                       const std::optional<MapFocus>& focus) const = 0;
    // Time, altitude and ground speed of the shown fix nearest `pixel`; empty for none near.
    virtual QString fixAt(const map::Viewport& view, QPointF pixel, const std::vector<bool>& shown) const = 0;
    // The world around a focus, to zoom to.
    virtual QRectF focusWorld(const MapFocus& focus) const = 0;
};

} // namespace rd
