/*
 * Edits the course of the current route (settings.GCisEt) in a dialog, on either the coordinates
 * page (place types below 8, with insert and delete) or the map page (types 2 to 7, with distances
 * and tracks from the map). A CourseGridModel holds the rows; moving the current cell drives the
 * entry rules. currentChanged first calls leaveCell on the cell being left, which may refuse the
 * value and send the user back, or skip columns the defaults already filled, and only then calls
 * enterCell, which names places, checks latitude entry and fills altitude defaults. m_moving marks
 * moves made by the window itself, so they do not run these rules again. Every close goes through
 * done, which saves the Trat table and recomputes the route; openCourseWindow opens the dialog
 * modally.
 */
#include "course/windows/course_window.h"

#include "course/course_editing.h"
#include "course/route_check.h"
#include "course/route_names.h"
#include "course/windows/course_grid_model.h"
#include "data/competition_store.h"

#if __has_include("reports/windows/report_preview.h")
#include "commands/course_print.h"
#include "reports/windows/report_preview.h"
#include "reports/windows/report_printing.h"
// Defined only when the report headers are present; the preview and print buttons and the body of
// printCourse depend on it.
#define RD_HAVE_COURSE_PRINT 1
#endif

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

#if __has_include("common/windows/window_helpers.h")
#include "common/windows/window_helpers.h"
// Restoring the window position in the constructor and storing it in changeEvent happen only with
// these helpers.
#define RD_HAVE_WINDOW_HELPERS 1
#endif

namespace rd {

namespace {

// One header colour per route, chosen in build by clamping the route to 1–4.
const char* const kHeaderColours[] = {"red", "green", "blue", "yellow"};

// The second value of each column is a Trat field name, which the model uses to reach the cell and
// the window uses to decide the entry rules; leaveCell's jumps count on this column order.
std::vector<CourseGridModel::Column> coordinateColumns()
{
    return {{"Leg No.", "CisUs"},
            {"Place type", "CisMi"},
            {"Place name", "Misto"},
            {"Latitude", "Latit"},
            {"Longitude", "Long"},
            {"TP Altitude", "VyskaTP"},
            {"Altitude Min.", "ZadanaVyskaMin"},
            {"Altitude Max.", "ZadanaVyskaMax"},
            {"Leg type", "CircInt"},
            {"Arc centr. latit.", "LatitKruz"},
            {"Arc centr. longit.", "LongKruz"},
            {"Time check?", "MerenyCP"},
            {"Valid?", "Pl"}};
}

// The columns computed from coordinates sit beside those entered from the map; build makes the
// computed ones read-only.
std::vector<CourseGridModel::Column> mapColumns()
{
    return {{"Leg No.", "CisUs"},
            {"Place type", "CisMi"},
            {"Place name", "Misto"},
            {"Distance from coordinates", "DelkaUs"},
            {"Distance from the map", "DelkaUsMap"},
            {"True track from coordinates", "TUZ"},
            {"True track from the map", "TUZMap"},
            {"Inbound track", "AzimBr"}};
}

// The list starts hidden and never takes focus, so showing it beside the grid leaves the grid's
// editing undisturbed.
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
    // The flag stays set only while the map page is open; the destructor and done clear it.
    m_context.competition.showing.courseMapGrid = page == Page::Map;
    // Starts from whether the route already has intermediate points; enterCell sets it once a type
    // 6 or 7 place is named with GDvePrist on.
    m_intermediatePoints = hasIntermediatePoints(m_context.competition, m_route);
    build();
#ifdef RD_HAVE_WINDOW_HELPERS
    // A stored position of 0,0 means none was stored yet, so the dialog keeps its default
    // placement.
    if (m_geometry.left != 0 || m_geometry.top != 0)
        applyGeometry(this, m_geometry.left, m_geometry.top, m_geometry.height);
#endif
    m_grid->setFocus();
    // The first row is selected, at column 1 on the map page and column 0 otherwise; with no row
    // that passes the filter nothing is selected.
    if (m_model->rowCount() > 0)
        moveTo(0, page == Page::Map ? 1 : 0);
}

CourseWindow::~CourseWindow()
{
    m_context.competition.showing.courseMapGrid = false;
}

void CourseWindow::build()
{
    Competition& c = m_context.competition;
    const bool map = m_page == Page::Map;
    // The map page leaves out T/O (kind 1) and every kind from 8 up; the coordinates page shows
    // all kinds below 8.
    m_model = new CourseGridModel(
        c, m_context.dialogs, m_route, map ? mapColumns() : coordinateColumns(),
        map ? std::function<bool(const CourseRecord&)>([](const CourseRecord& r) { return r.CisMi > 1 && r.CisMi < 8; })
            : std::function<bool(const CourseRecord&)>([](const CourseRecord& r) { return r.CisMi < 8; }),
        this);
    if (map) {
        m_model->readOnly = {QStringLiteral("CisUs"), QStringLiteral("CisMi"), QStringLiteral("Misto"),
                             QStringLiteral("DelkaUs"), QStringLiteral("TUZ")};
        // The first row has no leg before it, so its map distance and track stay read-only.
        m_model->readOnlyOnFirstRow = {QStringLiteral("DelkaUsMap"), QStringLiteral("TUZMap")};
    }

    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The filter handles Return/Enter moving and swallows insert and delete keys on the map page.
    m_grid->installEventFilter(this);
    // E.g. route 2 gives index 1, a green header with white text; route 4 or higher gives yellow
    // with black text.
    const int colour = std::clamp(m_route, 1, 4) - 1;
    m_grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: %2; }")
            .arg(QLatin1String(kHeaderColours[colour]),
                 colour == 3 ? QStringLiteral("black") : QStringLiteral("white")));
    // Each change of the current cell runs the leave and enter rules in currentChanged.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &CourseWindow::currentChanged);

    // Kinds 6 and 7 are offered only when GDvePrist is set, the same condition leaveCell passes to
    // placeTypeRefusal.
    m_placeHints =
        hintList(c.settings.GDvePrist ? QStringList{"1 - T/O", "2 - SP", "4 - TP", "5 - FP", "6 - iFP", "7 - iSP"}
                                      : QStringList{"1 - T/O", "2 - SP", "4 - TP", "5 - FP"},
                 this);
    m_legHints = hintList({"              Arc type:", " 0 - not a beginning of an arc", " 1 - clockwise flight",
                           " 2 - anticlockwise flight"},
                          this);

    auto* navigator = new QHBoxLayout;
    const auto navButton = [&](const QString& text, const QString& tip, auto slot) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        // Clicking a tool button leaves the focus on the grid.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, slot);
        navigator->addWidget(b);
        return b;
    };
    navButton(QStringLiteral("|<"), QStringLiteral("First"), [this] { navigate(0); });
    // navigate clamps, so with no current cell (row -1) "Prior" lands on row 0.
    navButton(QStringLiteral("<"), QStringLiteral("Prior"), [this] { navigate(m_grid->currentIndex().row() - 1); });
    navButton(QStringLiteral(">"), QStringLiteral("Next"), [this] { navigate(m_grid->currentIndex().row() + 1); });
    navButton(QStringLiteral(">|"), QStringLiteral("Last"), [this] { navigate(m_model->rowCount() - 1); });
    // Insert and delete exist only on the coordinates page; eventFilter also swallows their keys
    // on the map page.
    if (!map) {
        navButton(QStringLiteral("+"), QStringLiteral("Insert"), [this] { insertRow(); });
        navButton(QStringLiteral("-"), QStringLiteral("Delete"), [this] { deleteRow(); });
    }
    navigator->addStretch();

    auto* buttons = new QHBoxLayout;
    if (map && c.settings.GDvePrist) {
        buttons->addWidget(new QLabel(QStringLiteral("T/G airfield:"), this));
        m_airfield = new QLineEdit(c.settings.GJmenoLet[m_route - 1], this);
        // Each keystroke writes the airfield name straight into the route's slot GJmenoLet[m_route
        // - 1].
        connect(m_airfield, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_context.competition.settings.GJmenoLet[m_route - 1] = text; });
        buttons->addWidget(m_airfield);
    }
    buttons->addStretch();
    const auto button = [&](const QString& text, auto slot) {
        auto* b = new QPushButton(text, this);
        // Without this, Return would press the focused push button as the dialog's default.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
#ifdef RD_HAVE_COURSE_PRINT
    button(QStringLiteral("P&review"), [this] { printCourse(true); });
    button(QStringLiteral("&Print"), [this] { printCourse(false); });
#endif
    // Emptying the route is offered only on the coordinates page.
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
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(1000, 520);
}

void CourseWindow::moveTo(int row, int column)
{
    // Targets outside the grid are ignored, e.g. Return on the last cell of the last row asks for
    // a row that does not exist.
    if (row < 0 || row >= m_model->rowCount() || column < 0 || column >= m_model->columnCount())
        return;
    m_grid->setCurrentIndex(m_model->index(row, column));
}

void CourseWindow::navigate(int row)
{
    // Always lands on column 0 of a row clamped into the grid.
    moveTo(std::clamp(row, 0, m_model->rowCount() - 1), 0);
}

void CourseWindow::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The map page has no entry rules, and moves made by the window itself must not trigger them a
    // second time.
    if (m_moving || m_page != Page::Coordinates) {
        m_placeHints->hide();
        m_legHints->hide();
        return;
    }
    // A false result means leaveCell has already moved the current cell itself (back to the
    // refused cell or further along the row), so `current` is not entered.
    if (previous.isValid() && previous != current && !leaveCell(previous))
        return;
    if (current.isValid())
        enterCell(current);
}

bool CourseWindow::leaveCell(const QModelIndex& cell)
{
    Competition& c = m_context.competition;
    const QString field = m_model->fieldOf(cell.column());
    const int row = m_model->tableRow(cell.row());
    // Moves right by the given number of columns, capped at the last one, without running the
    // rules. E.g. leaving Long (column 4) jumps 8 to Valid? (column 12), and leaving TP Altitude
    // (column 5) jumps 2 to Altitude Max. (column 7).
    const auto jump = [&](int columns) {
        m_moving = true;
        m_grid->setCurrentIndex(
            m_model->index(cell.row(), std::min(cell.column() + columns, m_model->columnCount() - 1)));
        m_moving = false;
    };
    if (field == QLatin1String("CisMi")) {
        const QString refusal = placeTypeRefusal(c.trat[row].CisMi, c.settings.GDvePrist);
        if (!refusal.isEmpty()) {
            refuseCell(cell, refusal);
            return false;
        }
    } else if (field == QLatin1String("CircInt")) {
        const QString refusal = legTypeRefusal(c.trat[row].CircInt);
        if (!refusal.isEmpty()) {
            refuseCell(cell, refusal);
            return false;
        }
    } else if (field == QLatin1String("Long") && takeOffRowDefaults(c, row)) {
        jump(8);
        return false;
    } else if (field == QLatin1String("VyskaTP") && finishRowDefaults(c, row)) {
        jump(2);
        return false;
    }
    return true;
}

void CourseWindow::refuseCell(const QModelIndex& cell, const QString& message)
{
    m_context.dialogs.warning(message);
    const QString field = m_model->fieldOf(cell.column());
    // The refused value is reset to 0 before the user is sent back to enter it again.
    m_context.competition.setField(TableId::Trat, m_model->tableRow(cell.row()), field, 0);
    // Going back to the refused cell is marked as the window's own move, so the cell is not
    // left-checked again in a loop.
    m_moving = true;
    m_grid->setCurrentIndex(cell);
    m_moving = false;
    m_grid->edit(cell);
}

void CourseWindow::enterCell(const QModelIndex& cell)
{
    Competition& c = m_context.competition;
    const QString field = m_model->fieldOf(cell.column());
    const int row = m_model->tableRow(cell.row());
    m_placeHints->setVisible(field == QLatin1String("CisMi"));
    m_legHints->setVisible(field == QLatin1String("CircInt"));

    if (field == QLatin1String("Misto")) {
        // nameFromPlaceType may fill the place name from the kind; when it does, the cursor moves
        // on after the current change has been handled, through a zero timer.
        const NamingOutcome named = nameFromPlaceType(c, row, c.settings.GDvePrist, m_intermediatePoints);
        const int place = c.trat[row].CisMi;
        if ((place == 6 || place == 7) && c.settings.GDvePrist)
            m_intermediatePoints = true;
        if (named.named) {
            QTimer::singleShot(0, this, [this, cell] { moveTo(cell.row(), cell.column() + 1); });
        } else {
            m_grid->edit(cell);
            // The user completes the name after "TP ".
            if (auto* editor = m_grid->findChild<QLineEdit*>(); editor && named.editWithSpace)
                editor->setText(QStringLiteral("TP "));
        }
    } else if (field == QLatin1String("Latit")) {
        // A refused latitude sends the cursor back to column 0 of the row once the current change
        // has been handled.
        const QString refusal = latitudeEntryRefusal(c.trat[row]);
        if (!refusal.isEmpty()) {
            m_context.dialogs.warning(refusal);
            QTimer::singleShot(0, this, [this, cell] { moveTo(cell.row(), 0); });
        }
    } else if (field == QLatin1String("ZadanaVyskaMax")) {
        altitudeEntryDefaults(c, row, field);
    }
}

void CourseWindow::insertRow()
{
    Competition& c = m_context.competition;
    // A save error is shown, but a valid row index still goes on to be set up.
    const Competition::InsertResult inserted = c.insertRow(TableId::Trat);
    if (!inserted.saveError.isEmpty())
        m_context.dialogs.error(inserted.saveError);
    if (inserted.row < 0)
        return;
    // The new row is put on this route with a maximum altitude of 99999, and the route's GZmTr
    // flag is set.
    c.trat[inserted.row].CisEt = qint16(m_route);
    c.trat[inserted.row].ZadanaVyskaMax = 99999;
    c.settings.GZmTr[m_route - 1] = true;
    // The grid is reloaded before the new row is looked up, since m_rows only learns of it there.
    m_model->reload();
    m_moving = true;
    m_grid->setCurrentIndex(m_model->index(m_model->gridRowOf(inserted.row), 0));
    m_moving = false;
}

void CourseWindow::deleteRow()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || !m_context.dialogs.question(QStringLiteral("Delete record?")))
        return;
    m_context.competition.deleteRow(TableId::Trat, m_model->tableRow(current.row()));
    m_model->reload();
    // The cursor stays at the deleted row's position, or moves to the new last row when the last
    // row was deleted.
    navigate(std::min(current.row(), m_model->rowCount() - 1));
}

void CourseWindow::emptyRoute()
{
    // The dialog closes whatever the answer.
    if (m_context.dialogs.question(QStringLiteral("Really empty route?"))) {
        rd::emptyRoute(m_context.competition, m_route);
        m_model->reload();
    }
    accept();
}

bool CourseWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_placeHints->hide();
            m_legHints->hide();
            const QModelIndex current = m_grid->currentIndex();
            // Return or Enter moves one column right, or to column 0 of the next row from the last
            // column, e.g. from column 12 of row 3 to column 0 of row 4; the key is consumed so
            // the view does not handle it.
            if (current.column() + 1 < m_model->columnCount())
                moveTo(current.row(), current.column() + 1);
            else
                moveTo(current.row() + 1, 0);
            return true;
        }
        const bool insertOrDelete =
            key->key() == Qt::Key_Insert || (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier));
        // On the map page these keys are consumed so the view never sees them.
        if (insertOrDelete && m_page == Page::Map)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CourseWindow::changeEvent(QEvent* event)
{
#ifdef RD_HAVE_WINDOW_HELPERS
    // The position is stored whenever the visible window loses activation.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        storeGeometry(this, m_geometry.left, m_geometry.top, m_geometry.height);
#endif
    QDialog::changeEvent(event);
}

void CourseWindow::printCourse(bool preview)
{
#ifdef RD_HAVE_COURSE_PRINT
    Competition& c = m_context.competition;
    // The check result is kept in GZkTr; a failing route sends the cursor to the first cell and
    // leaves the dialog open.
    m_context.state.GZkTr = checkRoute(c, m_route, m_context.dialogs);
    if (!m_context.state.GZkTr) {
        moveTo(0, 0);
        return;
    }
    // The route is recomputed before the report is built, and the dialog closes after either
    // preview or print.
    computeCurrentRoute(m_context);
    reports::PreparedReport prepared = coursePrint(c, m_route);
    const reports::Document document = prepared.report.prepare();
    if (preview) {
        reports::showPreview(document, windowTitle(), c.settings.GShowPrnDialog, this);
    } else {
        const QString failure = reports::printDocument(document, this, c.settings.GShowPrnDialog);
        if (!failure.isEmpty())
            m_context.dialogs.error(failure);
    }
    accept();
#else
    (void)preview;
#endif
}

// Runs for every close, accept or reject alike, so the Trat table is always saved and the route
// recomputed.
void CourseWindow::done(int result)
{
    Competition& c = m_context.competition;
    c.showing.courseMapGrid = false;
    saveTable(c, TableId::Trat, m_context.dialogs);
    computeCurrentRoute(m_context);
    QDialog::done(result);
}

bool openCourseWindow(CourseContext& context, WindowGeometry& geometry, CourseWindow::Page page, QWidget* parent)
{
    // GTrat records which page is opening even when the evaluator check below stops the opening.
    context.state.GTrat = page == CourseWindow::Page::Coordinates;
    if (!context.evaluator.present()) {
        context.dialogs.error(kEvaluatorMissing);
        return false;
    }
    // The map page shows distances and tracks computed from the coordinates, so the route is
    // computed before the window builds.
    if (page == CourseWindow::Page::Map)
        computeCurrentRoute(context);
    CourseWindow window(context, geometry, page, parent);
    window.exec();
    return true;
}

} // namespace rd
