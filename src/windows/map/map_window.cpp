#include "windows/map/map_window.h"

#include "windows/map/map_panel.h"
#include "windows/map/map_view.h"
#include "windows/map/scene_content.h"

#include "data/routes.h"
#include "map/flight_scene.h"

#include <QVBoxLayout>

namespace rd {

MapPanel* makeRouteMapPanel(const Competition& competition, int route, QWidget* parent)
{
    std::shared_ptr<const map::BaseMap> baseMap; // BASEMAP-MERGE
    auto content = std::make_unique<SceneContent>(map::buildFlightScene(competition, route), baseMap);
    return new MapPanel(std::move(content), parent);
}

MapWindow::MapWindow(const Competition& competition, int route, const std::vector<int>& startingNumbers,
                     QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Map of the Route - %1 route").arg(routeWord(route)));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_panel = makeRouteMapPanel(competition, route, this);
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
    MapWindow window(competition, route, startingNumbers, parent);
    window.exec();
}

} // namespace rd
