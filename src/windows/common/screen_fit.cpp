#include "windows/common/screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace rd {

namespace {

// A title bar and borders, which the window's own size leaves out.
const QSize kFrameRoom(16, 40);

} // namespace

WholeContentScrollArea::WholeContentScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(content);
}

QSize WholeContentScrollArea::sizeHint() const
{
    const int frame = 2 * frameWidth();
    const QSize content = widget() ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : QSize();
    return content + QSize(frame, frame);
}

bool WholeContentScrollArea::viewportEvent(QEvent* event)
{
    // The content's layout changed, and with it this hint.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::viewportEvent(event);
}

namespace {

const QScreen* screenOf(const QWidget* window)
{
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

} // namespace

void sizeToScreen(QWidget* window)
{
    if (const QScreen* screen = screenOf(window)) {
        const QSize room = screen->availableGeometry().size() - kFrameRoom;
        // From the size hint: Qt's own first size keeps a window that can
        // shrink within two thirds of the screen.
        window->resize(window->sizeHint().expandedTo(window->minimumSizeHint()).boundedTo(room));
    }
}

void keepOnScreen(QWidget* window)
{
    const QScreen* screen = screenOf(window);
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QSize outer = window->frameGeometry().size();
    const int x = std::clamp(window->x(), free.left(), std::max(free.left(), free.right() + 1 - outer.width()));
    const int y = std::clamp(window->y(), free.top(), std::max(free.top(), free.bottom() + 1 - outer.height()));
    if (QPoint(x, y) != window->pos())
        window->move(x, y);
}

} // namespace rd
