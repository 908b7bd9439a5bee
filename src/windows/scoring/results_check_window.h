#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <QDialog>

#include <vector>

class QTableView;

namespace rd {

class TableModel;

// The results check of GOprVysl: the listed rows of cdsVys, in their
// order, with every field the ranking reads, before the places are set.
// Escape closes it and the printing goes on.
class ResultsCheckWindow : public QDialog {
    Q_OBJECT
public:
    ResultsCheckWindow(Competition& competition, const std::vector<int>& rows, UserDialogs& dialogs,
                       QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    TableModel* model() const { return m_model; }

private:
    TableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
};

} // namespace rd
