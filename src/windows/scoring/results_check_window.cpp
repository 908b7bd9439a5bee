/*
 * Shows, read-only, the given rows of the results table for checking. Columns come from the result
 * schema; the model keeps only rows in the given list and sorts them by the cdsVys index, so the
 * order follows the index, not the vector, and a repeated row shows once.
 */
#include "windows/scoring/results_check_window.h"

#include "models/table_model.h"

#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

namespace rd {

namespace {

// Umist .. PVR, every route field, the sums and the team fields, Dvoji:
// cdsVys without its headings and officials.
std::vector<GridColumn> checkColumns()
{
    std::vector<GridColumn> columns;
    const TableSchema& schema = resultSchema();
    for (const FieldDef& field : schema.fields) {
        // Fields starting with Nazev and the three named cdsVys fields are skipped.
        if (field.name.startsWith(QLatin1String("Nazev"))
            || field.isAnyOf(cdsVys::Direct, cdsVys::Judge, cdsVys::JudDir))
            continue;
        GridColumn column;
        column.field = field.id;
        column.caption = field.name;
        column.editable = false;
        if (field.type == FieldType::Boolean)
            column.format = GridColumn::Format::Check;
        columns.push_back(column);
    }
    return columns;
}

} // namespace

ResultsCheckWindow::ResultsCheckWindow(Competition& competition, const std::vector<int>& rows, UserDialogs& dialogs,
                                       QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVysledky"));
    setWindowTitle(QString::fromUtf8("Výsledky jednotlivců celkové po vyfiltrování"));
    m_model = new TableModel(competition, TableId::Vys, checkColumns(), dialogs, this);
    const std::set<int> listed(rows.begin(), rows.end());
    // The filter owns its copy of the set, so it outlives the rows argument.
    m_model->setFilter([listed](int row) { return listed.count(row) != 0; });
    m_model->setOrder(&indexes::cdsVysIndex());
    m_model->reload();
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->resizeColumnsToContents();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    // Full screen width, vertically centred.
    if (const QScreen* screen = parent ? parent->screen() : nullptr) {
        const QRect area = screen->availableGeometry();
        const int height = area.height() * 2 / 3;
        setGeometry(area.left(), area.top() + (area.height() - height) / 2, area.width(), height);
    }
}

} // namespace rd
