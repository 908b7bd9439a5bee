#pragma once

#include "scoring/results_table.h"

#include <QFrame>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace rd {

// PanelVysledky: the routes taken into the overall results, the team size
// ("2 Crews in team", "3 Crews in team") and "OK". It only shows and tells;
// the results commands decide what follows.
class ResultsRoutePanel : public QFrame {
    Q_OBJECT
public:
    explicit ResultsRoutePanel(QWidget* parent);

    // The routes ticked as given, the team sizes usable only for the team
    // results, preset to `teamSize`; "OK" focused.
    void open(bool teams, const RouteChoice& routes, int teamSize);

    RouteChoice routes() const;
    int teamSize() const;
    QCheckBox* routeBox(int route) const { return m_routes[route - 1]; }
    QRadioButton* teamSizeButton(int size) const { return size == 2 ? m_two : m_three; }
    QPushButton* okButton() const { return m_ok; }

signals:
    void okClicked();

private:
    QCheckBox* m_routes[kRouteCount] = {};
    QGroupBox* m_sizes = nullptr;
    QRadioButton* m_two = nullptr;
    QRadioButton* m_three = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace rd
