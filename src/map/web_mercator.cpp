/*
 * Converts between latitude/longitude and Web Mercator world units, and between world units and
 * the pixels of a picture. A `Viewport` holds a picture size, a centre in world units and a
 * fractional zoom, and every conversion, pan, zoom and fit it does goes through
 * `pixelsPerWorldUnit`, with the picture's middle showing `m_centre`.
 */
#include "map/web_mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rd::map {

namespace {
constexpr double kPi = std::numbers::pi;
}

QPointF worldOf(const GeoPoint& point)
{
    // Clamping keeps tan and the log finite at the poles.
    const double lat = std::clamp(point.lat, -kMaxLatitude, kMaxLatitude) * kPi / 180.0;
    const double x = (point.lon + 180.0) / 360.0;
    // The equator maps to y = 0.5, and north lies at smaller y.
    const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / kPi) / 2.0;
    return {x, y};
}

GeoPoint geoOf(const QPointF& world)
{
    const double lon = world.x() * 360.0 - 180.0;
    // Inverse of `worldOf`: y = 0.5 gives latitude 0.
    const double lat = std::atan(std::sinh(kPi * (1.0 - 2.0 * world.y()))) * 180.0 / kPi;
    return {lat, lon};
}

double metresPerWorldUnit(double latitude)
{
    return 2 * kPi * kDrawingEarthRadius * std::cos(latitude * kPi / 180.0);
}

Viewport::Viewport(QSizeF size, QPointF centre, double zoom) : m_size(size), m_centre(centre), m_zoom(zoom) {}

double Viewport::pixelsPerWorldUnit() const
{
    // One world unit spans 256 * 2^zoom pixels, so zoom 2 gives 1024.
    return kTileSize * std::exp2(m_zoom);
}

QPointF Viewport::pixelOf(const QPointF& world) const
{
    const double k = pixelsPerWorldUnit();
    return QPointF(m_size.width() / 2, m_size.height() / 2) + (world - m_centre) * k;
}

QPointF Viewport::worldAt(const QPointF& pixel) const
{
    return m_centre + (pixel - QPointF(m_size.width() / 2, m_size.height() / 2)) / pixelsPerWorldUnit();
}

QRectF Viewport::visibleWorld() const
{
    return QRectF(worldAt(QPointF(0, 0)), worldAt(QPointF(m_size.width(), m_size.height())));
}

double Viewport::metresPerPixel() const
{
    // Uses the centre's latitude alone, so on a picture covering a wide span of latitude the scale
    // holds only near its middle.
    return metresPerWorldUnit(geoOf(m_centre).lat) / pixelsPerWorldUnit();
}

void Viewport::panByPixels(QPointF delta)
{
    // Dragging the content right moves the centre west.
    m_centre -= delta / pixelsPerWorldUnit();
}

void Viewport::zoomAt(QPointF pixel, double factor)
{
    const QPointF anchor = worldAt(pixel);
    // log2 turns the factor into levels: a factor of 2 adds one level, and 0.5 removes one.
    m_zoom = std::clamp(m_zoom + std::log2(factor), kMinZoom, kMaxZoom);
    // Keep the anchor under the same pixel.
    m_centre = anchor - (pixel - QPointF(m_size.width() / 2, m_size.height() / 2)) / pixelsPerWorldUnit();
}

void Viewport::fit(const QRectF& world, double marginPixels, double maxZoom)
{
    // A single point has no extent to fit, so the viewport centres on it at the highest zoom
    // allowed.
    if (world.width() <= 0 && world.height() <= 0) {
        m_centre = world.center();
        m_zoom = std::min(maxZoom, kMaxZoom);
        return;
    }
    const double w = std::max(1.0, m_size.width() - 2 * marginPixels);
    const double h = std::max(1.0, m_size.height() - 2 * marginPixels);
    // When one side is zero, 1e12 makes the other side decide the zoom.
    const double kx = world.width() > 0 ? w / world.width() : 1e12;
    const double ky = world.height() > 0 ? h / world.height() : 1e12;
    // Example: a world width of 0.01 across 768 px gives 76800 px per unit, and 76800 / 256 = 300,
    // so the zoom is log2 300, about 8.23, before clamping.
    m_zoom = std::clamp(std::log2(std::min(kx, ky) / kTileSize), kMinZoom, std::min(maxZoom, kMaxZoom));
    m_centre = world.center();
}

QRectF worldBounds(const std::vector<GeoPoint>& points)
{
    if (points.empty())
        return {};
    // The start values lie far outside the 0..1 square, so the first point sets every edge.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const GeoPoint& p : points) {
        const QPointF w = worldOf(p);
        x0 = std::min(x0, w.x());
        y0 = std::min(y0, w.y());
        x1 = std::max(x1, w.x());
        y1 = std::max(y1, w.y());
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

} // namespace rd::map
