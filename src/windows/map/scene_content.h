#pragma once

#include "windows/map/map_content.h"

#include "map/flight_map_painter.h"
#include "map/flight_scene.h"

#include <memory>

namespace rd {

namespace map {
class BaseMap;
}

// The map of a route as the map drawing makes it: the scene is built once
// when the window opens and kept, so panning only repaints.
class SceneContent : public MapContent {
public:
    SceneContent(map::FlightScene scene, std::shared_ptr<const map::BaseMap> baseMap);
    ~SceneContent() override;

    const map::FlightScene& scene() const { return m_scene; }

    QRectF routeWorld() const override { return m_scene.courseWorldBounds(); }
    const std::vector<MapCrewEntry>& crews() const override { return m_crews; }
    void paint(QPainter& painter, const map::Viewport& view, const std::vector<bool>& shown,
               const std::optional<MapFocus>& focus) const override;
    QString fixAt(const map::Viewport& view, QPointF pixel, const std::vector<bool>& shown) const override;
    QRectF focusWorld(const MapFocus& focus) const override;

    // A fix is "under" the pointer within this many pixels.
    static constexpr double kPointerPixels = 8;

private:
    map::MapOptions options(const std::vector<bool>& shown, const std::optional<MapFocus>& focus) const;

    map::FlightScene m_scene;
    std::shared_ptr<const map::BaseMap> m_baseMap;
    std::vector<MapCrewEntry> m_crews;
};

} // namespace rd
