/*
 * Window helpers: an application-wide key filter that turns Enter into Tab within one window,
 * saving and restoring window geometry kept on the primary screen, and adding plain buttons to a
 * row. EnterAsTab sees each key press before its target does and stands aside for controls that
 * use Enter themselves.
 */
#include "windows/common/window_helpers.h"

#include <QBoxLayout>
#include <QPushButton>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

namespace rd {

EnterAsTab::EnterAsTab(QWidget* window) : QObject(window), m_window(window)
{
    // Installed on the application, because key presses go to the focused child rather than to the
    // window.
    QApplication::instance()->installEventFilter(this);
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keypad Enter carries KeypadModifier and still counts; Enter with any other modifier passes
    // through.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    // Buttons press on Enter, and views and text edits use it themselves.
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractItemView*>(widget)
        || qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
        return false;
    // A cell's editor belongs to its item view, which keeps its own Enter.
    for (QWidget* parent = widget->parentWidget(); parent && parent != m_window; parent = parent->parentWidget())
        if (qobject_cast<QAbstractItemView*>(parent))
            return false;
    // Exactly what Tab does, including the controls' own Tab handling.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(widget, &tab);
    // True swallows the Enter, so the widget never sees it.
    return true;
}

void applyGeometry(QWidget* window, int left, int top, int height, int width)
{
    const QScreen* screen = QApplication::primaryScreen();
    // With no screen, a 1920 by 1080 area stands in.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    const int w = width > 0 ? width : window->width();
    // Zero or negative sizes keep the current one; the height is capped to the screen, the width
    // is not.
    const int h = height > 0 ? std::min(height, available.height()) : window->height();
    window->resize(w, h);
    // For example, with an available area from 0 to 1919 and w = 800, left = 1500 becomes 1119;
    // the inner max keeps the range valid when the window is wider than the screen.
    const int x = std::clamp(left, available.left(), std::max(available.left(), available.right() - w));
    const int y = std::clamp(top, available.top(), std::max(available.top(), available.bottom() - h));
    window->move(x, y);
}

// The width is stored only when a place for it is given.
void storeGeometry(const QWidget* window, int& left, int& top, int& height, int* width)
{
    left = window->x();
    top = window->y();
    height = window->height();
    if (width)
        *width = window->width();
}

QPushButton* addButton(QBoxLayout* row, QWidget* window, const QString& text, std::function<void()> action)
{
    auto* button = new QPushButton(text, window);
    // Without this, Enter in a dialog would press the button.
    button->setAutoDefault(false);
    // The window is the receiver, so the action is disconnected once the window is destroyed.
    QObject::connect(button, &QPushButton::clicked, window, std::move(action));
    row->addWidget(button);
    return button;
}

} // namespace rd
