#pragma once

#include <QScrollArea>

namespace rd {

// A scroll area that asks for room for all of its content (a plain one asks
// for a few lines only), so a window shows the content whole wherever the
// screen allows it and scrolls it where the screen is smaller.
class WholeContentScrollArea : public QScrollArea {
public:
    explicit WholeContentScrollArea(QWidget* content, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    bool viewportEvent(QEvent* event) override;
};

// Sizes a window to its size hint, within the free area of its screen less
// the room that a window manager's frame takes.
void sizeToScreen(QWidget* window);
// Moves a shown window that grew back onto the free area of its screen.
void keepOnScreen(QWidget* window);

} // namespace rd
