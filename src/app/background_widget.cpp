/*
 * Paints the program's picture tiled over the whole widget, or the window colour when it won't
 * load, and turns left-button presses into clicked().
 */
#include "app/background_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace rd {

BackgroundWidget::BackgroundWidget(QString picturePath, QWidget* parent)
    : QWidget(parent), m_picturePath(std::move(picturePath))
{
}

void BackgroundWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap picture(m_picturePath);
    if (!picture.isNull()) {
        painter.drawTiledPixmap(rect(), picture);
        return;
    }
    painter.fillRect(rect(), palette().window());
    if (!m_missingReported) {
        m_missingReported = true;
        // The zero-delay timer emits pictureMissing from the event loop after this paint ends. The
        // flag is never reset, so the report comes once in the widget's life.
        QTimer::singleShot(0, this, &BackgroundWidget::pictureMissing);
    }
}

void BackgroundWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mousePressEvent(event);
}

} // namespace rd
