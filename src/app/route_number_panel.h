#pragma once

#include <QFrame>

class QButtonGroup;
class QRadioButton;

namespace rd {

// "Route number": one group of " 1".." 4" per route colour, and "X".
class RouteNumberPanel : public QFrame {
    Q_OBJECT
public:
    explicit RouteNumberPanel(QWidget* parent);

    // Sets the four groups without telling anyone; a number outside 1..4
    // leaves its group with nothing chosen.
    void setNumbers(const int numbers[4]);
    // The number chosen in a route's group (route 1..4), 0 when none is.
    int number(int route) const;

signals:
    void numberChosen(int route, int number);
    void closeClicked();

private:
    QRadioButton* m_items[4][4];
    QButtonGroup* m_groups[4];
};

} // namespace rd
