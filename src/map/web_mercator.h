#pragma once

#include "course/course_drawing.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace rd::map {

// Web Mercator (EPSG:3857) as the tile servers and MBTiles use it: the
// world is one square of "world units" 0..1 (x east, y south); zoom z
// splits it into 2^z x 2^z tiles of kTileSize pixels.
inline constexpr int kTileSize = 256;
// Beyond this latitude the projection is not defined (the square's edge).
inline constexpr double kMaxLatitude = 85.0511287798;

QPointF worldOf(const GeoPoint& point); // 0..1 square
GeoPoint geoOf(const QPointF& world);

// Metres on the ground per world unit at a latitude.
double metresPerWorldUnit(double latitude);

// What part of the world a picture of `size` pixels shows: `centre` in
// world units, `zoom` as a tile zoom level (fractions allowed), so one
// world unit spans kTileSize * 2^zoom pixels.
class Viewport {
public:
    Viewport() = default;
    Viewport(QSizeF size, QPointF centre, double zoom);

    QSizeF size() const { return m_size; }
    QPointF centre() const { return m_centre; }
    double zoom() const { return m_zoom; }
    double pixelsPerWorldUnit() const;

    QPointF pixelOf(const QPointF& world) const;
    QPointF pixelOf(const GeoPoint& point) const { return pixelOf(worldOf(point)); }
    QPointF worldAt(const QPointF& pixel) const;
    GeoPoint geoAt(const QPointF& pixel) const { return geoOf(worldAt(pixel)); }
    // The world rectangle the picture shows.
    QRectF visibleWorld() const;
    // Metres on the ground per pixel at the picture's centre.
    double metresPerPixel() const;

    void resize(QSizeF size) { m_size = size; }
    void panByPixels(QPointF delta);
    // Zoom by `factor` (2 = one level in) keeping the world point under
    // `pixel` where it is.
    void zoomAt(QPointF pixel, double factor);
    // Show `world` whole with `marginPixels` around it, at most at `maxZoom`.
    void fit(const QRectF& world, double marginPixels = 16, double maxZoom = 18);

    static constexpr double kMinZoom = 1, kMaxZoom = 20;

private:
    QSizeF m_size{800, 600};
    QPointF m_centre{0.5, 0.5};
    double m_zoom = 2;
};

// The world rectangle that holds every point; empty when there are none.
QRectF worldBounds(const std::vector<GeoPoint>& points);

} // namespace rd::map
