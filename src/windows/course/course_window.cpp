/*
 * Edits the course table of the current route in a grid dialog with two pages: Coordinates, where
 * rows are typed, inserted and deleted, and Map, where distances and tracks measured on the map
 * are entered for rows whose CisMi lies between kTakeOff and kLandingPoint. A TableModel over
 * c.trat filters the rows to the route and orders them. On the coordinates page, currentChanged
 * applies per-column rules as the cursor moves along a row (leaveCell may refuse a value or jump
 * ahead, enterCell fills defaults or names the point) and then opens the cell's editor. m_moving
 * marks moves made by these rules so they do not run the rules again. Every close saves the table
 * and computes the route.
 */
#include "windows/course/course_window.h"
#include "windows/common/grid_fit.h"

#include "course/course_editing.h"
#include "course/route_check.h"
#include "data/backups.h"
#include "data/competition_store.h"
#include "data/routes.h"
#include "data/settings_line.h"
#include "models/table_model.h"
#include "windows/common/cell_edit_delegate.h"
#include "windows/common/empty_note.h"
#include "windows/common/route_colours.h"
#include "windows/common/text_limit.h"
#include "windows/common/window_helpers.h"
#include "windows/reports/report_preview.h"
#include "windows/reports/report_printing.h"
#include "workflows/course_print_workflows.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace rd {

namespace {

// leaveCell's jumps count on this order: from Longitude (4) eight ahead is Valid? (12); from TP
// Altitude (5) two ahead is Altitude Max. (7).
std::vector<GridColumn> coordinateColumns()
{
    using namespace cdsTrat;
    using C = GridColumn;
    return {C::of(CisUs, QStringLiteral("Leg No.")),
            C::of(CisMi, QStringLiteral("Place type")),
            C::of(Misto, QStringLiteral("Place name")),
            C::of(Latit, QStringLiteral("Latitude")).withDecimals(6),
            C::of(Long, QStringLiteral("Longitude")).withDecimals(6),
            C::of(VyskaTP, QStringLiteral("TP Altitude")),
            C::of(ZadanaVyskaMin, QStringLiteral("Altitude Min.")),
            C::of(ZadanaVyskaMax, QStringLiteral("Altitude Max.")),
            C::of(CircInt, QStringLiteral("Leg type")),
            C::of(LatitKruz, QStringLiteral("Arc centr. latit.")).withDecimals(6),
            C::of(LongKruz, QStringLiteral("Arc centr. longit.")).withDecimals(6),
            C::of(MerenyCP, QStringLiteral("Time check?")),
            C::of(Pl, QStringLiteral("Valid?"))};
}

std::vector<GridColumn> mapColumns()
{
    using namespace cdsTrat;
    using C = GridColumn;
    return {C::of(CisUs, QStringLiteral("Leg No."), false),
            C::of(CisMi, QStringLiteral("Place type"), false),
            C::of(Misto, QStringLiteral("Place name"), false),
            C::of(DelkaUs, QStringLiteral("Distance from coordinates"), false),
            C::of(DelkaUsMap, QStringLiteral("Distance from the map")),
            C::of(TUZ, QStringLiteral("True track from coordinates"), false),
            C::of(TUZMap, QStringLiteral("True track from the map")),
            C::of(AzimBr, QStringLiteral("Inbound track"))};
}

// Hint lists take no focus, so showing one never pulls focus from the grid; they start hidden and
// are shown for the matching column.
QListWidget* hintList(const QStringList& items, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->addItems(items);
    list->setFocusPolicy(Qt::NoFocus);
    list->setMaximumWidth(220);
    list->hide();
    return list;
}

} // namespace

CourseWindow::CourseWindow(CourseContext& context, WindowGeometry& geometry, Page page, QWidget* parent)
    : QDialog(parent), m_context(context), m_geometry(geometry), m_page(page),
      m_route(context.competition.settings.GCisEt)
{
    setWindowTitle(QStringLiteral("Route"));
    // m_mapShowing is set only for the map page and reset first in done.
    if (page == Page::Map)
        m_mapShowing.emplace(m_context.competition, ShowingWindow::CourseMapGrid);
    m_intermediatePoints = hasIntermediatePoints(m_context.competition, m_route);
    build();
    // A stored position of 0,0 counts as none and leaves the dialog's own placement; no width is
    // passed, so build's width of 1000 stays.
    if (m_geometry.left != 0 || m_geometry.top != 0)
        applyGeometry(this, m_geometry.left, m_geometry.top, m_geometry.height);
    m_grid->setFocus();
    // Setting the current cell runs currentChanged, so the first cell's rules apply and its editor
    // opens if it is editable.
    if (m_model->rowCount() > 0)
        moveTo(0, page == Page::Map ? 1 : 0);
}

CourseWindow::~CourseWindow() = default;

void CourseWindow::build()
{
    Competition& c = m_context.competition;
    const bool map = m_page == Page::Map;
    m_model = new TableModel(c, TableId::Trat, map ? mapColumns() : coordinateColumns(), m_context.dialogs, this);
    m_model->setLocale(QLocale());
    const int route = m_route;
    // The route is captured by value; the map page also leaves out rows at or below kTakeOff,
    // while both pages leave out rows from kLandingPoint on.
    m_model->setFilter([&c, route, map](int row) {
        const CourseRecord& r = c.trat[row];
        return r.CisEt == route && (map ? r.CisMi > kTakeOff && r.CisMi < kLandingPoint : r.CisMi < kLandingPoint);
    });
    m_model->setOrder(&indexes::courseDefault());
    if (map) {
        // The SP has no leg before it to measure.
        const int distance = m_model->columnOf(cdsTrat::DelkaUsMap);
        const int track = m_model->columnOf(cdsTrat::TUZMap);
        // gridRow 0 is the first row left after the filter; every other cell keeps the model's own
        // editability.
        m_model->setCellEditable([distance, track](int gridRow, int column) {
            return gridRow != 0 || (column != distance && column != track);
        });
    }

    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells open for editing as the column rules decide (enterCell), never
    // by themselves: an editor opened on a cell that a rule then fills would
    // write its old text back when it closes.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    auto* delegate = new CellEditDelegate(m_grid);
    // Queued, so the move runs after the editor's key event has been handled.
    connect(delegate, &CellEditDelegate::enterPressed, this, &CourseWindow::moveOn, Qt::QueuedConnection);
    m_grid->setItemDelegate(delegate);
    // The grid's own filter catches Enter, Insert and Ctrl+Delete; the viewport's marks a mouse
    // press, so the next current-cell change counts as a click.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    m_grid->horizontalHeader()->setStyleSheet(routeStyleSheet(QStringLiteral("QHeaderView::section"), m_route));
    fitColumns(m_grid, m_model->columnOf(cdsTrat::Misto));
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &CourseWindow::currentChanged);

    // With GDvePrist the place hints add the two intermediate point types.
    m_placeHints =
        hintList(c.settings.GDvePrist ? QStringList{"1 - T/O", "2 - SP", "4 - TP", "5 - FP", "6 - iFP", "7 - iSP"}
                                      : QStringList{"1 - T/O", "2 - SP", "4 - TP", "5 - FP"},
                 this);
    m_legHints = hintList({"              Arc type:", " 0 - not a beginning of an arc", " 1 - clockwise flight",
                           " 2 - anticlockwise flight"},
                          this);

    auto* navigator = new QHBoxLayout;
    // Navigator buttons take no focus, so clicking one leaves focus in the grid.
    const auto navButton = [&](const QString& text, const QString& tip, auto slot) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, slot);
        navigator->addWidget(b);
        return b;
    };
    navButton(QStringLiteral("|<"), QStringLiteral("First"), [this] { navigate(0); });
    // navigate clamps, so "<" on the first row stays there; every navigator move goes to column 0.
    navButton(QStringLiteral("<"), QStringLiteral("Prior"), [this] { navigate(m_grid->currentIndex().row() - 1); });
    navButton(QStringLiteral(">"), QStringLiteral("Next"), [this] { navigate(m_grid->currentIndex().row() + 1); });
    navButton(QStringLiteral(">|"), QStringLiteral("Last"), [this] { navigate(m_model->rowCount() - 1); });
    if (!map) {
        navButton(QStringLiteral("+"), QStringLiteral("Insert"), [this] { insertRow(); });
        navButton(QStringLiteral("-"), QStringLiteral("Delete"), [this] { deleteRow(); });
    }
    navigator->addStretch();

    auto* buttons = new QHBoxLayout;
    if (map && c.settings.GDvePrist) {
        buttons->addWidget(new QLabel(QStringLiteral("T/G airfield:"), this));
        // Routes count from 1, so route 1 reads GJmenoLet[0], and its setting name is GJmenoLet1.
        m_airfield = new QLineEdit(c.settings.GJmenoLet[m_route - 1], this);
        limitTextLength(m_airfield, settingTextLength(QStringLiteral("GJmenoLet%1").arg(m_route)),
                        QStringLiteral("T/G airfield"));
        connect(m_airfield, &QLineEdit::editingFinished, this, [this] {
            const SettingEdit edit = setSetting(m_context.competition.settings,
                                                QStringLiteral("GJmenoLet%1").arg(m_route), m_airfield->text());
            // A refused name is warned about and the box goes back to the stored name.
            if (!edit.refusal.isEmpty()) {
                m_context.dialogs.warning(edit.refusal);
                m_airfield->setText(m_context.competition.settings.GJmenoLet[m_route - 1]);
            }
        });
        buttons->addWidget(m_airfield);
    }
    buttons->addStretch();
    const auto button = [&](const QString& text, std::function<void()> action) {
        return addButton(buttons, this, text, std::move(action));
    };
    button(QStringLiteral("P&review"), [this] { printCourse(true); });
    button(QStringLiteral("&Print"), [this] { printCourse(false); });
    if (!map)
        button(QStringLiteral("Empty (reset) route"), [this] { emptyRoute(); });
    button(QStringLiteral("&Close"), [this] { accept(); });

    auto* body = new QHBoxLayout;
    body->addWidget(m_grid, 1);
    auto* hints = new QVBoxLayout;
    hints->addWidget(m_placeHints);
    hints->addWidget(m_legHints);
    hints->addStretch();
    body->addLayout(hints);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(navigator);
    if (!map)
        layout->addWidget(makeEmptyNote(m_model,
                                        QStringLiteral("The %1 route has no points yet: press Insert to type its "
                                                       "first T/O row, or close the window and read the course "
                                                       "from a file (Route › Read Course from File).")
                                            .arg(routeWord(route)),
                                        this));
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(1000, 520);
}

void CourseWindow::moveTo(int row, int column)
{
    // Out-of-range cells are ignored, so moving past the last row does nothing.
    if (row < 0 || row >= m_model->rowCount() || column < 0 || column >= m_model->columnCount())
        return;
    m_grid->setCurrentIndex(m_model->index(row, column));
}

void CourseWindow::navigate(int row)
{
    moveTo(std::clamp(row, 0, m_model->rowCount() - 1), 0);
}

void CourseWindow::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // m_clicked is read and cleared on every change, so a press counts only for the change it
    // caused.
    const bool clicked = m_clicked;
    m_clicked = false;
    // Moves made by the rules, and every move on the map page, run no column rules; the map page
    // only opens the editor.
    if (m_moving || m_page != Page::Coordinates) {
        m_placeHints->hide();
        m_legHints->hide();
        if (!m_moving && current.isValid())
            openEditor(current);
        return;
    }
    // The rules of leaving a column belong to moving along the row; going up
    // or down, or clicking into another row, leaves the old row as it is.
    const bool alongTheRow =
        previous.isValid() && previous.row() == current.row() && previous.column() != current.column();
    // A refused leave has already set the cursor back (refuseCell) or ahead (jump) under m_moving,
    // so the current cell's rules are not run.
    if (alongTheRow && !leaveCell(previous))
        return;
    if (current.isValid())
        enterCell(current, clicked);
}

void CourseWindow::openEditor(const QModelIndex& cell)
{
    // Read-only cells are passed over without an editor.
    if (m_model->flags(cell) & Qt::ItemIsEditable)
        m_grid->edit(cell);
}

void CourseWindow::moveOn()
{
    m_placeHints->hide();
    m_legHints->hide();
    const QModelIndex current = m_grid->currentIndex();
    // At the last column Enter wraps to column 0 of the next row; on the last row moveTo ignores
    // it.
    if (current.column() + 1 < m_model->columnCount())
        moveTo(current.row(), current.column() + 1);
    else
        moveTo(current.row() + 1, 0);
}

bool CourseWindow::leaveCell(const QModelIndex& cell)
{
    Competition& c = m_context.competition;
    const FieldDef& field = m_model->fieldOf(cell.column());
    const int row = m_model->tableRow(cell.row());
    // The jump is capped at the last column and made under m_moving, so the cell jumped to runs no
    // rules and opens no editor.
    const auto jump = [&](int columns) {
        m_moving = true;
        m_grid->setCurrentIndex(
            m_model->index(cell.row(), std::min(cell.column() + columns, m_model->columnCount() - 1)));
        m_moving = false;
    };
    if (field.is(cdsTrat::CisMi)) {
        const QString refusal = placeTypeRefusal(c.trat[row].CisMi, c.settings.GDvePrist);
        if (!refusal.isEmpty()) {
            refuseCell(cell, refusal);
            return false;
        }
    } else if (field.is(cdsTrat::CircInt)) {
        const QString refusal = legTypeRefusal(c.trat[row].CircInt);
        if (!refusal.isEmpty()) {
            refuseCell(cell, refusal);
            return false;
        }
    } else if (field.is(cdsTrat::Long) && takeOffRowDefaults(c, row)) {
        jump(8);
        return false;
    } else if (field.is(cdsTrat::VyskaTP) && finishRowDefaults(c, row)) {
        jump(2);
        return false;
    }
    return true;
}

void CourseWindow::refuseCell(const QModelIndex& cell, const QString& message)
{
    m_context.dialogs.warning(message);
    const FieldDef& field = m_model->fieldOf(cell.column());
    // The refused value is reset to 0 in the table before the editor reopens on the cell, with the
    // matching hint list shown.
    m_context.competition.trat.setComputedValue(m_model->tableRow(cell.row()), field, 0);
    m_moving = true;
    m_grid->setCurrentIndex(cell);
    m_moving = false;
    m_placeHints->setVisible(field.is(cdsTrat::CisMi));
    m_legHints->setVisible(field.is(cdsTrat::CircInt));
    m_grid->edit(cell);
}

void CourseWindow::enterCell(const QModelIndex& cell, bool clicked)
{
    Competition& c = m_context.competition;
    const FieldDef& field = m_model->fieldOf(cell.column());
    const int row = m_model->tableRow(cell.row());
    m_placeHints->setVisible(field.is(cdsTrat::CisMi));
    m_legHints->setVisible(field.is(cdsTrat::CircInt));

    if (field.is(cdsTrat::Misto)) {
        // A name the user clicks into is kept for typing; arriving from the
        // place type names the point and moves on.
        if (clicked && !c.trat[row].Misto.isEmpty())
            return openEditor(cell);
        const NamingOutcome named = nameFromPlaceType(c, row, c.settings.GDvePrist, m_intermediatePoints);
        const int place = c.trat[row].CisMi;
        // Entering a kInterFinish or kInterStart place with GDvePrist on records that the route
        // has intermediate points, for naming later rows.
        if ((place == kInterFinish || place == kInterStart) && c.settings.GDvePrist)
            m_intermediatePoints = true;
        if (named.named && !clicked) {
            // Deferred with a zero timer, so the move runs after the current change has been
            // handled.
            QTimer::singleShot(0, this, [this, cell] { moveTo(cell.row(), cell.column() + 1); });
            return;
        }
        openEditor(cell);
        // The user completes the name after "TP ".
        if (auto* editor = qobject_cast<QLineEdit*>(m_grid->indexWidget(cell)); editor && named.editWithSpace)
            editor->setText(QStringLiteral("TP "));
        return;
    }
    if (field.is(cdsTrat::Latit)) {
        const QString refusal = latitudeEntryRefusal(c.trat[row]);
        if (!refusal.isEmpty()) {
            m_context.dialogs.warning(refusal);
            // A refused latitude sends the cursor back to column 0 of the row, deferred for the
            // same reason.
            QTimer::singleShot(0, this, [this, cell] { moveTo(cell.row(), 0); });
            return;
        }
    } else if (field.is(cdsTrat::ZadanaVyskaMax)) {
        // The defaults go in before the editor opens, so the editor starts from them rather than
        // writing older text back.
        altitudeEntryDefaults(c, row);
    }
    openEditor(cell);
}

void CourseWindow::insertRow()
{
    Competition& c = m_context.competition;
    // insertCourseRow gives a save error and a table row, negative when nothing was inserted;
    // gridRowOf finds that row in the filtered and ordered grid.
    const InsertResult inserted = insertCourseRow(c, m_route);
    if (!inserted.saveError.isEmpty())
        m_context.dialogs.error(inserted.saveError);
    if (inserted.row < 0)
        return;
    // Under m_moving, so the new row runs no column rules; its first editor is opened directly.
    m_moving = true;
    m_grid->setCurrentIndex(m_model->index(m_model->gridRowOf(inserted.row), 0));
    m_moving = false;
    openEditor(m_grid->currentIndex());
}

void CourseWindow::deleteRow()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || !m_context.dialogs.question(QStringLiteral("Delete record?")))
        return;
    m_context.competition.trat.deleteRow(m_model->tableRow(current.row()));
    // After a delete the cursor stays on the same grid row, or on the new last row.
    navigate(std::min(current.row(), m_model->rowCount() - 1));
}

void CourseWindow::emptyRoute()
{
    if (m_context.dialogs.question(QStringLiteral("Really empty route?")))
        clearRoute(m_context, m_route);
    // The window closes whether or not the route was emptied.
    accept();
}

bool CourseWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses on the viewport, that is on cells, count as clicks.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress)
        m_clicked = true;
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            moveOn();
            // Enter is taken here when no editor is open; an open editor's Enter arrives through
            // the delegate's enterPressed instead.
            return true;
        }
        // The coordinates grid gains and loses rows as the navigator does;
        // the map grid neither.
        if (key->key() == Qt::Key_Insert) {
            if (m_page == Page::Coordinates)
                insertRow();
            // Insert and Ctrl+Delete are consumed on the map page too, so the grid does nothing
            // with them there.
            return true;
        }
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
            if (m_page == Page::Coordinates)
                deleteRow();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CourseWindow::changeEvent(QEvent* event)
{
    // The position and height are stored each time the shown window loses activation; done does
    // not store them.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        storeGeometry(this, m_geometry.left, m_geometry.top, m_geometry.height);
    QDialog::changeEvent(event);
}

void CourseWindow::printCourse(bool preview)
{
    Competition& c = m_context.competition;
    // The check result goes into GZkTr; a failed check moves the cursor to the first cell and
    // keeps the window open.
    m_context.state.GZkTr = checkRoute(c, m_route, m_context.dialogs);
    if (!m_context.state.GZkTr) {
        moveTo(0, 0);
        return;
    }
    computeCurrentRoute(m_context);
    reports::PreparedReport prepared = coursePrint(c, m_route);
    const reports::Document document = prepared.report.prepare();
    if (preview) {
        reports::showPreview(document, windowTitle(), c.settings.GShowPrnDialog, this, c.dir);
    } else {
        const QString failure = reports::printDocument(document, this, c.settings.GShowPrnDialog);
        if (!failure.isEmpty())
            m_context.dialogs.error(failure);
    }
    // After a preview or print the window closes, and done saves and computes once more.
    accept();
}

void CourseWindow::done(int result)
{
    Competition& c = m_context.competition;
    // done runs on every close (Close, Escape, printing, emptying), so the Trat table is saved and
    // the current route computed each time.
    m_mapShowing.reset();
    saveTable(c, TableId::Trat, m_context.dialogs);
    computeCurrentRoute(m_context);
    QDialog::done(result);
}

bool openCourseWindow(CourseContext& context, WindowGeometry& geometry, CourseWindow::Page page, QWidget* parent)
{
    // GTrat records the page even when the evaluator is missing and no window opens.
    context.state.GTrat = page == CourseWindow::Page::Coordinates;
    if (!context.evaluator.present()) {
        context.dialogs.error(kEvaluatorMissing);
        return false;
    }
    // The map page computes the route before its grid reads the course.
    if (page == CourseWindow::Page::Map)
        computeCurrentRoute(context);
    CourseWindow window(context, geometry, page, parent);
    // exec blocks until the dialog closes; the window lives only in this call.
    window.exec();
    return true;
}

} // namespace rd
