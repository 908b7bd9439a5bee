/*
 * Lists the route's crews that have a positive TAS in a multi-select grid and prints or previews
 * flight plans for the selected rows. In zero-time mode only rows marked Vyb appear, showing group
 * and TAS in the indexes::cdsJmFP order. In real-time mode every such crew appears, ordered by
 * start number. An event filter on the viewport adds Shift+click range ticking. printPlans turns
 * the selection into start numbers, calls refreshBeforePrinting, and then previews or prints.
 * openFlightPlanWindow opens the window only when flightPlanRows returns rows.
 */
#include "windows/crews/flight_plan_window.h"
#include "windows/common/grid_fit.h"

#include "models/table_model.h"
#include "windows/common/cell_edit_delegate.h"
#include "windows/common/window_helpers.h"
#include "windows/crews/grid_helpers.h"
#include "windows/reports/report_preview.h"
#include "windows/reports/report_printing.h"
#include "workflows/crew_workflows.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rd {

namespace {

// Group, start number and take-off time are read through the route-indexed fields; name,
// registration and TAS are the same for every route.
std::vector<GridColumn> columns(reports::FlightPlanKind kind, int route)
{
    using namespace cdsJm;
    using C = GridColumn;
    if (kind == reports::FlightPlanKind::ZeroTime)
        return {C::of(SkupN(route), QStringLiteral("Group"), false), C::of(PVR, QStringLiteral("TAS"), false)};
    return {C::of(PorStN(route), QStringLiteral("Start No"), false),
            C::of(CasStN(route), QStringLiteral("T/O Time"), false),
            C::of(SkupN(route), QStringLiteral("Group"), false),
            C::of(Jmeno, QStringLiteral("Name"), false),
            C::of(Imatr, QStringLiteral("Registration"), false),
            C::of(PVR, QStringLiteral("TAS"), false)};
}

} // namespace

FlightPlanWindow::FlightPlanWindow(CourseContext& context, Progress& progress, reports::FlightPlanKind kind,
                                   bool legTimes, WindowGeometry* geometry, QWidget* parent)
    : QDialog(parent), m_context(context), m_progress(progress), m_kind(kind), m_legTimes(legTimes),
      m_geometry(geometry), m_route(context.competition.settings.GCisEt)
{
    Competition& c = context.competition;
    const bool zero = kind == reports::FlightPlanKind::ZeroTime;
    setWindowTitle(zero ? QStringLiteral("Flight plan - zero time (by TAS)")
                        : QStringLiteral("Flight plan - real time"));
    // The real-time order is a single key: the route's start number.
    m_order = zero ? indexes::cdsJmFP(m_route) : IndexDef{QStringLiteral("PorStN"), {{&cdsJm::PorStN(m_route), false}}};
    m_model = new TableModel(c, TableId::Jm, columns(kind, m_route), context.dialogs, this);
    // The filter holds the competition by reference, so it reads current values each time rows are
    // filtered. A crew with a PVR of 0 or less never appears. In zero-time mode the crew must also
    // be marked Vyb.
    m_model->setFilter([&c, zero](int row) { return c.jm[row].PVR > 0 && (!zero || c.jm[row].Vyb); });
    m_model->setOrder(&m_order);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    tidyGrid(m_grid);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With MultiSelection a plain click toggles one row and leaves the others ticked, which the
    // click comment below relies on.
    m_grid->setSelectionMode(QAbstractItemView::MultiSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setItemDelegate(new CellEditDelegate(m_grid)); // tells a refused tick
    fitColumns(m_grid, m_model->columnOf(cdsJm::Jmeno));
    colourByRoute(m_grid, m_route);
    // A click ticks or unticks a row; Shift+click ticks the rows from the
    // last one clicked.
    m_grid->viewport()->installEventFilter(this);
    // Double-click previews only in real-time mode, where each row is a single crew.
    if (!zero)
        connect(m_grid, &QTableView::doubleClicked, this, [this] { printPlans(true); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto button = [&](const QString& text, std::function<void()> action) {
        return addButton(buttons, this, text, std::move(action));
    };
    button(QStringLiteral("P&review"), [this] { printPlans(true); });
    button(QStringLiteral("&Print"), [this] { printPlans(false); });
    button(QStringLiteral("&Close"), [this] { reject(); });
    layout->addLayout(buttons);
    resize(zero ? 360 : 760, 520);
    // A stored geometry is applied only when something was stored. A zero height with zero left
    // and top counts as nothing stored, and a zero height alone keeps the current height.
    if (m_geometry && (m_geometry->height > 0 || m_geometry->left != 0 || m_geometry->top != 0))
        applyGeometry(this, m_geometry->left, m_geometry->top, m_geometry->height > 0 ? m_geometry->height : height());
    // Any selection the view started with is cleared, so nothing is printed unless the user picks
    // it.
    m_grid->clearSelection();
    m_grid->setFocus();
}

std::vector<int> FlightPlanWindow::selectedCrews() const
{
    std::vector<int> rows;
    // selectedRows gives grid rows. tableRow maps each one back to its cdsJm row, because
    // filtering and ordering make the two differ.
    for (const QModelIndex& index : m_grid->selectionModel()->selectedRows())
        rows.push_back(m_model->tableRow(index.row()));
    return rows;
}

bool FlightPlanWindow::printPlans(bool preview)
{
    const std::vector<int> crews = selectedCrews();
    if (crews.empty()) {
        m_context.dialogs.error(m_kind == reports::FlightPlanKind::ZeroTime
                                    ? QStringLiteral("Select one or more TAS!")
                                    : QStringLiteral("Select one or more competitors!"));
        m_grid->setFocus();
        return false;
    }
    Competition& c = m_context.competition;
    // The start numbers are taken from the selection before refreshBeforePrinting runs.
    const std::vector<int> starts = startNumbersOf(c, m_route, crews);
    // After a preview the window stays for the next plans; printing closes it.
    if (!preview)
        hide();
    // When refreshBeforePrinting returns false nothing is shown or printed. In print mode the
    // window is still accepted below.
    if (refreshBeforePrinting(m_context, m_route, m_kind, m_progress)) {
        reports::PreparedReport prepared = reports::flightPlans(c, m_route, m_kind, m_legTimes, starts);
        const reports::Document document = prepared.report.prepare();
        if (preview) {
            reports::showPreview(document, windowTitle(), c.settings.GShowPrnDialog, this, c.dir);
        } else {
            const QString failure = reports::printDocument(document, parentWidget(), c.settings.GShowPrnDialog);
            if (!failure.isEmpty())
                m_context.dialogs.error(failure);
        }
    }
    // Printing always ends the window with accept, whether or not a document was produced.
    if (!preview) {
        accept();
        return true;
    }
    // The recomputations may have reloaded the rows: the same crews stay ticked.
    if (m_grid->selectionModel()->selectedRows().isEmpty())
        for (int row : crews)
            if (const int gridRow = m_model->gridRowOf(row); gridRow >= 0)
                m_grid->selectionModel()->select(m_model->index(gridRow, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_grid->setFocus();
    return true;
}

bool FlightPlanWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only mouse presses on the grid's viewport are handled here.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex clicked = m_grid->indexAt(mouse->position().toPoint());
        const QModelIndex anchor = m_grid->currentIndex();
        // Shift+left click needs both a clicked cell and a current cell. Any other press falls
        // through to the view, which toggles one row under MultiSelection.
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ShiftModifier) && clicked.isValid()
            && anchor.isValid()) {
            // The range covers every column between the two rows, whichever row is higher. For
            // example, with the current row at 5 and a click on row 2, rows 2 to 5 are added to
            // the existing selection.
            const QItemSelection range(
                m_model->index(std::min(anchor.row(), clicked.row()), 0),
                m_model->index(std::max(anchor.row(), clicked.row()), m_model->columnCount() - 1));
            m_grid->selectionModel()->select(range, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // Moving the current cell with NoUpdate leaves the selection unchanged, so the next
            // Shift+click extends from the clicked row.
            m_grid->selectionModel()->setCurrentIndex(clicked, QItemSelectionModel::NoUpdate);
            // Returning true stops the view from also toggling the clicked row.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FlightPlanWindow::changeEvent(QEvent* event)
{
    // The geometry is stored when the window loses activation while still visible. A window
    // already hidden by printPlans is not measured.
    if (m_geometry && event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        storeGeometry(this, m_geometry->left, m_geometry->top, m_geometry->height);
    QDialog::changeEvent(event);
}

void openFlightPlanWindow(CourseContext& context, Progress& progress, reports::FlightPlanKind kind, bool legTimes,
                          WindowGeometry* geometry, QWidget* parent)
{
    // When flightPlanRows returns no rows, the function returns without creating the window.
    if (flightPlanRows(context, context.competition.settings.GCisEt, kind, progress).empty())
        return;
    FlightPlanWindow window(context, progress, kind, legTimes, geometry, parent);
    window.exec();
}

} // namespace rd
