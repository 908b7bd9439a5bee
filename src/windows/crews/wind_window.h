#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <QDialog>

#include <optional>

class QTableView;

namespace rd {

class TableModel;

// "Wind": direction and speed per group of a route; groups are made by the
// starting lists, never here. Closing saves the wind and takes it to the crews.
class WindWindow : public QDialog {
    Q_OBJECT
public:
    WindWindow(Competition& competition, UserDialogs& dialogs, int route, QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    TableModel* model() const { return m_model; }
    void done(int result) override;

private:
    Competition& m_competition;
    UserDialogs& m_dialogs;
    int m_route;
    std::optional<WindowShowing> m_showing;
    TableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
};

} // namespace rd
