#pragma once

#include <QObject>

#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace rd {

// Enter and Return move to the next control, as Tab does. Buttons, multi-line
// editors and item views (with their cell editors) keep their own Enter. Install on the window.
class EnterAsTab : public QObject {
public:
    explicit EnterAsTab(QWidget* window);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
};

// Places a window from its stored left, top, height (and width when >= 0),
// kept on a screen.
void applyGeometry(QWidget* window, int left, int top, int height, int width = -1);
// Reads the window's position and size back into the stored values.
void storeGeometry(const QWidget* window, int& left, int& top, int& height, int* width = nullptr);

// A button of a window's button row: Enter in the window's fields does not
// press it (not auto-default); a click runs `action` while `window` lives.
QPushButton* addButton(QBoxLayout* row, QWidget* window, const QString& text, std::function<void()> action);

} // namespace rd
