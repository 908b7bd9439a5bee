#pragma once

#include "windows/map/map_content.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace rd {

class MapView;

// The map of a route with its crew list beside it: ticked crews' tracks are
// drawn; a crew without a track cannot be ticked and says why.
class MapPanel : public QWidget {
    Q_OBJECT
public:
    explicit MapPanel(std::unique_ptr<MapContent> content, QWidget* parent = nullptr);
    ~MapPanel() override;

    MapView* view() const { return m_view; }
    QTreeWidget* crewList() const { return m_crews; }
    QLabel* statusLine() const { return m_status; }
    QPushButton* fitButton() const { return m_fit; }
    QPushButton* distanceButton() const { return m_distance; }
    const MapContent& content() const { return *m_content; }

    // Ticks exactly these crews (starting numbers); all crews with a track when empty.
    void showCrews(const std::vector<int>& startingNumbers);
    void showAll(bool on);
    const std::vector<bool>& shown() const { return m_shown; }
    // Shows the crew's fixes around the time numbered and zooms to them.
    void focusOn(const MapFocus& focus);
    void clearFocus();

private:
    void build();
    void crewToggled(QTreeWidgetItem* item, int column);

    std::unique_ptr<MapContent> m_content;
    std::vector<bool> m_shown;
    std::optional<MapFocus> m_focus;
    MapView* m_view = nullptr;
    QTreeWidget* m_crews = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_fit = nullptr;
    QPushButton* m_distance = nullptr;
    bool m_filling = false;
};

} // namespace rd
