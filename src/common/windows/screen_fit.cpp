#include "common/windows/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>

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

void fitOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize room = screen->availableGeometry().size() - kFrameRoom;
    // From the size hint: Qt's own first size keeps a window that can shrink
    // within two thirds of the screen.
    window->resize(window->sizeHint().expandedTo(window->minimumSizeHint()).boundedTo(room));
}

} // namespace rd
