#pragma once

#include <QMenuBar>
#include <QPointer>

namespace rd {

// A menu bar that marks one of its menus as the default, with a bold title:
// the menu the user is to go to next ("C&ompetition" while no competition is
// open). QMenuBar draws every title in its own font and ignores an action's
// font, so the mark is drawn through a style of the bar's own.
class DefaultMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit DefaultMenuBar(QWidget* parent = nullptr);

    // nullptr marks none.
    void setDefaultMenu(QAction* menu);
    QAction* defaultMenu() const { return m_default; }

private:
    QPointer<QAction> m_default;
};

} // namespace rd
