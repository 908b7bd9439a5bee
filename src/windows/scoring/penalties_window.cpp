/*
 * A modal window for editing one crew's penalties on a route at a time. It shows two groups of
 * line edits, observation test and other penalties, of which only the mode's own takes input, and
 * a grid of the crew's route detail points whose editable columns depend on the mode. A line edit
 * counts when it is left, through focusChanged; a grid cell counts when its editor commits, and
 * the key rules from gridKeyStep then choose a column, the next crew or a Tab onward. Each
 * accepted value is saved at once, and showCrew saves again before changing crew. m_refusing keeps
 * a message box's focus change from counting as leaving a field.
 */
#include "windows/scoring/penalties_window.h"

#include "windows/map/map_window.h"
#include "windows/common/grid_fit.h"

#include "data/competition_store.h"
#include "models/table_model.h"
#include "scoring/scored_crews.h"
#include "windows/common/cell_edit_delegate.h"
#include "windows/common/window_helpers.h"
#include "windows/scoring/crew_display.h"
#include "windows/scoring/crew_history_dialog.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace rd {

namespace {

// Six point columns, each editable or not as pointColumnEditable says for the mode.
std::vector<GridColumn> pointColumns(PenaltyMode mode)
{
    using namespace cdsED;
    using C = GridColumn;
    const auto editable = [mode](PointColumn c) { return pointColumnEditable(mode, c); };
    const auto caption = [](PointColumn c) { return pointColumnCaption(c); };
    return {C::of(Mi, caption(PointColumn::Mi), editable(PointColumn::Mi)),
            C::of(CasV, caption(PointColumn::CasV), editable(PointColumn::CasV)),
            C::of(CasA, caption(PointColumn::CasA), editable(PointColumn::CasA)),
            C::of(Kr, caption(PointColumn::Kr), editable(PointColumn::Kr)),
            C::of(VyskaMin, caption(PointColumn::VyskaMin), editable(PointColumn::VyskaMin)),
            C::of(VyskaMax, caption(PointColumn::VyskaMax), editable(PointColumn::VyskaMax))};
}

// True only for the key with no modifier other than the keypad one, so Shift+Tab or Ctrl+Enter are
// left to Qt.
bool isKey(const QKeyEvent* key, Qt::Key k)
{
    return key->key() == k && !(key->modifiers() & ~Qt::KeypadModifier);
}

// Read-only columns in grey; Tab and Enter in an open editor commit it and,
// once the value is stored, run the window's key rules. A refused value
// keeps the cell (the base delegate tells why and opens it again).
class PointDelegate : public CellEditDelegate {
public:
    PointDelegate(std::function<void(GridKey)> keyRule, QTableView* grid)
        : CellEditDelegate(grid), m_keyRule(std::move(keyRule))
    {
    }

protected:
    // Cells that cannot be edited keep their value but are drawn in grey.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(index.flags() & Qt::ItemIsEditable))
            option->palette.setColor(QPalette::Text, Qt::gray);
    }

    // Enter or Tab in an open editor is always consumed; the key rule runs only when
    // commitAndClose reports that the value was stored.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = isKey(key, Qt::Key_Return) || isKey(key, Qt::Key_Enter);
            if (enter || isKey(key, Qt::Key_Tab)) {
                if (commitAndClose(editor, QAbstractItemDelegate::NoHint))
                    m_keyRule(enter ? GridKey::Enter : GridKey::Tab);
                return true;
            }
        }
        return CellEditDelegate::eventFilter(object, event);
    }

private:
    // The window's gridKey, run after a committed Enter or Tab.
    std::function<void(GridKey)> m_keyRule;
};

} // namespace

// m_entryOrder holds the fields the mode takes input in, in the order Tab visits them; m_crews
// holds the flying crews' rows.
PenaltiesWindow::PenaltiesWindow(Competition& competition, int route, PenaltyMode mode, UserDialogs& dialogs,
                                 QWidget* parent)
    : QDialog(parent), m_competition(competition), m_route(route), m_mode(mode), m_dialogs(dialogs),
      m_showing(competition, ShowingWindow::Penalties), m_recorder(competition, route, dialogs),
      m_crews(flyingCrewRows(competition, route)), m_entryOrder(crewEntryFields(mode))
{
    setWindowTitle(penaltyWindowTitle(mode));
    new EnterAsTab(this);
    build();
    connect(qApp, &QApplication::focusChanged, this, &PenaltiesWindow::focusChanged);
    // Only with crews, as crewRow uses at() and throws on an empty list.
    if (!m_crews.empty())
        showCrew(0);
}

PenaltiesWindow::~PenaltiesWindow()
{
    // Hiding the window moves the focus; the fields are gone by then.
    disconnect(qApp, &QApplication::focusChanged, this, &PenaltiesWindow::focusChanged);
}

void PenaltiesWindow::build()
{
    using C = CrewHeader::Column;
    m_header = new CrewHeader(m_route, {C::StartNo, C::Name, C::Team, C::Registration, C::Type}, this);

    // Every group is shown; only the mode's own takes input.
    const auto group = [&](const QString& title, const std::vector<const CrewPenaltyField*>& fields, bool enabled) {
        // Each field's line edit is registered in m_fields under its field pointer; fieldOf and
        // entryField look widgets up there, and a disabled group still shows its values.
        auto* box = new QGroupBox(title, this);
        auto* form = new QFormLayout(box);
        for (const CrewPenaltyField* f : fields) {
            auto* edit = new QLineEdit(box);
            edit->setMaximumWidth(90);
            edit->setAlignment(Qt::AlignRight);
            form->addRow(crewFieldCaption(*f) + QLatin1Char(':'), edit);
            m_fields[f] = edit;
        }
        box->setEnabled(enabled);
        return box;
    };
    QGroupBox* observation =
        group(QStringLiteral("Observation test"), observationFields(), m_mode == PenaltyMode::Observation);
    QGroupBox* other = group(QStringLiteral("Other penalties"), otherPenaltyFields(), m_mode == PenaltyMode::Other);

    // One model over the route's detail table, filtered below to the points of the crew shown.
    m_model = new TableModel(m_competition, routeDetailTableId(m_route), pointColumns(m_mode), m_dialogs, this);
    m_model->setLocale(QLocale());
    m_model->setOrder(&indexes::routeDetailDefault());
    // The filter reads m_shownPorSt when the model reloads, so showCrew sets it before reload.
    m_model->setFilter([this](int row) { return m_competition.routeDetails(m_route)[row].PorSt == m_shownPorSt; });
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    // The grid is the delegate's parent and so owns it.
    m_grid->setItemDelegate(new PointDelegate([this](GridKey key) { gridKey(key); }, m_grid));
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts on any trigger; Tab navigation is off and the event filter is installed, so
    // Tab and Enter reach gridKey instead of Qt's own cell moves.
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grid->setTabKeyNavigation(false);
    m_grid->installEventFilter(this);
    fitColumns(m_grid);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // The grid is disabled in modes that enter no points.
    m_grid->setEnabled(usesPointGrid(m_mode));

    m_navigator = new CrewNavigator(this);
    // Moving with the navigator goes through showCrew, which saves the crew being left first.
    m_navigator->steer(
        this, [this] { return int(m_current); }, [this] { return int(m_crews.size()); },
        [this](int index) { showCrew(index); });

    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    m_history = new QPushButton(QStringLiteral("Hi&story"), this);
    m_history->setAutoDefault(false);
    // Click focus only, so Tab never lands on History or Map.
    m_history->setFocusPolicy(Qt::ClickFocus);
    connect(m_history, &QPushButton::clicked, this, [this] {
        if (!m_crews.empty())
            showCrewHistory(m_competition, m_route, m_shownPorSt, m_dialogs, this);
    });
    m_map = new QPushButton(QStringLiteral("&Map"), this);
    m_map->setAutoDefault(false);
    m_map->setFocusPolicy(Qt::ClickFocus);
    m_map->setToolTip(QStringLiteral("The crew's flight on the map of the route."));
    connect(m_map, &QPushButton::clicked, this, [this] {
        if (!m_crews.empty())
            openMapWindow(m_competition, m_route, {m_shownPorSt}, this);
    });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_navigator);
    bottom->addStretch();
    bottom->addWidget(m_map);
    bottom->addWidget(m_history);
    bottom->addWidget(m_close);

    auto* groups = new QHBoxLayout;
    groups->addWidget(observation);
    groups->addWidget(other);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addLayout(groups);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    // The enabled group, then the navigator; nothing else takes the Tab.
    QWidget* previous = nullptr;
    // Chains the entry fields, then the grid when the mode uses points, then "next". With fields A
    // and B and points: A, B, grid, next.
    for (const CrewPenaltyField* f : m_entryOrder) {
        if (previous)
            setTabOrder(previous, m_fields[f]);
        previous = m_fields[f];
    }
    if (usesPointGrid(m_mode))
        previous = m_grid;
    if (previous)
        setTabOrder(previous, m_navigator->nextButton());
    resize(820, 560);
}

// nullptr for a field that has no edit in this window.
QLineEdit* PenaltiesWindow::entryField(const CrewPenaltyField& field) const
{
    const auto found = m_fields.find(&field);
    return found == m_fields.end() ? nullptr : found->second;
}

void PenaltiesWindow::saveEntries()
{
    // A message about a failed save must not count as leaving a field.
    m_refusing = true;
    saveChanges(m_competition, m_dialogs);
    m_refusing = false;
}

// m_current must be set before crewRow is used; m_shownPorSt must be set before reload so the
// grid's filter picks the new crew's points.
void PenaltiesWindow::showCrew(int index)
{
    // What was entered for the crew being left is on disk before the next one shows.
    saveEntries();
    m_current = std::size_t(index);
    const RouteCrewRecord& crew = m_competition.routeCrews(m_route)[crewRow()];
    m_header->showCrew(crew);
    const auto& crews = m_competition.routeCrews(m_route);
    for (const auto& [field, edit] : m_fields)
        edit->setText(QString::number(field->of(crews[crewRow()])));
    m_shownPorSt = crew.PorSt;
    m_model->reload();
    placeCursor();
}

// The mode's first entry field takes the cursor with its text selected; with no entry fields, the
// grid gets it at firstGridPlace, if the mode uses points and the crew has any.
void PenaltiesWindow::placeCursor()
{
    if (!m_entryOrder.empty()) {
        QLineEdit* first = m_fields[m_entryOrder.front()];
        first->setFocus();
        first->selectAll();
        return;
    }
    if (!usesPointGrid(m_mode) || m_model->rowCount() == 0)
        return;
    const GridPlace place = firstGridPlace(m_mode, m_model->rowCount());
    m_grid->setFocus();
    m_grid->setCurrentIndex(m_model->index(place.point, int(place.column)));
}

// A linear search over the handful of entry fields; nullptr when the widget is not one of them.
const CrewPenaltyField* PenaltiesWindow::fieldOf(const QWidget* widget) const
{
    for (const auto& [field, edit] : m_fields)
        if (edit == widget)
            return field;
    return nullptr;
}

// Widgets that are not entry fields, or no crews at all, count as committed. Empty text is stored
// as 0. The field is rewritten from the record either way, so a refused value shows the stored one
// again; the warning is named by the field's caption, and focus and selection come back on the
// next event loop turn.
bool PenaltiesWindow::commitField(QLineEdit* edit)
{
    const CrewPenaltyField* field = fieldOf(edit);
    if (!field || m_crews.empty())
        return true;
    auto& crews = m_competition.routeCrews(m_route);
    const QString text = edit->text().trimmed();
    const QString refusal =
        crews.setValue(crewRow(), crews.schema().def(field), text.isEmpty() ? QStringLiteral("0") : text);
    edit->setText(QString::number(field->of(crews[crewRow()])));
    if (refusal.isEmpty()) {
        saveEntries();
        return true;
    }
    // The field keeps the value it had, and the cursor goes back for the judge to type it again.
    m_refusing = true;
    m_dialogs.warning(crews.schema().def(field).named(refusal, crewFieldCaption(*field)));
    m_refusing = false;
    QTimer::singleShot(0, edit, [edit] {
        edit->setFocus();
        edit->selectAll();
    });
    return false;
}

// A refused value stops here, with no crew change. Only leaving the mode's last field for another
// widget of this window other than Close goes to the next crew. At the last crew the min keeps the
// index, so with 3 crews at index 2 the same crew is shown again.
void PenaltiesWindow::focusChanged(QWidget* old, QWidget* now)
{
    // A value counts once its field is left.
    if (m_refusing || !old || !fieldOf(old))
        return;
    if (!commitField(static_cast<QLineEdit*>(old)))
        return;
    // Leaving the mode's last field steps to the next crew, unless for Close.
    if (m_entryOrder.empty() || old != m_fields[m_entryOrder.back()])
        return;
    if (!now || now == m_close || now->window() != this)
        return;
    showCrew(int(std::min(m_current + 1, m_crews.size() - 1)));
}

// Keeps the row and moves to the given column; without a current cell nothing changes.
void PenaltiesWindow::selectColumn(PointColumn column)
{
    const QModelIndex current = m_grid->currentIndex();
    if (current.isValid())
        m_grid->setCurrentIndex(m_model->index(current.row(), int(column)));
}

// Moves to the mode's next editable column; after the last one the focus moves on as Tab would.
void PenaltiesWindow::gridTab()
{
    const QModelIndex current = m_grid->currentIndex();
    const auto next = current.isValid() ? nextEditableColumn(m_mode, PointColumn(current.column())) : std::nullopt;
    if (next)
        selectColumn(*next);
    else
        focusNextChild();
}

// lastCrew is true once m_current + 1 reaches the crew count. The step may pick a column, show the
// next crew and Tab onward, done in that order.
void PenaltiesWindow::gridKey(GridKey key)
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    const bool lastCrew = m_current + 1 >= m_crews.size();
    const GridStep step =
        gridKeyStep(m_mode, key, PointColumn(current.column()), current.row(), m_model->rowCount(), lastCrew);
    if (step.select)
        selectColumn(*step.select);
    if (step.nextCrew)
        showCrew(int(std::min(m_current + 1, m_crews.size() - 1)));
    if (step.tab)
        gridTab();
}

bool PenaltiesWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter and Tab on the grid itself, with no editor open, follow the same key rules as in an
    // editor.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isKey(key, Qt::Key_Return) || isKey(key, Qt::Key_Enter)) {
            gridKey(GridKey::Enter);
            return true;
        }
        if (isKey(key, Qt::Key_Tab)) {
            gridKey(GridKey::Tab);
            return true;
        }
        // Rows are neither added nor deleted here.
        if (key->key() == Qt::Key_Insert || (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// When focus is in a cell editor inside the grid, it is moved to the grid itself before the final
// save.
void PenaltiesWindow::done(int result)
{
    // What is being typed counts, as leaving the field would.
    disconnect(qApp, &QApplication::focusChanged, this, &PenaltiesWindow::focusChanged);
    if (QWidget* focused = QApplication::focusWidget()) {
        if (fieldOf(focused))
            commitField(static_cast<QLineEdit*>(focused));
        else if (m_grid->isAncestorOf(focused))
            m_grid->setFocus();
    }
    saveChanges(m_competition, m_dialogs);
    QDialog::done(result);
}

// An invalid route or a route with no data gives the "no data" note and false; otherwise the
// window is shown modally, and true is returned once it closes.
bool openPenaltiesWindow(Competition& competition, PenaltyMode mode, UserDialogs& dialogs, QWidget* parent)
{
    const int route = competition.settings.GCisEt;
    if (!isRoute(route) || !hasDataForProcess(competition, route)) {
        dialogs.information(kNoDataForProcess);
        return false;
    }
    PenaltiesWindow window(competition, route, mode, dialogs, parent);
    window.exec();
    return true;
}

} // namespace rd
