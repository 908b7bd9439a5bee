#pragma once

#include "data/competition.h"

#include <QDialog>

#include <vector>

namespace rd {

class MapPanel;

// "Map of the Route": the course of a route with the evaluated crews'
// tracks, findings and passages; the crew list beside it picks the tracks.
class MapWindow : public QDialog {
    Q_OBJECT
public:
    // `startingNumbers`: the crews ticked at first (all with a track when empty).
    MapWindow(const Competition& competition, int route, const std::vector<int>& startingNumbers = {},
              QWidget* parent = nullptr);
    ~MapWindow() override;

    MapPanel* panel() const { return m_panel; }

private:
    MapPanel* m_panel = nullptr;
};

// The map panel of a route over the competition's base map, when it has a usable one.
MapPanel* makeRouteMapPanel(const Competition& competition, int route, QWidget* parent);

// Opens the map window of a route with these crews shown, and waits for it to close.
void openMapWindow(const Competition& competition, int route, const std::vector<int>& startingNumbers,
                   QWidget* parent);

} // namespace rd
