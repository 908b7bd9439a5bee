#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"
#include "reports/tables/competitor_list.h"
#include "shell/program_settings.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QTableView;

namespace rd {

class TableModel;

// "Competitors": the crews of the competition in a grid with its sort
// orders and the count of crews with an airspeed; closing runs the
// competitors' closing steps.
class CompetitorsWindow : public QDialog {
    Q_OBJECT
public:
    CompetitorsWindow(Competition& competition, UserDialogs& dialogs, WindowGeometry& geometry,
                      QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    TableModel* model() const { return m_model; }
    QLabel* countLabel() const { return m_count; }
    void setOrder(reports::CompetitorOrder order);
    void insertCrew();
    void deleteCrew();
    // Reads a crews spreadsheet, shows what it holds and imports it as the
    // user chooses; false when nothing was imported.
    bool importCrewFile(const QString& path);
    void done(int result) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void chooseCrewFile();
    void printList(bool preview, bool unfiltered);
    void showCount();

    Competition& m_competition;
    UserDialogs& m_dialogs;
    WindowGeometry& m_geometry;
    reports::CompetitorOrder m_order = reports::CompetitorOrder::None;
    IndexDef m_index;
    TableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_count = nullptr;
    QButtonGroup* m_sorted = nullptr;
    Competition::Subscription m_changes;
};

} // namespace rd
