#pragma once

#include "map/web_mercator.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace rd {

// A pannable, zoomable picture of the world: wheel and +/- zoom around the
// cursor (keys around the centre), dragging and the arrow keys pan, Home
// shows the "home" rectangle (the route). What is drawn and what lies under
// a pixel come from the owner, so the view keeps no map data of its own.
class MapView : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&, const map::Viewport&)>;
    // The text describing what is under `pixel` (a fix), empty for nothing.
    using Pointer = std::function<QString(const map::Viewport&, QPointF pixel)>;

    explicit MapView(QWidget* parent = nullptr);

    void setPainter(Painter painter);
    void setPointer(Pointer pointer) { m_pointer = std::move(pointer); }
    // The route: what "Fit route" and Home show; kept fitted until the user moves the view.
    void setHome(const QRectF& world)
    {
        m_home = world;
        if (m_fitted)
            fitHome();
    }
    QRectF home() const { return m_home; }

    const map::Viewport& viewport() const { return m_view; }
    // Shows the home rectangle whole; the world when there is none.
    void fitHome();
    // Shows `world` whole, or centres on it at least at `minZoom` when it is small.
    void showWorld(const QRectF& world, double minZoom = 0);

    // The distance tool: two clicks measure between their points.
    void setMeasuring(bool on);
    bool measuring() const { return m_measuring; }
    // Metres between the two points of the last measurement, if there is one.
    std::optional<double> measuredMetres() const;

    // Zoom factor of one wheel notch or +/- key; the arrow keys pan by this
    // share of the view.
    static constexpr double kZoomStep = 1.5;
    static constexpr double kPanShare = 0.2;

signals:
    // A line for the status bar: what is under the mouse, or the measurement.
    void status(const QString& text);
    void viewChanged();
    void measuringChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void changed();
    void paintMeasurement(QPainter& painter) const;

    map::Viewport m_view;
    QRectF m_home;
    Painter m_painter;
    Pointer m_pointer;
    std::optional<QPointF> m_dragFrom;
    bool m_dragged = false;
    bool m_measuring = false;
    // World points of the measurement: none, the first, or both.
    std::vector<QPointF> m_measure;
    std::optional<QPointF> m_mouseWorld;
    bool m_fitted = true;
    // What showWorld was asked to show: kept whole when the view is resized,
    // until the user moves it.
    std::optional<std::pair<QRectF, double>> m_shownWorld;
};

// "12.3 km (6.64 NM)".
QString distanceText(double metres);

} // namespace rd
