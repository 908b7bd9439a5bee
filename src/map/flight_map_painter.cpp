/*
 * Draws a flight scene with a QPainter and derives the viewports, hit tests and export files from
 * that drawing. paintFlightMap paints in a fixed order so that later layers cover earlier ones:
 * course, shown tracks, their finding spans, passage marks, then focus dots. paintComposedMap puts
 * base tiles underneath and furniture on top. Tracks are drawn from CrewTrack::simplified at the
 * level trackLevelOf picks. Hit testing and the focus use every fix. renderMapImage and
 * renderMapPdf send the same composed drawing to a raster image or to a one-page PDF.
 */
#include "map/flight_map_painter.h"

#include "common/atomic_file.h"
#include "common/day_time.h"
#include "map/base_map.h"
#include "map/map_furniture.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace rd::map {

namespace {

// World to pixel without going through QPointF per call.
struct Projection {
    // x0 and y0 are the world coordinates of the viewport's top-left corner, so a pixel is the
    // world offset from that corner times scale. Example: scale 1000, centre x 0.5 and width 800
    // give x0 = 0.5 - 400/1000 = 0.1, and world x 0.3 lands at (0.3 - 0.1) * 1000 = 200 pixels.
    double scale, x0, y0;
    explicit Projection(const Viewport& view)
        : scale(view.pixelsPerWorldUnit()), x0(view.centre().x() - view.size().width() / 2 / scale),
          y0(view.centre().y() - view.size().height() / 2 / scale)
    {
    }
    QPointF operator()(double wx, double wy) const { return {(wx - x0) * scale, (wy - y0) * scale}; }
    QPointF operator()(const SceneFix& fix) const { return (*this)(fix.worldX, fix.worldY); }
};

QPolygonF pixelLine(const Viewport& view, const Polyline& line)
{
    QPolygonF polygon;
    polygon.reserve(qsizetype(line.size()));
    for (const GeoPoint& p : line)
        polygon << view.pixelOf(p);
    return polygon;
}

void paintCourse(QPainter& painter, const FlightScene& scene, const Viewport& view, const MapOptions& options)
{
    const CourseGeometry& course = scene.course;
    QPen pen(scene.routeColour, 2.5);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const Polyline& leg : course.legs)
        painter.drawPolyline(pixelLine(view, leg));
    for (const std::vector<GateLine>* gates : {&course.gates, &course.takeOffGates})
        for (const GateLine& gate : *gates)
            painter.drawLine(view.pixelOf(gate.a), view.pixelOf(gate.b));
    painter.setPen(QPen(scene.routeColour, 1.5));
    for (const Polyline& circle : course.turnPointCircles)
        painter.drawPolyline(pixelLine(view, circle));
    if (!course.takeOffLine.empty())
        painter.drawPolyline(pixelLine(view, course.takeOffLine));
    for (const GeoPoint& centre : course.arcCentres) {
        const QPointF at = view.pixelOf(centre);
        painter.drawLine(at - QPointF(4, 0), at + QPointF(4, 0));
        painter.drawLine(at - QPointF(0, 4), at + QPointF(0, 4));
    }
    if (!options.labels)
        return;
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    for (const CoursePointMark& point : course.points) {
        const QPointF at = view.pixelOf(point.at);
        // Each name becomes a path that is stroked with a 3-pixel white pen and then filled in a
        // darker route colour, so it stays readable over tiles and tracks.
        painter.setPen(QPen(Qt::white, 3));
        QPainterPath path;
        path.addText(at + QPointF(6, -6), font, point.name);
        painter.drawPath(path);
        painter.fillPath(path, scene.routeColour.darker(130));
    }
    if (course.takeOffLine.size() == 2) {
        const QPointF at = view.pixelOf(course.takeOffLine.front());
        QPainterPath path;
        // Left of the runway: passage labels go to the right.
        path.addText(at + QPointF(-30, -6), font, QStringLiteral("T/O"));
        painter.setPen(QPen(Qt::white, 3));
        painter.drawPath(path);
        painter.fillPath(path, scene.routeColour.darker(130));
    }
}

void paintTrack(QPainter& painter, const CrewTrack& crew, const Viewport& view, const Projection& project,
                bool highlighted)
{
    // kept holds fix indices in ascending order, which the binary searches below rely on; an empty
    // list draws nothing.
    const std::vector<quint32>& kept = crew.simplified(trackLevelOf(view));
    if (kept.empty())
        return;
    QPolygonF line;
    line.reserve(qsizetype(kept.size()));
    for (quint32 i : kept)
        line << project(crew.fixes[i]);
    // A thin track is a cosmetic one-pixel pen: far quicker to rasterise.
    QPen pen(crew.colour, highlighted ? 3.5 : 1.0);
    pen.setCosmetic(!highlighted);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPolyline(line);

    // Findings over the track, wider, in their own colours: every kept fix
    // of a span, its edges always kept by the simplification.
    for (const FindingSpan& span : crew.findings) {
        // from is the first kept index at or after the span's first fix, and to is one past the
        // last kept index at or before its last fix.
        const auto from = std::lower_bound(kept.begin(), kept.end(), quint32(span.firstFix));
        const auto to = std::upper_bound(kept.begin(), kept.end(), quint32(span.lastFix));
        QPolygonF piece;
        for (auto it = from; it != to; ++it)
            piece << project(crew.fixes[*it]);
        const QColor colour = findingColour(span.finding);
        painter.setPen(QPen(colour, highlighted ? 6 : 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A span that reduces to one kept fix has no line, so it is drawn as a round dot of the
        // pen's width.
        if (piece.size() == 1)
            painter.drawPoint(piece.front());
        else
            painter.drawPolyline(piece);
    }
}

constexpr int kLabelledCrews = 3;

// The label is the point name, then the flown time, then the planned time in brackets, then the
// penalty; each part is added only when it is set or non-zero.
QString passageLabel(const PassageMark& mark)
{
    QString text = mark.name;
    if (!isEmptyTime(mark.time))
        text += QLatin1Char(' ') + formatHms(mark.time);
    if (!isEmptyTime(mark.planned))
        text += QStringLiteral(" (%1)").arg(formatHms(mark.planned));
    if (mark.penalty != 0)
        text += QStringLiteral(" %1").arg(mark.penalty);
    return text;
}

void paintPassages(QPainter& painter, const CrewTrack& crew, const Viewport& view, bool labels)
{
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(false);
    for (const PassageMark& mark : crew.passages) {
        const QPointF at = view.pixelOf(mark.at);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        // Every passage gets a 7-pixel white square on the fix nearest the gate time; with labels
        // off only the squares are drawn.
        painter.drawRect(QRectF(at - QPointF(3.5, 3.5), QSizeF(7, 7)));
        if (!labels)
            continue;
        QPainterPath path;
        path.addText(at + QPointF(7, 14), font, passageLabel(mark));
        painter.setPen(QPen(Qt::white, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.fillPath(path, crew.colour);
    }
}

void paintFocus(QPainter& painter, const FlightScene& scene, const Viewport& view, const MapOptions& options)
{
    const std::vector<int> fixes = focusFixes(scene, options);
    if (fixes.empty())
        return;
    const CrewTrack& crew = scene.crews[std::size_t(options.focusCrew)];
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (std::size_t n = 0; n < fixes.size(); ++n) {
        const SceneFix& fix = crew.fixes[std::size_t(fixes[n])];
        const QPointF at = view.pixelOf(QPointF(fix.worldX, fix.worldY));
        painter.setPen(QPen(Qt::black, 1));
        // A dot is white unless its fix carries a finding, in which case it takes that finding's
        // colour; its number is its 1-based place in focusFixes.
        painter.setBrush(fix.finding == FixFinding::None ? QColor(Qt::white) : findingColour(fix.finding));
        painter.drawEllipse(at, 3.5, 3.5);
        painter.setPen(Qt::black);
        painter.drawText(at + QPointF(5, -4), QString::number(n + 1));
    }
}

} // namespace

int trackLevelOf(const Viewport& view)
{
    // The zoom is rounded up, so a fractional zoom gets the finer level's smaller tolerance: 12.3
    // gives level 13. The result is clamped to 0..Viewport::kMaxZoom.
    return std::clamp(int(std::ceil(view.zoom())), 0, int(Viewport::kMaxZoom));
}

std::vector<int> focusFixes(const FlightScene& scene, const MapOptions& options)
{
    std::vector<int> out;
    if (options.focusCrew < 0 || options.focusCrew >= int(scene.crews.size()) || options.focusSecond < 0)
        return out;
    const CrewTrack& crew = scene.crews[std::size_t(options.focusCrew)];
    // Every fix within focusSpan seconds on either side counts, ends included: focusSecond 36000
    // with span 15 takes 35985 to 36015. Indices come out in fix order.
    for (std::size_t i = 0; i < crew.fixes.size(); ++i)
        if (std::abs(crew.fixes[i].second - options.focusSecond) <= options.focusSpan)
            out.push_back(int(i));
    return out;
}

void paintFlightMap(QPainter& painter, const FlightScene& scene, const Viewport& view, const MapOptions& options)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintCourse(painter, scene, view, options);

    const Projection project(view);
    // Eight pixels in world units; widening the view by this keeps tracks whose bounds end just
    // outside the edge while their pens still reach into view.
    const double margin = 8 / view.pixelsPerWorldUnit();
    const QRectF visible = view.visibleWorld().adjusted(-margin, -margin, margin, margin);
    // A crew is drawn when it has a track, options.shows allows it and its bounds meet the widened
    // view. A track with zero width or height skips the overlap test.
    const auto shown = [&](int i) {
        const CrewTrack& crew = scene.crews[std::size_t(i)];
        return crew.hasTrack() && options.shows(i)
               && (visible.intersects(crew.worldBounds) || crew.worldBounds.width() == 0
                   || crew.worldBounds.height() == 0);
    };
    // Other crews are painted first and the highlighted one last, so its wider line lies on top.
    for (int i = 0; i < int(scene.crews.size()); ++i)
        if (i != options.highlightCrew && shown(i))
            paintTrack(painter, scene.crews[std::size_t(i)], view, project, false);
    if (options.highlightCrew >= 0 && options.highlightCrew < int(scene.crews.size()) && shown(options.highlightCrew))
        paintTrack(painter, scene.crews[std::size_t(options.highlightCrew)], view, project, true);
    if (options.passages) {
        // Labels of many crews at one gate would cover one another: with
        // more than a few crews only the highlighted one is labelled.
        int count = 0;
        // Only crews shown in this view are counted, so zooming in on a few tracks can bring their
        // labels back.
        for (int i = 0; i < int(scene.crews.size()); ++i)
            count += shown(i) ? 1 : 0;
        for (int i = 0; i < int(scene.crews.size()); ++i)
            if (shown(i))
                paintPassages(painter, scene.crews[std::size_t(i)], view,
                              options.labels && (count <= kLabelledCrews || i == options.highlightCrew));
    }
    paintFocus(painter, scene, view, options);
    painter.restore();
}

std::optional<FixHit> nearestFix(const FlightScene& scene, const Viewport& view, QPointF pixel, double maxPixels,
                                 const MapOptions& options)
{
    const Projection project(view);
    std::optional<FixHit> best;
    const double limit2 = maxPixels * maxPixels;
    // A crew's fixes are measured only when its bounds, widened by maxPixels in world units,
    // contain the pointer's world position.
    const QPointF world = view.worldAt(pixel);
    const double reach = maxPixels / view.pixelsPerWorldUnit();
    for (int c = 0; c < int(scene.crews.size()); ++c) {
        const CrewTrack& crew = scene.crews[std::size_t(c)];
        if (!crew.hasTrack() || !options.shows(c)
            || !crew.worldBounds.adjusted(-reach, -reach, reach, reach).contains(world))
            continue;
        for (std::size_t i = 0; i < crew.fixes.size(); ++i) {
            const QPointF at = project(crew.fixes[i]);
            const double dx = at.x() - pixel.x(), dy = at.y() - pixel.y();
            const double d2 = dx * dx + dy * dy;
            // Distances stay squared until a fix wins. A fix must be strictly nearer than the best
            // so far, so on a tie the earlier crew and fix are kept.
            if (d2 > limit2 || (best && d2 >= best->pixelDistance * best->pixelDistance))
                continue;
            const SceneFix& fix = crew.fixes[i];
            FixHit hit;
            hit.crew = c;
            hit.fix = int(i);
            hit.time = scene.localTimeText(fix.second);
            hit.altitudeMetres = fix.altitudeMetres;
            hit.altitudeFeet = fix.altitudeMetres / 0.3048;
            hit.groundSpeedKnots = fix.groundSpeedKnots;
            hit.pixelDistance = std::sqrt(d2);
            best = hit;
        }
    }
    return best;
}

MapDistance mapDistance(const GeoPoint& a, const GeoPoint& b)
{
    const double metres = distanceMetres(a, b);
    return {metres, metresToMiles(metres)};
}

Viewport fitRoute(const FlightScene& scene, QSizeF size)
{
    // The default centre at zoom 2 is kept when the course bounds are a null rectangle at the
    // origin; otherwise Viewport::fit frames them.
    Viewport view(size, QPointF(0.5, 0.5), 2);
    const QRectF bounds = scene.courseWorldBounds();
    if (!bounds.isNull() || bounds.center() != QPointF())
        view.fit(bounds, 24, 16);
    return view;
}

Viewport fitShown(const FlightScene& scene, QSizeF size, const MapOptions& options)
{
    Viewport view(size, QPointF(0.5, 0.5), 2);
    const QRectF bounds = scene.shownWorldBounds(options.visible);
    if (!bounds.isNull() || bounds.center() != QPointF())
        view.fit(bounds, 24, 16);
    return view;
}

Viewport fitFocus(const FlightScene& scene, QSizeF size, const MapOptions& options)
{
    const std::vector<int> fixes = focusFixes(scene, options);
    if (fixes.empty())
        return fitRoute(scene, size);
    const CrewTrack& crew = scene.crews[std::size_t(options.focusCrew)];
    // Starting with minimum above maximum lets any fix with world coordinates in 0..1 set both
    // ends.
    double x0 = 1, y0 = 1, x1 = 0, y1 = 0;
    for (int i : fixes) {
        const SceneFix& fix = crew.fixes[std::size_t(i)];
        x0 = std::min(x0, fix.worldX);
        x1 = std::max(x1, fix.worldX);
        y0 = std::min(y0, fix.worldY);
        y1 = std::max(y1, fix.worldY);
    }
    const QRectF bounds(QPointF(x0, y0), QPointF(x1, y1));
    Viewport view(size, bounds.center(), 2);
    view.fit(bounds, 48, 16);
    return view;
}

void paintComposedMap(QPainter& painter, const FlightScene& scene, const BaseMap* baseMap, const Viewport& view,
                      const MapOptions& options)
{
    paintBaseLayer(painter, baseMap, view);
    paintFlightMap(painter, scene, view, options);
    paintMapFurniture(painter, view);
}

QImage renderMapImage(const FlightScene& scene, const BaseMap* baseMap, const Viewport& view, const MapOptions& options)
{
    const QSize size = view.size().toSize();
    // expandedTo keeps the image at least 1x1 when the viewport rounds to zero size. The white
    // fill stays wherever no layer draws.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintComposedMap(painter, scene, baseMap, view, options);
    painter.end();
    return image;
}

QByteArray renderMapPdf(const FlightScene& scene, const BaseMap* baseMap, const Viewport& view,
                        const MapOptions& options, const QString& title, QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // painter.end() finishes the page into the buffer, and the scope closes the writer before
        // bytes is returned.
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("RallyDesk"));
        // At 72 dots per inch one point equals one painter unit, so a page sized in points from
        // the viewport matches the pixel drawing.
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(QPageSize(view.size(), QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (error)
                *error = QStringLiteral("the PDF document could not be started");
            return {};
        }
        paintComposedMap(painter, scene, baseMap, view, options);
        painter.end();
    }
    return bytes;
}

} // namespace rd::map
