/*
 * Implements the map widget: it keeps a map::Viewport in m_view, turns wheel, key and mouse input
 * into zooms and pans of it, and leaves drawing and hover text to the owner's Painter and Pointer
 * callbacks. Every user move goes through changed, which clears m_fitted and m_shownWorld so
 * resizes stop refitting; fitHome and showWorld set their own state back after calling it. The
 * distance tool collects up to two world points from clicks that are not drags and reports metres
 * through the status signal.
 */
#include "windows/map/map_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <numbers>

namespace rd {

namespace {

constexpr double kNauticalMile = 1852.0;
// Movement below this many pixels is a click, not a drag.
constexpr double kDragPixels = 3;

} // namespace

QString distanceText(double metres)
{
    // Under 10 km two decimals, else one: 9500 m gives "9.50 km (5.13 NM)", 12300 m gives "12.3 km
    // (6.64 NM)".
    return QStringLiteral("%1 km (%2 NM)")
        .arg(metres / 1000, 0, 'f', metres < 10000 ? 2 : 1)
        .arg(metres / kNauticalMile, 0, 'f', 2);
}

MapView::MapView(QWidget* parent) : QWidget(parent)
{
    // Strong focus for the keys, mouse tracking for hover text without a button held, and an
    // opaque paint since paintEvent fills the whole rectangle.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(200, 150);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_view.resize(size());
}

void MapView::setPainter(Painter painter)
{
    m_painter = std::move(painter);
    update();
}

void MapView::changed()
{
    m_fitted = false;
    m_shownWorld.reset();
    update();
    emit viewChanged();
}

void MapView::fitHome()
{
    // An empty rectangle at the origin counts as no home: the view centres on world point (0.5,
    // 0.5) at the viewport's minimum zoom.
    if (!m_home.isValid() && m_home.isNull() && m_home.topLeft().isNull())
        m_view = map::Viewport(size(), {0.5, 0.5}, map::Viewport::kMinZoom);
    else
        m_view.fit(m_home);
    changed();
    // Set after changed, which clears it.
    m_fitted = true;
}

void MapView::showWorld(const QRectF& world, double minZoom)
{
    m_view.fit(world);
    // A world so small that fitting it gives a zoom below minZoom is shown centred at minZoom
    // instead.
    if (m_view.zoom() < minZoom)
        m_view = map::Viewport(m_view.size(), world.center(), minZoom);
    changed();
    // Stored after changed, which clears it, so a resize shows the same world again.
    m_shownWorld = std::pair{world, minZoom};
}

void MapView::setMeasuring(bool on)
{
    if (on != m_measuring) {
        m_measuring = on;
        emit measuringChanged(on);
    }
    // Points are dropped on every call, so turning the tool on again starts afresh.
    m_measure.clear();
    setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
    emit status(on ? tr("Distance: click the first point.") : QString());
    update();
}

std::optional<double> MapView::measuredMetres() const
{
    // With no point or one point there is no distance.
    if (m_measure.size() != 2)
        return std::nullopt;
    return distanceMetres(map::geoOf(m_measure[0]), map::geoOf(m_measure[1]));
}

void MapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    // Without a painter the view shows only its base colour and any measurement.
    if (m_painter)
        m_painter(painter, m_view);
    paintMeasurement(painter);
}

void MapView::paintMeasurement(QPainter& painter) const
{
    if (!m_measuring || m_measure.empty())
        return;
    const QPointF a = m_view.pixelOf(m_measure[0]);
    std::optional<QPointF> b;
    // The second end is the second point, or the mouse while only the first is placed; with
    // neither, only the first dot is drawn.
    if (m_measure.size() == 2)
        b = m_view.pixelOf(m_measure[1]);
    else if (m_mouseWorld)
        b = m_view.pixelOf(*m_mouseWorld);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
    painter.setBrush(Qt::white);
    if (b)
        painter.drawLine(a, *b);
    painter.drawEllipse(a, 4, 4);
    if (b)
        painter.drawEllipse(*b, 4, 4);
}

void MapView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The viewport must have the new size before any refit below.
    m_view.resize(size());
    // Until the user moves it, the view keeps the route fitted.
    if (m_fitted)
        fitHome();
    else if (const auto shown = m_shownWorld)
        showWorld(shown->first, shown->second);
    else
        emit viewChanged();
}

void MapView::wheelEvent(QWheelEvent* event)
{
    // Wheels report 120 per notch: one notch up zooms by 1.5, one down by 1/1.5, and a half notch
    // from a fine wheel by about 1.22.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0)
        return;
    m_view.zoomAt(event->position(), std::pow(kZoomStep, notches));
    event->accept();
    changed();
}

void MapView::keyPressEvent(QKeyEvent* event)
{
    const QPointF centre(width() / 2.0, height() / 2.0);
    // Arrow keys pan by 20% of the view, for example 160 pixels across an 800-pixel-wide view.
    const double dx = width() * kPanShare, dy = height() * kPanShare;
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: m_view.zoomAt(centre, kZoomStep); break;
    case Qt::Key_Minus: m_view.zoomAt(centre, 1 / kZoomStep); break;
    // An arrow shows more of its side: the picture moves the other way.
    case Qt::Key_Left: m_view.panByPixels({dx, 0}); break;
    case Qt::Key_Right: m_view.panByPixels({-dx, 0}); break;
    case Qt::Key_Up: m_view.panByPixels({0, dy}); break;
    case Qt::Key_Down: m_view.panByPixels({0, -dy}); break;
    // fitHome calls changed itself and then sets m_fitted, so it must not fall through to changed.
    case Qt::Key_Home: fitHome(); return;
    case Qt::Key_Escape:
        // Escape first ends a measurement; otherwise it passes to QWidget like any other unhandled
        // key.
        if (m_measuring) {
            setMeasuring(false);
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    default: QWidget::keyPressEvent(event); return;
    }
    changed();
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // A press only records the start; whether it becomes a drag or a click is decided on move and
    // release.
    m_dragFrom = event->position();
    m_dragged = false;
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    // Updated on every move so the measuring line can follow the mouse.
    m_mouseWorld = m_view.worldAt(at);
    if (m_dragFrom && (event->buttons() & Qt::LeftButton)) {
        const QPointF delta = at - *m_dragFrom;
        // A drag starts 3 pixels from the press: a move of (2, 2) is 2.83 and stays a click, (3,
        // 0) starts the drag; once started, every move pans.
        if (m_dragged || std::hypot(delta.x(), delta.y()) >= kDragPixels) {
            m_dragged = true;
            setCursor(Qt::ClosedHandCursor);
            m_view.panByPixels(delta);
            // The start moves with the mouse, so each pan is only the latest step.
            m_dragFrom = at;
            changed();
        }
        return;
    }
    if (m_measuring && m_measure.size() == 1) {
        const double metres = distanceMetres(map::geoOf(m_measure[0]), map::geoOf(*m_mouseWorld));
        emit status(tr("Distance: %1 - click the second point.").arg(distanceText(metres)));
        update();
        return;
    }
    // Hover text is off while measuring, so the measurement stays in the status line.
    if (m_pointer && !m_measuring)
        emit status(m_pointer(m_view, at));
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    // Releases without a recorded left press go to QWidget.
    if (event->button() != Qt::LeftButton || !m_dragFrom)
        return QWidget::mouseReleaseEvent(event);
    m_dragFrom.reset();
    setCursor(m_measuring ? Qt::CrossCursor : Qt::ArrowCursor);
    // A drag, or a click with the tool off, places no point.
    if (m_dragged || !m_measuring)
        return;
    // A third click starts a new measurement from its own point.
    if (m_measure.size() == 2)
        m_measure.clear();
    m_measure.push_back(m_view.worldAt(event->position()));
    if (const auto metres = measuredMetres())
        emit status(tr("Distance: %1").arg(distanceText(*metres)));
    else
        emit status(tr("Distance: click the second point."));
    update();
}

} // namespace rd
