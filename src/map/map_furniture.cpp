/*
 * Paints what lies under and over the map's drawn content: `paintBaseLayer` fills the picture and
 * then draws either the base map's tiles or, with no base map, a latitude/longitude grid, while
 * `paintMapFurniture` adds two scale bars and a north arrow on top. Both take everything from the
 * `Viewport`, which maps world units to pixels, so a caller draws the base layer first, then its
 * own content, then the furniture. Each painting function saves and restores the painter, so the
 * fonts, pens and render hints it sets do not reach later drawing. `gridStepMinutes` and
 * `roundScaleLength` pick the round spacings that the grid and the scale bars use.
 */
#include "map/map_furniture.h"

#include "map/base_map.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace rd::map {

namespace {

const QColor kBackground(244, 243, 238);
const QColor kGridLine(200, 200, 196);
const QColor kGridText(120, 120, 116);
const QColor kInk(40, 40, 40);

constexpr double kMetresPerNauticalMile = 1852.0;
// Beyond this many tiles a picture shows the map too small to be of use.
constexpr int kMostTilesDrawn = 1024;

// Nearest zoom the map holds for a picture at `zoom`.
int tileZoomFor(const BaseMap& map, double zoom)
{
    // Rounds to the nearest whole level, so 12.4 gives 12 and 12.5 gives 13, before clamping to
    // the levels the map holds.
    const int nearest = int(std::floor(zoom + 0.5));
    return std::clamp(nearest, map.minZoom(), map.maxZoom());
}

void paintTiles(QPainter& painter, const BaseMap& map, const Viewport& view)
{
    // Only the part of the picture that the map covers needs tiles; the background fill shows
    // elsewhere.
    const QRectF area = view.visibleWorld() & map.worldBounds();
    if (area.isEmpty())
        return;
    const int z = tileZoomFor(map, view.zoom());
    const int n = 1 << z;
    // Tile indices at zoom z: with left 0.3, right 0.31 and n = 1024, x runs from floor(307.2) =
    // 307 to ceil(317.44) - 1 = 317, clamped to 0..n-1.
    const int x0 = std::max(0, int(std::floor(area.left() * n)));
    const int x1 = std::min(n - 1, int(std::ceil(area.right() * n)) - 1);
    const int y0 = std::max(0, int(std::floor(area.top() * n)));
    const int y1 = std::min(n - 1, int(std::ceil(area.bottom() * n)) - 1);
    if (x1 < x0 || y1 < y0 || qint64(x1 - x0 + 1) * (y1 - y0 + 1) > kMostTilesDrawn)
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Corners rounded alone so neighbouring tiles meet without a seam.
    auto corner = [&](int x, int y) { return view.pixelOf(QPointF(double(x) / n, double(y) / n)).toPoint(); };
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // QRect's bottom-right corner is inclusive, so one pixel is taken off the next tile's
            // corner to make the two tiles meet exactly.
            const QRect target(corner(x, y), corner(x + 1, y + 1) - QPoint(1, 1));
            // A tile the file lacks at this zoom is cut from a coarser one.
            for (int up = 0; up <= std::min(z - map.minZoom(), 8); ++up) {
                const QImage image = map.tile({z - up, x >> up, y >> up});
                if (image.isNull())
                    continue;
                const double part = double(image.width()) / (1 << up);
                // Source square inside the coarser tile: with up = 2 and x = 13, the parent is x
                // >> 2 = 3, the offset is 13 - 12 = 1, and with a 256-pixel image part = 64, so
                // the source starts at x = 64.
                const QRectF source((x - ((x >> up) << up)) * part, (y - ((y >> up) << up)) * part, part, part);
                painter.drawImage(target, image, source);
                break;
            }
        }
    }
    painter.restore();
}

QString degreesMinutes(double value, double stepMinutes, QChar positive, QChar negative)
{
    const QChar hemisphere = value < 0 ? negative : positive;
    // Tenths of a minute are shown only when the grid step is below one minute; the tolerance
    // keeps a step of exactly one minute on whole minutes.
    const int decimals = stepMinutes < 1 - 1e-9 ? 1 : 0;
    const double scale = decimals ? 10 : 1;
    // Rounds the whole value to the shown unit before splitting it, so that minutes never read 60:
    // 12.999 at a 0.5' step gives llround(7799.4) = 7799 tenths, which is 12° and 59.9'.
    const qint64 totalTenths = std::llround(std::abs(value) * 60 * scale);
    const qint64 degrees = totalTenths / qint64(60 * scale);
    const double minutes = double(totalTenths % qint64(60 * scale)) / scale;
    return QStringLiteral("%1°%2'%3")
        .arg(degrees)
        .arg(minutes, decimals ? 4 : 2, 'f', decimals, QLatin1Char('0'))
        .arg(hemisphere);
}

void paintGrid(QPainter& painter, const Viewport& view)
{
    const QRectF world = view.visibleWorld();
    const GeoPoint northWest = geoOf(world.topLeft());
    const GeoPoint southEast = geoOf(world.bottomRight());
    const double step = gridStepMinutes(southEast.lon - northWest.lon, view.size().width()) / 60.0;
    // Also returns when the step is NaN or zero, which would leave the loops below without a
    // spacing.
    if (!(step > 0))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont font = painter.font();
    font.setPointSizeF(8);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double width = view.size().width(), height = view.size().height();
    const double stepMinutes = step * 60;

    // First meridian at or east of the picture's west edge; the small tolerance keeps an edge that
    // lies on a multiple of the step from being skipped because of rounding.
    const double lonStart = std::ceil(northWest.lon / step - 1e-9) * step;
    // The 400-line cap bounds the loop whatever the step and span.
    for (int i = 0; i < 400; ++i) {
        const double lon = lonStart + i * step;
        if (lon > southEast.lon)
            break;
        const double x = view.pixelOf(GeoPoint{northWest.lat, lon}).x();
        painter.setPen(QPen(kGridLine, 1));
        painter.drawLine(QPointF(x, 0), QPointF(x, height));
        painter.setPen(kGridText);
        painter.drawText(QPointF(x + 3, metrics.ascent() + 2), degreesMinutes(lon, stepMinutes, u'E', u'W'));
    }
    // Parallels run from the southern edge northward, using the same step in degrees as the
    // meridians.
    const double latStart = std::ceil(southEast.lat / step - 1e-9) * step;
    for (int i = 0; i < 400; ++i) {
        const double lat = latStart + i * step;
        if (lat > northWest.lat)
            break;
        const double y = view.pixelOf(GeoPoint{lat, northWest.lon}).y();
        painter.setPen(QPen(kGridLine, 1));
        painter.drawLine(QPointF(0, y), QPointF(width, y));
        painter.setPen(kGridText);
        painter.drawText(QPointF(3, y - 3), degreesMinutes(lat, stepMinutes, u'N', u'S'));
    }
    painter.restore();
}

QString lengthLabel(double metres)
{
    // Lengths of 1000 m or more are shown in kilometres, so 2000 gives "2 km".
    if (metres >= 1000)
        return QStringLiteral("%1 km").arg(metres / 1000);
    return QStringLiteral("%1 m").arg(metres);
}

// One bar of `pixels` with a label, its left end at `origin`.
void paintBar(QPainter& painter, QPointF origin, double pixels, const QString& label)
{
    // The bar is 4 pixels tall and stands on `origin`; its left half is filled with ink and its
    // label is drawn 5 pixels past its right end.
    const QRectF bar(origin.x(), origin.y() - 4, pixels, 4);
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(bar);
    painter.setBrush(kInk);
    painter.drawRect(QRectF(bar.left(), bar.top(), bar.width() / 2, bar.height()));
    painter.drawText(QPointF(bar.right() + 5, origin.y()), label);
}

} // namespace

double gridStepMinutes(double spanDegrees, double spanPixels)
{
    // Candidate spacings in arc minutes, from a tenth of a minute up to 30 degrees.
    static constexpr double steps[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800};
    // The negated tests also catch NaN spans.
    if (!(spanDegrees > 0) || !(spanPixels > 0))
        return 0;
    // Lines about 120 px apart or more.
    const double wanted = spanDegrees * 60 / spanPixels * 120;
    for (double step : steps)
        if (step >= wanted)
            return step;
    return steps[std::size(steps) - 1];
}

double roundScaleLength(double maxMetres)
{
    if (!(maxMetres > 0))
        return 0;
    // The largest power of ten not over the limit: 3400 m gives 1000, then 5000 is too long and
    // 2000 is chosen.
    const double decade = std::pow(10.0, std::floor(std::log10(maxMetres)));
    for (double factor : {5.0, 2.0, 1.0})
        if (factor * decade <= maxMetres * (1 + 1e-12))
            return factor * decade;
    return decade;
}

void paintBaseLayer(QPainter& painter, const BaseMap* baseMap, const Viewport& view)
{
    painter.fillRect(QRectF(QPointF(0, 0), view.size()), kBackground);
    if (baseMap)
        paintTiles(painter, *baseMap, view);
    else
        paintGrid(painter, view);
}

void paintMapFurniture(QPainter& painter, const Viewport& view)
{
    const double metresPerPixel = view.metresPerPixel();
    if (!(metresPerPixel > 0))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QFont font = painter.font();
    font.setPointSizeF(8);
    painter.setFont(font);
    const double width = view.size().width(), height = view.size().height();
    // Bars may be at most a quarter of the picture's width, kept between 40 and 160 px.
    const double longest = std::clamp(width / 4, 40.0, 160.0);

    // Each bar gets its own round length: at 160 px and 10 m per pixel the limit is 1600 m, giving
    // a 1 km bar of 100 px, and 1600 / 1852 = 0.864 NM gives a 0.5 NM bar of about 92.6 px.
    const double metres = roundScaleLength(longest * metresPerPixel);
    const double miles = roundScaleLength(longest * metresPerPixel / kMetresPerNauticalMile);
    const QPointF origin(12, height - 28);
    // A translucent backing sized for the longest bar plus room for its label keeps both bars
    // readable over tiles.
    const QRectF backing(origin.x() - 6, origin.y() - 16, longest + 70, 42);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawRect(backing);
    paintBar(painter, origin, metres / metresPerPixel, lengthLabel(metres));
    paintBar(painter, origin + QPointF(0, 16), miles * kMetresPerNauticalMile / metresPerPixel,
             QStringLiteral("%1 NM").arg(miles));

    // Web Mercator keeps north up everywhere.
    const QPointF tip(width - 24, 14);
    QPainterPath arrow;
    arrow.moveTo(tip);
    // The arrow's base is notched: its sides reach 24 px below the tip, and its middle point lies
    // at 18 px.
    arrow.lineTo(tip + QPointF(8, 24));
    arrow.lineTo(tip + QPointF(0, 18));
    arrow.lineTo(tip + QPointF(-8, 24));
    arrow.closeSubpath();
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(kInk);
    painter.drawPath(arrow);
    const QFontMetricsF metrics(font);
    // The "N" is centred under the arrow.
    painter.drawText(QPointF(tip.x() - metrics.horizontalAdvance(QStringLiteral("N")) / 2, tip.y() + 24 + metrics.ascent() + 1),
                     QStringLiteral("N"));
    painter.restore();
}

} // namespace rd::map
