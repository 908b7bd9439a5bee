#pragma once

#include <QFrame>

class QRadioButton;

namespace rd {

// "Route number": one group of " 1".." 4" per route colour, and "X".
class RouteNumberPanel : public QFrame {
    Q_OBJECT
public:
    explicit RouteNumberPanel(QWidget* parent);

    // Sets the four groups without telling anyone.
    void setNumbers(const int numbers[4]);

signals:
    void numberChosen(int route, int number);
    void closeClicked();

private:
    QRadioButton* m_items[4][4];
};

} // namespace rd
