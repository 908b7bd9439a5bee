/*
 * Lets the user correct the group numbers of the given start-order rows. The grid shows only those
 * porSt rows, sorted by registration and then PorStPom. GridKeys swallows Insert and Ctrl+Delete,
 * so the grid neither gains nor loses rows. Accepting checks that every listed row's group lies in
 * 1..groups and keeps the window open at the first that does not. The constructor emplaces a
 * ShowingWindow::GroupCorrection entry in m_showing.
 */
#include "windows/crews/group_correction_window.h"
#include "windows/common/grid_fit.h"

#include "models/table_model.h"
#include "windows/common/window_helpers.h"
#include "windows/crews/grid_helpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

namespace rd {

GroupCorrectionWindow::GroupCorrectionWindow(Competition& competition, UserDialogs& dialogs,
                                             const std::vector<int>& rows, int groups, QWidget* parent)
    : QDialog(parent), m_competition(competition), m_dialogs(dialogs), m_rows(rows),
      m_groups(groups), m_order{QStringLiteral("ImatrPorStPom"),
                                {{&cdsPorSt::Imatr, false}, {&cdsPorSt::PorStPom, false}}}
{
    setWindowTitle(QStringLiteral("The opportunity to change group no."));
    m_showing.emplace(competition, ShowingWindow::GroupCorrection);
    using C = GridColumn;
    m_model = new TableModel(competition, TableId::PorSt,
                             {C::of(cdsPorSt::Skup, QStringLiteral("Group")),
                              C::of(cdsPorSt::Jmeno, QStringLiteral("Name"), false),
                              C::of(cdsPorSt::Imatr, QStringLiteral("Registration"), false),
                              C::of(cdsPorSt::PVR, QStringLiteral("TAS"), false)},
                             dialogs, this);
    // The row set is copied into the filter, so later changes to the caller's vector do not affect
    // which rows show. Duplicate row numbers collapse into one.
    const std::set<int> shown(rows.begin(), rows.end());
    m_model->setFilter([shown](int row) { return shown.count(row) != 0; });
    m_model->setOrder(&m_order);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    tidyGrid(m_grid);
    // With AllEditTriggers, typing on a cell starts editing it at once.
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Column 1 is the Name column.
    fitColumns(m_grid, 1);
    new GridKeys(m_grid, true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Groups 1 to %1").arg(groups), this));
    layout->addWidget(m_grid, 1);
    auto* ok = new QPushButton(QStringLiteral("O.K."), this);
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    resize(520, 360);
    // The cursor starts on the first row's group cell whenever any row is shown.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void GroupCorrectionWindow::accept()
{
    // The rows are checked in the caller's order, stopping at the first bad group. With groups =
    // 4, a Skup of 0 or 5 shows the warning and the window stays open. Only accept runs this
    // check.
    for (int row : m_rows) {
        const StartOrderRecord& crew = m_competition.porSt[row];
        if (crew.Skup < 1 || crew.Skup > m_groups) {
            m_dialogs.warning(
                QStringLiteral("The group of %1 (%2) must be from 1 to %3.").arg(crew.Jmeno, crew.Imatr).arg(m_groups));
            // gridRowOf maps the porSt row to its grid row, so the cursor lands on that crew's
            // group cell.
            m_grid->setCurrentIndex(m_model->index(m_model->gridRowOf(row), 0));
            return;
        }
    }
    QDialog::accept();
}

bool correctGroupsInDialog(Competition& competition, UserDialogs& dialogs, const std::vector<int>& rows, int groups,
                           QWidget* parent)
{
    GroupCorrectionWindow dialog(competition, dialogs, rows, groups, parent);
    dialog.exec();
    // The result is true however the dialog was closed.
    return true;
}

} // namespace rd
