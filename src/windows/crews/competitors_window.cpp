/*
 * Edits the crew table (TableId::Jm) through a TableModel grid, with a sort-order choice, a count
 * of crews, file import and list printing. The constructor calls `openCompetitors` and `done`
 * calls `closeCompetitors`, so the two always bracket the window's life. A subscription to
 * competition changes keeps the count current. Window geometry is read from the shared
 * WindowGeometry on opening and written back when the window loses activation and when it closes.
 */
#include "windows/crews/competitors_window.h"
#include "windows/common/grid_fit.h"

#include "common/atomic_file.h"
#include "crews/competitors.h"
#include "crews/route_tables.h"
#include "models/table_model.h"
#include "windows/common/window_helpers.h"
#include "windows/crews/crew_import_dialog.h"
#include "windows/crews/grid_helpers.h"
#include "windows/reports/report_preview.h"
#include "windows/reports/report_printing.h"
#include "workflows/crew_workflows.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace rd {

namespace {

std::vector<GridColumn> crewColumns()
{
    using namespace cdsJm;
    using C = GridColumn;
    // The order of this list sets the grid's column order; each entry binds a cdsJm field to its
    // header.
    return {C::of(Jmeno, QStringLiteral("Name")), C::of(AK, QStringLiteral("Team")),
            C::of(Typ, QStringLiteral("Type")),   C::of(Imatr, QStringLiteral("Registration")),
            C::of(PVR, QStringLiteral("TAS")),    C::of(Dvoji, QStringLiteral("Low Time Crew"))};
}

} // namespace

CompetitorsWindow::CompetitorsWindow(Competition& competition, UserDialogs& dialogs, WindowGeometry& geometry,
                                     QWidget* parent)
    : QDialog(parent), m_competition(competition), m_dialogs(dialogs), m_geometry(geometry)
{
    setWindowTitle(QStringLiteral("Competitors"));
    // Called before the model is built over the table; `done` makes the matching
    // `closeCompetitors` call.
    openCompetitors(competition, dialogs);

    m_model = new TableModel(competition, TableId::Jm, crewColumns(), dialogs, this);
    m_model->setLocale(QLocale());
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    tidyGrid(m_grid);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    fitColumns(m_grid, 0);
    new GridKeys(m_grid, false, [this] { insertCrew(); });

    auto* navigator = new QHBoxLayout;
    addNavigator(
        navigator, m_grid, [this] { insertCrew(); }, [this] { deleteCrew(); });

    auto* sortedBox = new QGroupBox(QStringLiteral("Sorted by:"), this);
    auto* sortedLayout = new QVBoxLayout(sortedBox);
    m_sorted = new QButtonGroup(this);
    // Each button id is its position, and `setOrder` casts that id directly to CompetitorOrder, so
    // this list must follow the enum's order.
    const QStringList items = {"Name", "Team", "Type", "Registration", "TAS", "None"};
    for (int k = 0; k < items.size(); ++k) {
        auto* radio = new QRadioButton(items[k], sortedBox);
        m_sorted->addButton(radio, k);
        sortedLayout->addWidget(radio);
    }
    connect(m_sorted, &QButtonGroup::idClicked, this, [this](int id) { setOrder(reports::CompetitorOrder(id)); });

    auto* countBox = new QGroupBox(QStringLiteral(" Number of crews: "), this);
    auto* countLayout = new QVBoxLayout(countBox);
    m_count = new QLabel(countBox);
    m_count->setAlignment(Qt::AlignCenter);
    QFont big = m_count->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    m_count->setFont(big);
    countLayout->addWidget(m_count);

    auto* side = new QVBoxLayout;
    side->addWidget(sortedBox);
    side->addWidget(countBox);
    side->addStretch();
    const auto button = [&](const QString& text, std::function<void()> action) {
        return addButton(side, this, text, std::move(action));
    };
    button(QStringLiteral("&Import..."), [this] { chooseCrewFile(); });
    button(QStringLiteral("P&review"), [this] { printList(true, false); });
    button(QStringLiteral("&Print"), [this] { printList(false, false); });
    button(QStringLiteral("&Close"), [this] { accept(); });

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(navigator);
    left->addWidget(m_grid, 1);
    body->addLayout(left, 1);
    body->addLayout(side);
    setLayout(body);

    // This shortcut is the only way to print the unfiltered list; the Preview button passes false.
    auto* quickList = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Z")), this);
    connect(quickList, &QShortcut::activated, this, [this] { printList(true, true); });

    // Only changes to the Jm table update the count. `m_changes` holds the subscription.
    m_changes = competition.subscribe([this](const TableChange& change) {
        if (change.table == TableId::Jm)
            showCount();
    });
    m_sorted->button(int(reports::CompetitorOrder::None))->setChecked(true);
    showCount();
    resize(900, 560);
    // Stored geometry is applied only when something was saved. A height of 0 keeps the 900x560
    // size set just above; for example, left 0, top 0 and height 0 leave the window where it is.
    if (m_geometry.height > 0 || m_geometry.left != 0 || m_geometry.top != 0)
        applyGeometry(this, m_geometry.left, m_geometry.top, m_geometry.height > 0 ? m_geometry.height : height());
    m_grid->setFocus();
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void CompetitorsWindow::showCount()
{
    int count = 0;
    // Only crews whose PVR is above 0 are counted; five rows with one PVR of 0 show 4.
    for (const CrewRecord& crew : m_competition.jm.rows())
        count += crew.PVR > 0 ? 1 : 0;
    m_count->setText(QString::number(count));
}

void CompetitorsWindow::setOrder(reports::CompetitorOrder order)
{
    m_order = order;
    m_index = reports::competitorOrderIndex(order);
    // An empty key list means no sort order. The model keeps a pointer to the member `m_index`,
    // which is replaced before the reload.
    m_model->setOrder(m_index.keys.empty() ? nullptr : &m_index);
    m_model->reload();
    // This checks the radio when `setOrder` is called from code rather than from a click.
    if (QAbstractButton* radio = m_sorted->button(int(order)))
        radio->setChecked(true);
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void CompetitorsWindow::insertCrew()
{
    const InsertResult inserted = m_competition.jm.insertRow();
    // A save error is reported, but the new row can still be valid, in which case it is selected
    // and opened for editing.
    if (!inserted.saveError.isEmpty())
        m_dialogs.error(inserted.saveError);
    if (inserted.row < 0)
        return;
    // `gridRowOf` maps the table row to its position under the current sort order.
    m_grid->setCurrentIndex(m_model->index(m_model->gridRowOf(inserted.row), 0));
    m_grid->edit(m_grid->currentIndex());
}

void CompetitorsWindow::deleteCrew()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || !m_dialogs.question(QStringLiteral("Delete record?")))
        return;
    // `tableRow` maps the grid row back through the sort order to the stored row.
    m_competition.jm.deleteRow(m_model->tableRow(current.row()));
}

void CompetitorsWindow::chooseCrewFile()
{
    const auto path = m_dialogs.chooseFile(QStringLiteral("Import crews"), m_competition.dir,
                                           QStringLiteral("Spreadsheet text (*.csv *.txt);;All files (*)"));
    if (path)
        importCrewFile(*path);
    m_grid->setFocus();
}

bool CompetitorsWindow::importCrewFile(const QString& path)
{
    // Any cell still being edited is finished first; if that fails, the import stops.
    if (!finishGridEditing(m_grid))
        return false;
    QByteArray bytes;
    QString error;
    if (!readRegularFile(path, &bytes, &error)) {
        m_dialogs.error(error);
        return false;
    }
    const auto file = readCrewFile(bytes, m_dialogs);
    if (!file)
        return false;
    CrewImportDialog preview(*file, path, m_competition.jm.rowCount(), this);
    if (preview.exec() != QDialog::Accepted)
        return false;
    const bool imported = importCrews(m_competition, *file, m_dialogs, preview.mode());
    // The grid is reloaded and the first row selected whether or not `importCrews` reports
    // success.
    m_model->reload();
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    return imported;
}

void CompetitorsWindow::printList(bool preview, bool unfiltered)
{
    reports::PreparedReport prepared = printedCompetitorList(m_competition, m_dialogs, m_order, unfiltered);
    const reports::Document document = prepared.report.prepare();
    if (preview) {
        reports::showPreview(document, windowTitle(), m_competition.settings.GShowPrnDialog, this, m_competition.dir);
    } else {
        const QString failure = reports::printDocument(document, this, m_competition.settings.GShowPrnDialog);
        if (!failure.isEmpty())
            m_dialogs.error(failure);
    }
    m_grid->setFocus();
}

void CompetitorsWindow::changeEvent(QEvent* event)
{
    // Geometry is stored when the visible window loses activation, so WindowGeometry follows moves
    // made before the user switches to another window.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        storeGeometry(this, m_geometry.left, m_geometry.top, m_geometry.height);
    QDialog::changeEvent(event);
}

void CompetitorsWindow::done(int result)
{
    // Geometry is saved only while the window is still visible, and this happens before the
    // competitor data is closed.
    if (isVisible())
        storeGeometry(this, m_geometry.left, m_geometry.top, m_geometry.height);
    closeCompetitors(m_competition, m_dialogs);
    QDialog::done(result);
}

} // namespace rd
