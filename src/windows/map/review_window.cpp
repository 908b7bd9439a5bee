/*
 * Shows a route's review items in a table above the route map and lets the judge mark the selected
 * ones. Each mark action calls markReviewItems and then reload. Reload rebuilds m_items and the
 * table from the competition and reselects rows by item id, so a row index is valid only until the
 * next reload. Selecting rows moves the map's focus to the first selected item's crew at that
 * item's moment. The Penalties button shows only when an opener was set before the window was
 * built.
 */
#include "windows/map/review_window.h"

#include "windows/map/map_panel.h"
#include "windows/map/map_window.h"
#include "windows/map/scene_content.h"

#include "data/routes.h"
#include "review/review_items.h"
#include "review/review_marks.h"
#include "windows/reports/report_preview.h"
#include "workflows/review_workflows.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace rd {

namespace {

// The order must match the header labels in build and the texts array in reload. ColumnCount sizes
// both.
enum Column { IdColumn, CrewColumn, PointColumn, KindColumn, ValueColumn, StateColumn, NoteColumn, ColumnCount };

// A function-local static shared by every ReviewWindow. It stays empty until setPenaltiesOpener is
// called.
ReviewWindow::PenaltiesOpener& penaltiesOpener()
{
    static ReviewWindow::PenaltiesOpener opener;
    return opener;
}

} // namespace

void ReviewWindow::setPenaltiesOpener(PenaltiesOpener opener)
{
    // Only windows built after this call show the Penalties button, because build reads its
    // visibility once.
    penaltiesOpener() = std::move(opener);
}

ReviewWindow::ReviewWindow(Competition& competition, int route, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_competition(competition)
    , m_route(route)
    , m_dialogs(dialogs)
{
    setWindowTitle(tr("Review List - %1 route").arg(routeWord(route)));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // build must come first, since reload fills m_grid and m_count, which build creates.
    build();
    reload();
}

ReviewWindow::~ReviewWindow() = default;

void ReviewWindow::build()
{
    m_grid = new QTableWidget(0, ColumnCount, this);
    m_grid->setHorizontalHeaderLabels(
        {tr("Id"), tr("Crew"), tr("Point"), tr("Kind"), tr("Value"), tr("State"), tr("Note")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Every selection change moves the map focus, except changes made while reload blocks the
    // grid's signals.
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, &ReviewWindow::itemPicked);

    // The map uses the same base map handling as the map window, so an unreadable base map is
    // named on the panel's status line.
    m_map = makeRouteMapPanel(m_competition, m_route, this);

    auto* buttons = new QHBoxLayout;
    // The action can be a member pointer or a lambda, which is why this is a generic lambda.
    // Auto-default is off so that Enter in the dialog does not press a button.
    const auto button = [&](const QString& text, auto action) {
        auto* b = new QPushButton(text, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
        return b;
    };
    button(tr("&Confirm"), &ReviewWindow::confirmSelected);
    button(tr("&Overrule..."), &ReviewWindow::overruleSelected);
    button(tr("C&lear Mark"), &ReviewWindow::clearSelected);
    // Only the first selected row is used. Without an opener, nothing happens. The opener may
    // change the data, so the list is reloaded after it returns.
    m_penalties = button(tr("&Penalties..."), [this] {
        const std::vector<int> rows = selectedRows();
        if (rows.empty() || !penaltiesOpener())
            return;
        // The table rows come from m_items in the same order, so a row index is an index into
        // m_items.
        penaltiesOpener()(m_competition, m_items[std::size_t(rows.front())], m_dialogs, this);
        reload();
    });
    m_penalties->setToolTip(tr("Enter the penalty of the selected item's crew, as after an overrule."));
    m_penalties->setVisible(bool(penaltiesOpener()));
    buttons->addStretch();
    button(tr("Print Re&view Sheet"), &ReviewWindow::printSheet);
    button(tr("Clo&se"), &QDialog::accept);

    m_count = new QLabel(this);

    auto* listSide = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listSide);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(m_grid, 1);
    listLayout->addLayout(buttons);
    listLayout->addWidget(m_count);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(listSide);
    splitter->addWidget(m_map);
    // The map gets three fifths of the height and the list two fifths.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    resize(1100, 900);
}

void ReviewWindow::reload()
{
    // Ids are read before m_items is replaced, so the same items can be selected again even if
    // their rows have moved.
    QStringList kept = selectedIds();
    m_items = reviewItems(m_competition, m_route);
    // While the table is rebuilt, itemSelectionChanged is blocked. As a result, the restored
    // selection does not refocus the map.
    const QSignalBlocker blocker(m_grid);
    m_grid->clearSelection();
    // Every cell below is replaced by a new item, which the table takes over.
    m_grid->setRowCount(int(m_items.size()));
    int unreviewed = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const ReviewItem& item = m_items[i];
        if (item.mark.state == ReviewState::Unreviewed)
            ++unreviewed;
        const QString texts[ColumnCount] = {item.id,
                                            QStringLiteral("%1  %2").arg(item.startNumber).arg(item.crewName),
                                            item.pointName,
                                            reviewKindName(item.kind),
                                            item.value,
                                            reviewStateName(item.mark.state),
                                            item.mark.note};
        for (int column = 0; column < ColumnCount; ++column) {
            auto* cell = new QTableWidgetItem(texts[column]);
            if (column == NoteColumn)
                cell->setToolTip(item.mark.note);
            m_grid->setItem(int(i), column, cell);
        }
        if (kept.contains(item.id))
            m_grid->selectRow(int(i));
    }
    m_grid->resizeColumnsToContents();
    // For example, 12 items of which 3 are unmarked give "12 items, 3 unreviewed."
    m_count->setText(m_items.empty() ? tr("The route has no review items.")
                                     : tr("%1 items, %2 unreviewed.").arg(m_items.size()).arg(unreviewed));
}

std::vector<int> ReviewWindow::selectedRows() const
{
    // The set sorts the rows and drops duplicates, so front() in the callers is the topmost
    // selected row.
    std::set<int> rows;
    for (const QModelIndex& index : m_grid->selectionModel()->selectedRows())
        rows.insert(index.row());
    return {rows.begin(), rows.end()};
}

QStringList ReviewWindow::selectedIds() const
{
    QStringList ids;
    for (int row : selectedRows()) {
        // selectedIds runs at the start of reload, before the table is resized to the new items.
        // So only rows that still have an item yield an id.
        if (row < int(m_items.size()))
            ids << m_items[std::size_t(row)].id;
    }
    return ids;
}

void ReviewWindow::selectItem(int index)
{
    // Selecting fires itemSelectionChanged, so the map focuses on that item.
    m_grid->selectRow(index);
}

void ReviewWindow::itemPicked()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) {
        m_map->clearFocus();
        return;
    }
    const ReviewItem& item = m_items[std::size_t(rows.front())];
    // The cast holds because makeRouteMapPanel builds the panel on a SceneContent.
    const auto& content = static_cast<const SceneContent&>(m_map->content());
    // A negative index means the scene has no crew with that start number, so the focus is cleared
    // instead.
    const int crew = content.scene().crewIndexOf(item.startNumber);
    if (crew < 0)
        return m_map->clearFocus();
    // Without a moment (a gate never found) the crew's whole track is shown.
    m_map->focusOn({crew, item.secondsOfDay});
}

void ReviewWindow::confirmSelected()
{
    const QStringList ids = selectedIds();
    if (ids.isEmpty())
        return m_dialogs.error(tr("Select the items to confirm."));
    // The result is not checked; reload shows whatever state the marks now have.
    markReviewItems(m_competition, m_route, ids, ReviewMarking::Confirm, {}, m_dialogs);
    reload();
}

void ReviewWindow::overruleSelected()
{
    const QStringList ids = selectedIds();
    if (ids.isEmpty())
        return m_dialogs.error(tr("Select the items to overrule."));
    // An empty optional means the input was cancelled, and then nothing is marked.
    const std::optional<QString> note =
        m_dialogs.textInput(tr("Overrule"), tr("Why is the finding overruled? The note is required."));
    if (!note)
        return;
    // The question comes only when the marking succeeded and an opener is set. The click runs the
    // button's handler, which reloads once before the reload below.
    if (markReviewItems(m_competition, m_route, ids, ReviewMarking::Overrule, *note, m_dialogs) && penaltiesOpener()
        && m_dialogs.question(tr("Enter the penalty in the penalties window now?")))
        m_penalties->click();
    reload();
}

void ReviewWindow::printSheet()
{
    // The sheet is built from m_items as last loaded, so it prints what the table shows.
    const reports::PreparedReport sheet = reviewSheet(m_competition, m_route, m_items);
    // GShowPrnDialog decides whether printing from the preview asks through the print dialog.
    reports::showPreview(sheet.report.prepare(), reviewSheetTitle(m_competition.settings, m_route),
                         m_competition.settings.GShowPrnDialog, this, m_competition.dir);
}

void ReviewWindow::clearSelected()
{
    const QStringList ids = selectedIds();
    if (ids.isEmpty())
        return m_dialogs.error(tr("Select the items to clear."));
    // Clearing takes the same path as confirming, with no note.
    markReviewItems(m_competition, m_route, ids, ReviewMarking::Clear, {}, m_dialogs);
    reload();
}

} // namespace rd
