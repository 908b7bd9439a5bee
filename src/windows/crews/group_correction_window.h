#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <QDialog>

#include <optional>
#include <vector>

class QTableView;

namespace rd {

class TableModel;

// "The opportunity to change group no.": the crews that share an aircraft,
// whose groups the user may move within 1..groups.
class GroupCorrectionWindow : public QDialog {
    Q_OBJECT
public:
    GroupCorrectionWindow(Competition& competition, UserDialogs& dialogs, const std::vector<int>& rows, int groups,
                          QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    TableModel* model() const { return m_model; }
    // "O.K." closes only when every group lies within 1..groups.
    void accept() override;

private:
    Competition& m_competition;
    UserDialogs& m_dialogs;
    std::vector<int> m_rows;
    int m_groups;
    std::optional<WindowShowing> m_showing;
    IndexDef m_order;
    TableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
};

// Opens the dialog over the calculation's rows; the calculation's callback.
bool correctGroupsInDialog(Competition& competition, UserDialogs& dialogs, const std::vector<int>& rows, int groups,
                           QWidget* parent);

} // namespace rd
