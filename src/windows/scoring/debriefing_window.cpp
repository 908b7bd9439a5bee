/*
 * A dialog listing the crews of the competition's selected route (GCisEt) whose PVR is above zero,
 * ordered by the route's start number. The user selects rows and then previews or prints their
 * debriefing forms, or opens their flights on the map. Selected view rows become table rows
 * through the model's tableRow, and then the route's start numbers. The filled forms go through
 * m_output, which by default shows the preview or prints at once; setOutput can replace it. The
 * window's position is written to the shared WindowGeometry whenever it loses activation while
 * visible, and is applied again the next time the window opens.
 */
#include "windows/scoring/debriefing_window.h"
#include "windows/common/grid_fit.h"

#include "models/table_model.h"
#include "windows/common/route_colours.h"
#include "windows/common/window_helpers.h"
#include "windows/map/map_window.h"
#include "windows/reports/report_preview.h"
#include "windows/reports/report_printing.h"
#include "workflows/penalty_print_workflows.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

namespace rd {

namespace {

// All seven columns are read-only; PorStN, CasStN and SkupN take the route because each route has
// its own start number, take-off time and group.
std::vector<GridColumn> crewColumns(int route)
{
    using namespace cdsJm;
    using C = GridColumn;
    return {C::of(PorStN(route), QStringLiteral("Start No"), false),
            C::of(CasStN(route), QStringLiteral("T/O time"), false),
            C::of(SkupN(route), QStringLiteral("Group"), false),
            C::of(Jmeno, QStringLiteral("Name"), false),
            C::of(AK, QStringLiteral("Team"), false),
            C::of(Imatr, QStringLiteral("Registration"), false),
            C::of(PVR, QStringLiteral("TAS"), false)};
}

// The preview passes on the competition's "show print dialog" setting; direct printing passes
// false. printDocument returns an empty string on success, and any other text is shown as an
// error.
void showOrPrint(const reports::Document& doc, bool preview, QWidget* parent, UserDialogs& dialogs,
                 bool showPrintDialog, const QString& competitionDir)
{
    if (preview) {
        reports::showPreview(doc, QStringLiteral("Debriefing forms"), showPrintDialog, parent, competitionDir);
        return;
    }
    // "&Print" prints at once, without the print dialog.
    const QString failure = reports::printDocument(doc, parent, false);
    if (!failure.isEmpty())
        dialogs.error(failure);
}

} // namespace

DebriefingWindow::DebriefingWindow(CourseContext& context, Progress& progress, WindowGeometry& geometry,
                                   QWidget* parent)
    : QDialog(parent), m_context(context), m_progress(progress), m_geometry(geometry),
      m_route(context.competition.settings.GCisEt)
{
    setWindowTitle(QStringLiteral("Debriefing forms"));
    m_order.name = QStringLiteral("DebriefingOrder");
    // The only sort key is the route's start number column.
    m_order.keys.push_back({&cdsJm::PorStN(m_route), false});
    // The lambda reads the settings and folder when it is called, not when it is built, so a
    // setting changed while the window is open still applies.
    m_output = [this](const reports::Document& doc, bool preview, QWidget* parent) {
        showOrPrint(doc, preview, parent, m_context.dialogs, m_context.competition.settings.GShowPrnDialog,
                    m_context.competition.dir);
    };
    build();
    // A stored left and top of both zero counts as no saved position, and the window is centred on
    // the primary screen; otherwise the stored left, top and height are applied.
    if (m_geometry.left == 0 && m_geometry.top == 0) {
        if (const QScreen* screen = QApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    } else {
        applyGeometry(this, m_geometry.left, m_geometry.top, m_geometry.height);
    }
    // Nothing is selected at first, so Preview or Print with no click gives the "select
    // competitors" message instead of forms for a row chosen by default.
    m_grid->clearSelection();
    m_grid->setFocus();
}

DebriefingWindow::~DebriefingWindow() = default;

void DebriefingWindow::build()
{
    Competition& c = m_context.competition;
    m_model = new TableModel(c, TableId::Jm, crewColumns(m_route), m_context.dialogs, this);
    m_model->setLocale(QLocale());
    // Only crews whose PVR is above zero are listed; c is captured by reference to the competition
    // held in the context.
    m_model->setFilter([&c](int row) { return c.jm[row].PVR > 0; });
    m_model->setOrder(&m_order);

    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The column fitting is given the Name column's position in the model.
    fitColumns(m_grid, m_model->columnOf(cdsJm::Jmeno));
    m_grid->horizontalHeader()->setStyleSheet(routeStyleSheet(QStringLiteral("QHeaderView::section"), m_route));
    // A double click on a row runs the same path as "P&review".
    connect(m_grid, &QTableView::doubleClicked, this, [this] { previewOrPrint(true); });

    auto* buttons = new QHBoxLayout;
    m_mapBox = new QCheckBox(
        QStringLiteral("Print the Print the flight &map on debriefing formsflight map on debriefing forms"), this);
    m_mapBox->setObjectName(QStringLiteral("cbMapaBL"));
    m_mapBox->setChecked(c.settings.GMapaBL);
    // When the setting cannot be stored, the box is set back to the stored value with its signals
    // blocked, so the revert does not run this handler again.
    connect(m_mapBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!setFlightMapsOnForms(m_context.competition, on, m_context.dialogs)) {
            const QSignalBlocker block(m_mapBox);
            m_mapBox->setChecked(m_context.competition.settings.GMapaBL);
        }
    });
    buttons->addWidget(m_mapBox);
    buttons->addStretch();
    // Each button goes into the bottom row; the helper returns it, so "&Map" can also get a
    // tooltip.
    const auto button = [&](const QString& text, std::function<void()> action) {
        return addButton(buttons, this, text, std::move(action));
    };
    button(QStringLiteral("P&review"), [this] { previewOrPrint(true); });
    button(QStringLiteral("&Print"), [this] { previewOrPrint(false); });
    button(QStringLiteral("&Map"), [this] {
        showMap();
    })->setToolTip(QStringLiteral("The selected crews' flights on the map of the route."));
    button(QStringLiteral("&Close"), [this] { accept(); });

    m_status = new QLabel(kDebriefingHint, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    resize(760, 520);
}

// selectedIndexes has one index per cell, seven for each selected row; the set merges them into
// one table row each and sorts them. PorStN is 0-based while routes count from 1, hence m_route -
// 1.
std::vector<int> DebriefingWindow::selectedStartingNumbers() const
{
    std::set<int> rows;
    for (const QModelIndex& index : m_grid->selectionModel()->selectedIndexes())
        rows.insert(m_model->tableRow(index.row()));
    std::vector<int> numbers;
    for (int row : rows)
        numbers.push_back(m_context.competition.jm[row].PorStN[m_route - 1]);
    return numbers;
}

// With no selection, the user is told to select crews and focus goes back to the grid. Otherwise
// the window is hidden while the forms are prepared, the output goes to the parent window, and the
// dialog is accepted even when preparation gave nothing.
void DebriefingWindow::previewOrPrint(bool preview)
{
    const std::vector<int> numbers = selectedStartingNumbers();
    if (numbers.empty()) {
        m_context.dialogs.error(kSelectCompetitors);
        m_grid->setFocus();
        return;
    }
    hide();
    const auto prepared = debriefingForms(m_context, m_route, numbers, m_progress, std::nullopt,
                                          crewFlightMaps(m_context.competition, m_route));
    if (prepared)
        m_output(prepared->report.prepare(), preview, parentWidget());
    accept();
}

// Same selection rule as Preview and Print; the map window opens over this dialog, which stays
// open.
void DebriefingWindow::showMap()
{
    const std::vector<int> numbers = selectedStartingNumbers();
    if (numbers.empty()) {
        m_context.dialogs.error(kSelectCompetitors);
        m_grid->setFocus();
        return;
    }
    openMapWindow(m_context.competition, m_route, numbers, this);
}

// The geometry is stored only when the window is deactivated while visible, so a hidden window
// does not overwrite the stored position.
void DebriefingWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        storeGeometry(this, m_geometry.left, m_geometry.top, m_geometry.height);
    QDialog::changeEvent(event);
}

} // namespace rd
