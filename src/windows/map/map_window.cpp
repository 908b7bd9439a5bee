/*
 * Builds the route map panel from the competition's base map and flight scene, and wraps it in a
 * modal dialog. Both this dialog and the review list build their map through makeRouteMapPanel, so
 * a base map that fails to load is reported the same way in each. The dialog ticks the given crews
 * on the panel before the panel joins the layout.
 */
#include "windows/map/map_window.h"

#include "windows/map/map_panel.h"
#include "windows/map/map_view.h"
#include "windows/map/scene_content.h"

#include "data/routes.h"
#include "map/base_map.h"
#include "map/flight_scene.h"

#include <QLabel>

#include <QVBoxLayout>

namespace rd {

MapPanel* makeRouteMapPanel(const Competition& competition, int route, QWidget* parent)
{
    QString error;
    // On failure, competitionBaseMap fills error. The panel below is built in either case.
    std::shared_ptr<const map::BaseMap> baseMap = map::competitionBaseMap(competition.dir, &error);
    auto content = std::make_unique<SceneContent>(map::buildFlightScene(competition, route), baseMap);
    auto* panel = new MapPanel(std::move(content), parent);
    // A broken base map does not keep the map from showing: it says why it is missing.
    if (!error.isEmpty())
        panel->statusLine()->setText(error + QStringLiteral(" The map is drawn without it."));
    return panel;
}

MapWindow::MapWindow(const Competition& competition, int route, const std::vector<int>& startingNumbers,
                     QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Map of the Route - %1 route").arg(routeWord(route)));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_panel = makeRouteMapPanel(competition, route, this);
    // The panel must exist before crews can be ticked. The list is passed on as it stands,
    // including when it is empty.
    m_panel->showCrews(startingNumbers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_panel);
    resize(1200, 800);
}

MapWindow::~MapWindow() = default;

void openMapWindow(const Competition& competition, int route, const std::vector<int>& startingNumbers,
                   QWidget* parent)
{
    // The dialog lives on the stack, so exec blocks until it closes and the window is destroyed on
    // return.
    MapWindow window(competition, route, startingNumbers, parent);
    window.exec();
}

} // namespace rd
