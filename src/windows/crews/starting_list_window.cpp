/*
 * Builds the starting-list dialog for the competition's current route in an automatic or a manual
 * mode. It shows a grid of crews, a grid of the route's wind rows, time pickers for the route
 * constants and buttons to calculate, preview, print and close. Both grids are TableModel views
 * over the competition's crew and wind tables, so edits go straight into the data. The constructor
 * calls openStartingList and done() calls closeStartingList. calculate() hands the work to the
 * crew workflows, then reloads both grids and the course note; focus entering the wind grid or a
 * picker switches the crew grid to starting order.
 */
#include "windows/crews/starting_list_window.h"
#include "windows/common/grid_fit.h"

#include "common/day_time.h"
#include "crews/starting_list_print.h"
#include "crews/wind_table.h"
#include "models/table_model.h"
#include "reports/tables/starting_list_report.h"
#include "windows/common/window_helpers.h"
#include "windows/crews/grid_helpers.h"
#include "windows/crews/group_correction_window.h"
#include "windows/reports/report_preview.h"
#include "windows/reports/report_printing.h"
#include "workflows/crew_workflows.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

namespace rd {

namespace {

// Column set of the crew grid. The first three columns read route-specific fields chosen by
// `route`; the rest read fields that are the same for every route.
std::vector<GridColumn> crewColumns(int route)
{
    using namespace cdsJm;
    using C = GridColumn;
    return {C::of(PorStN(route), QStringLiteral("Start Seq.")),
            C::of(CasStN(route), QStringLiteral("T/O Time")),
            C::of(SkupN(route), QStringLiteral("Group")),
            C::of(Jmeno, QStringLiteral("Name"), false),
            C::of(AK, QStringLiteral("Team"), false),
            C::of(Typ, QStringLiteral("Type"), false),
            C::of(Imatr, QStringLiteral("Registration"), false),
            C::of(PVR, QStringLiteral("TAS"), false)};
}

// Column set of the wind grid. The "Time T&G" column is added only when `touchAndGo` is set, so
// the grid has four or five columns.
std::vector<GridColumn> windColumns(bool touchAndGo)
{
    using namespace cdsVitr;
    using C = GridColumn;
    std::vector<GridColumn> columns = {C::of(Skp, QStringLiteral("Group")), C::of(CasStSkp, QStringLiteral("T/O Time")),
                                       C::of(CisVed, QStringLiteral("Start Seq.")),
                                       C::of(CasNaVBT, QStringLiteral("Time to SP"))};
    if (touchAndGo)
        columns.push_back(C::of(CasTaG, QStringLiteral("Time T&G")));
    return columns;
}

// Turns a fraction of a day into a clock time, rounded to the nearest second and wrapped past
// midnight. For example, 0.5 gives 43200 s, which is 12:00, and 1.0 gives 86400 % 86400 = 0, which
// is 00:00. The picker's time handler in makePicker does the reverse.
QTime asTime(double dayFraction)
{
    return QTime(0, 0).addSecs(int(std::llround(dayFraction * 86400.0)) % 86400);
}

} // namespace

StartingListWindow::StartingListWindow(CourseContext& context, WindowGeometry& geometry, Mode mode, QWidget* parent)
    : QDialog(parent), m_context(context), m_geometry(geometry), m_mode(mode),
      m_route(context.competition.settings.GCisEt)
{
    Competition& c = context.competition;
    setWindowTitle(mode == Mode::Automatic ? QStringLiteral("Starting list - AUTOMATIC")
                                           : QStringLiteral("Starting list - MANUAL"));
    // The route's starting list is opened before any model reads the tables; done() closes it
    // again.
    openStartingList(c, m_route, context.dialogs);
    m_showing.emplace(c, ShowingWindow::StartingList);
    // Starting order sorts the crew table by the route's "Start Seq." field; sortByStartingOrder
    // switches between this order and the TAS index.
    m_startingOrder = IndexDef{QStringLiteral("PorStN"), {{&cdsJm::PorStN(m_route), false}}};

    m_crewModel = new TableModel(c, TableId::Jm, crewColumns(m_route), context.dialogs, this);
    m_crewModel->setLocale(QLocale());
    // Only crews whose TAS field is above zero are listed.
    m_crewModel->setFilter([&c](int row) { return c.jm[row].PVR > 0; });
    m_crews = new QTableView(this);
    m_crews->setModel(m_crewModel);
    tidyGrid(m_crews);
    m_crews->setEditTriggers(QAbstractItemView::AllEditTriggers);
    fitColumns(m_crews, m_crewModel->columnOf(cdsJm::Jmeno));
    colourByRoute(m_crews, m_route);
    new GridKeys(m_crews, true);

    // Copies the route into a local, so the filter lambda holds the value instead of `this`.
    const int route = m_route;
    m_windModel = new TableModel(c, TableId::Vitr, windColumns(c.settings.GDvePrist), context.dialogs, this);
    // Wind rows of other routes stay in the table but are hidden from this grid.
    m_windModel->setFilter([&c, route](int row) { return c.vitr[row].CisEt == route; });
    m_windModel->setOrder(&indexes::windDefault());
    m_wind = new QTableView(this);
    m_wind->setModel(m_windModel);
    tidyGrid(m_wind);
    m_wind->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The wind grid is capped at 170 pixels high, and the crew grid, added with stretch 1, takes
    // the remaining height.
    m_wind->setMaximumHeight(170);
    fitColumns(m_wind);
    colourByRoute(m_wind, m_route);
    new GridKeys(m_wind, true);
    // Focus entering the wind grid is caught by eventFilter below.
    m_wind->installEventFilter(this);

    auto* crewNavigator = new QHBoxLayout;
    addNavigator(crewNavigator, m_crews);
    auto* windNavigator = new QHBoxLayout;
    addNavigator(
        windNavigator, m_wind,
        [this, &c] {
            // appendWindRow returns the new table row, or a negative value when no row was added,
            // in which case the cursor stays put. Otherwise the table row is mapped to its grid
            // row, because the filter and the order make the two differ.
            const int row = appendWindRow(c, m_route);
            if (row < 0)
                return;
            m_wind->setCurrentIndex(m_windModel->index(m_windModel->gridRowOf(row), 0));
        },
        [this, &c] {
            // Delete works on the current grid row, mapped back to its table row, and only after
            // the user confirms.
            const QModelIndex current = m_wind->currentIndex();
            if (current.isValid() && m_context.dialogs.question(QStringLiteral("Delete record?")))
                c.vitr.deleteRow(m_windModel->tableRow(current.row()));
        });

    auto* sortedBox = new QGroupBox(QStringLiteral("Sorted by:"), this);
    auto* sortedLayout = new QVBoxLayout(sortedBox);
    m_sorted = new QButtonGroup(this);
    auto* byStart = new QRadioButton(QStringLiteral("&Start Sequence"), sortedBox);
    auto* byTas = new QRadioButton(QStringLiteral("&TAS"), sortedBox);
    // sortByStartingOrder and the idClicked handler rely on these ids: 0 is starting order and 1
    // is TAS.
    m_sorted->addButton(byStart, 0);
    m_sorted->addButton(byTas, 1);
    sortedLayout->addWidget(byStart);
    sortedLayout->addWidget(byTas);
    connect(m_sorted, &QButtonGroup::idClicked, this, [this](int id) { sortByStartingOrder(id == 0); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(sortedBox);
    buttons->addStretch();
    // Adds each action button to the right-hand column after the stretch, so the buttons sit at
    // the bottom and "Sorted by" stays at the top.
    const auto button = [&](const QString& text, std::function<void()> action) {
        return addButton(buttons, this, text, std::move(action));
    };
    button(QStringLiteral("Ca&lculate"), [this] { calculate(); });
    button(QStringLiteral("P&review"), [this] { printList(true); });
    button(QStringLiteral("&Print"), [this] { printList(false); });
    button(QStringLiteral("&Close"), [this] { accept(); });

    auto* top = new QHBoxLayout;
    auto* grids = new QVBoxLayout;
    grids->addLayout(crewNavigator);
    grids->addWidget(m_crews, 1);
    grids->addLayout(windNavigator);
    grids->addWidget(m_wind);
    top->addLayout(grids, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    m_courseNote = new QLabel(this);
    m_courseNote->setWordWrap(true);
    m_courseNote->setStyleSheet(QStringLiteral("font-weight: bold"));
    layout->addWidget(m_courseNote);
    // An empty note hides the label, so the label takes no room until a note exists.
    showCourseNote();
    layout->addLayout(top, 1);
    layout->addWidget(buildPickers());

    // The default size is 1000×680. Stored geometry replaces it only when something was stored,
    // meaning a positive height or a non-zero position; a stored height of 0 keeps the height set
    // by resize.
    resize(1000, 680);
    if (m_geometry.height > 0 || m_geometry.left != 0 || m_geometry.top != 0)
        applyGeometry(this, m_geometry.left, m_geometry.top, m_geometry.height > 0 ? m_geometry.height : height());
    // The window opens sorted by TAS; calculate() and focus on the wind grid or a picker switch it
    // to starting order.
    sortByStartingOrder(false);
    m_crews->setFocus();
}

// Builds one time picker bound to a route constant. It shows the stored day fraction through
// asTime and writes every change back as milliseconds over 86400000; for example, 00:05 is stored
// as 300000 / 86400000 ≈ 0.00347. `hours` chooses "HH:mm" over the minutes-only "mm".
QTimeEdit* StartingListWindow::makePicker(RouteConstant constant, bool hours)
{
    auto* picker = new QTimeEdit(this);
    picker->setDisplayFormat(hours ? QStringLiteral("HH:mm") : QStringLiteral("mm"));
    picker->setTime(asTime(routeConstant(m_context.competition, m_route, constant)));
    connect(picker, &QTimeEdit::timeChanged, this, [this, constant](const QTime& time) {
        setRouteConstant(m_context.competition, m_route, constant, time.msecsSinceStartOfDay() / 86400000.0,
                         m_context.dialogs);
    });
    // Picker focus also goes through eventFilter, and the map entry lets picker() find this
    // picker.
    picker->installEventFilter(this);
    m_pickers[constant] = picker;
    return picker;
}

// Builds the strip under the grids: numbered instructions with each mode's pickers, plus the
// handover box. Automatic mode builds the Interval, TimeAfterFp and TechnicalTime pickers and
// manual mode builds Interval and TimeAfterFp; both build the two handover pickers.
QWidget* StartingListWindow::buildPickers()
{
    const bool automatic = m_mode == Mode::Automatic;
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    auto* steps = new QFormLayout;
    QStringList instructions;
    if (automatic) {
        steps->addRow(QStringLiteral("1 - input interval between competitors [min]:"),
                      makePicker(RouteConstant::Interval, false));
        steps->addRow(new QLabel(QStringLiteral("2 - input first T/O time"), box));
        steps->addRow(new QLabel(QStringLiteral("3 - input time from T/O to SP"), box));
        steps->addRow(QStringLiteral("4 - input added time after passing FP [min]:"),
                      makePicker(RouteConstant::TimeAfterFp, false));
        steps->addRow(QStringLiteral("5 - technical time between two identical registrations [hrs:min]: "),
                      makePicker(RouteConstant::TechnicalTime, true));
        instructions = {"6 - press 'Calculate'", "7 - you can adjust the parameters"};
    } else {
        steps->addRow(new QLabel(QStringLiteral("1 - input T/O sequence in the table above"), box));
        steps->addRow(QStringLiteral("2 - input time interval between competitors [min]:"),
                      makePicker(RouteConstant::Interval, false));
        steps->addRow(new QLabel(QStringLiteral("3 - input first T/O time for each group (min. one group)"), box));
        steps->addRow(new QLabel(QStringLiteral("4 - input T/O seq. of first comp. in each group"), box));
        steps->addRow(new QLabel(QStringLiteral("5 - input time from T/O to SP for each group"), box));
        steps->addRow(QStringLiteral("6 - input addet time after passing FP [min]:"),
                      makePicker(RouteConstant::TimeAfterFp, false));
        instructions = {"7 - press 'Calculate'", "8 - you can adjust the parameters", "9 - print starting list"};
    }
    for (const QString& text : instructions)
        steps->addRow(new QLabel(text, box));
    layout->addLayout(steps);

    auto* handover = new QGroupBox(QStringLiteral("Handover time to T/O [min]:"), box);
    auto* handoverLayout = new QFormLayout(handover);
    handoverLayout->addRow(QStringLiteral("Category unlimited:"), makePicker(RouteConstant::Handover, false));
    // The "Category advanced" picker is always built, so picker() finds it, but the picker and its
    // label are shown only when the two-category setting is on.
    auto* lowTime = makePicker(RouteConstant::HandoverLowTime, false);
    handoverLayout->addRow(QStringLiteral("Category advanced:"), lowTime);
    const bool categories = m_context.competition.settings.GUkaz_2_Cat;
    lowTime->setVisible(categories);
    handoverLayout->labelForField(lowTime)->setVisible(categories);
    layout->addWidget(handover, 0, Qt::AlignTop);
    layout->addStretch();
    return box;
}

// Returns the picker of a constant, or nullptr when the current mode built none for it, as with
// TechnicalTime in manual mode.
QTimeEdit* StartingListWindow::picker(RouteConstant constant) const
{
    const auto found = m_pickers.find(constant);
    return found == m_pickers.end() ? nullptr : found->second;
}

// Switches the crew grid between starting order (true) and TAS order (false) and reloads it so the
// new order applies. It also checks the matching radio button when called from code, and puts the
// cursor on the first row if any row is listed.
void StartingListWindow::sortByStartingOrder(bool startingOrder)
{
    m_crewModel->setOrder(startingOrder ? &m_startingOrder : &indexes::cdsJmPVR());
    m_crewModel->reload();
    m_sorted->button(startingOrder ? 0 : 1)->setChecked(true);
    if (m_crewModel->rowCount() > 0)
        m_crews->setCurrentIndex(m_crewModel->index(0, 0));
}

void StartingListWindow::calculate()
{
    // The calculation writes the crews' fields: no cell may stay open over it.
    m_crews->setCurrentIndex({});
    bool done;
    if (m_mode == Mode::Automatic) {
        // The automatic calculation gets a callback that opens the group-correction dialog over
        // the rows and group count it passes, and returns the dialog's answer.
        done = computeAutomaticStartingList(m_context, m_route,
                                            [this](Competition& c, const std::vector<int>& rows, int groups) {
                                                return correctGroupsInDialog(c, m_context.dialogs, rows, groups, this);
                                            });
    } else {
        done = computeManualStartingList(m_context, m_route);
    }
    // The crews are shown in starting order whether or not the calculation finished.
    sortByStartingOrder(true);
    // The calculation numbers its new wind rows after adding them; the grid
    // keeps a renumbered row in place, so it takes the group order again.
    m_windModel->reload();
    // Only a finished calculation puts the cursor on the first wind row.
    if (done)
        m_wind->setCurrentIndex(m_windModel->index(0, 0));
    // The course note is read again because the calculation may change what startingListCourseNote
    // returns.
    showCourseNote();
}

void StartingListWindow::showCourseNote()
{
    const QString note = startingListCourseNote(m_context.competition, m_route);
    m_courseNote->setText(note);
    m_courseNote->setVisible(!note.isEmpty());
}

// Preview and print use the same prepared document. Preview opens it with the competition
// directory; print shows any non-empty failure text to the user, and an empty text means the print
// went through.
void StartingListWindow::printList(bool preview)
{
    Competition& c = m_context.competition;
    reports::PreparedReport prepared = printedStartingList(c, m_route);
    const reports::Document document = prepared.report.prepare();
    if (preview) {
        reports::showPreview(document, windowTitle(), c.settings.GShowPrnDialog, this, c.dir);
    } else {
        const QString failure = reports::printDocument(document, this, c.settings.GShowPrnDialog);
        if (!failure.isEmpty())
            m_context.dialogs.error(failure);
    }
}

// Installed on the wind grid and on every picker. It re-sorts only when starting order is not
// already checked, so repeated focus changes cause no reload. The event always passes on to
// QDialog, so focus still arrives.
bool StartingListWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the wind grid or a picker shows the crews in starting order.
    if (event->type() == QEvent::FocusIn && m_sorted && !m_sorted->button(0)->isChecked())
        sortByStartingOrder(true);
    return QDialog::eventFilter(watched, event);
}

// Stores the geometry whenever the visible window loses activation, not only when it closes
// through done().
void StartingListWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        storeGeometry(this, m_geometry.left, m_geometry.top, m_geometry.height);
    QDialog::changeEvent(event);
}

// Geometry is stored only while the window is visible. The showing marker is released before the
// starting list is closed, and QDialog::done runs last.
void StartingListWindow::done(int result)
{
    if (isVisible())
        storeGeometry(this, m_geometry.left, m_geometry.top, m_geometry.height);
    m_showing.reset();
    closeStartingList(m_context.competition, m_route, m_context.dialogs);
    QDialog::done(result);
}

} // namespace rd
