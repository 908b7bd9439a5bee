/*
 * Shared helpers for the crew grids: header colours by route, one-line rows, key handling for
 * Enter, Insert and Down, and a row of navigator buttons. GridKeys installs a CellEditDelegate on
 * the grid and filters the grid's key presses. GridKeys and addNavigator both go through
 * finishEditing, so the current cell moves only after the open editor's value is accepted.
 * GridKeys is parented to the grid and lives as long as the grid does.
 */
#include "windows/crews/grid_helpers.h"

#include "windows/common/cell_edit_delegate.h"
#include "windows/common/route_colours.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace rd {

void colourByRoute(QTableView* grid, int route)
{
    const QString style = routeStyleSheet(QStringLiteral("QHeaderView::section"), route);
    grid->horizontalHeader()->setStyleSheet(style);
    grid->verticalHeader()->setStyleSheet(style);
}

void tidyGrid(QTableView* grid)
{
    grid->setWordWrap(false);
    // Row height is the font height plus 8 pixels; a 16-pixel font gives 24-pixel rows.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
}

GridKeys::GridKeys(QTableView* grid, bool swallowInsertDelete, std::function<void()> insert)
    : QObject(grid), m_grid(grid), m_swallow(swallowInsertDelete), m_insert(std::move(insert))
{
    // This replaces any delegate the grid had. The delegate's enterPressed signal is connected to
    // moveOn, so Enter inside an editor moves on only after the value is committed.
    auto* delegate = new CellEditDelegate(grid);
    grid->setItemDelegate(delegate);
    connect(delegate, &CellEditDelegate::enterPressed, this, &GridKeys::moveOn);
    grid->installEventFilter(this);
}

namespace {

// The cell may change only once its open editor's value is stored.
bool finishEditing(QTableView* grid)
{
    auto* delegate = qobject_cast<CellEditDelegate*>(grid->itemDelegate());
    // A grid without a CellEditDelegate has nothing to commit, so it counts as finished.
    return !delegate || delegate->finishEditing();
}

} // namespace

bool finishGridEditing(QTableView* grid)
{
    return finishEditing(grid);
}

void GridKeys::moveOn()
{
    const QModelIndex current = m_grid->currentIndex();
    auto* model = m_grid->model();
    if (!current.isValid() || !model)
        return;
    // The cursor moves right within the row, then wraps to column 0 of the next row. On the last
    // cell of the last row it stays put.
    if (current.column() + 1 < model->columnCount())
        m_grid->setCurrentIndex(model->index(current.row(), current.column() + 1));
    else if (current.row() + 1 < model->rowCount())
        m_grid->setCurrentIndex(model->index(current.row() + 1, 0));
}

bool GridKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_grid || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // An open editor commits first (its delegate moves on when the value
        // is stored); moving the cell under it would commit it a second time.
        if (finishEditing(m_grid))
            moveOn();
        return true;
    }
    // onLastRow is false when there is no model. With an empty model and no current cell, the row
    // is -1, which equals rowCount - 1, so Down also inserts there.
    const bool onLastRow = m_grid->model() && m_grid->currentIndex().row() == m_grid->model()->rowCount() - 1;
    // Insert, or an unmodified Down on the last row, calls insert only after the editor commits.
    // The key is consumed even when the value was refused.
    if (m_insert
        && (key->key() == Qt::Key_Insert
            || (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && onLastRow))) {
        if (finishEditing(m_grid))
            m_insert();
        return true;
    }
    // Ctrl+Delete matches any combination that includes Ctrl. These keys are swallowed only when
    // m_swallow is set; otherwise false is returned and the view handles them.
    const bool insertOrDelete =
        key->key() == Qt::Key_Insert || (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier));
    return m_swallow && insertOrDelete;
}

void addNavigator(QBoxLayout* layout, QTableView* grid, std::function<void()> insert, std::function<void()> remove)
{
    const auto button = [&](const QString& text, const QString& tip, std::function<void()> action) {
        auto* b = new QToolButton(grid->parentWidget());
        b->setText(text);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        // The grid is the connection's context, so the button's action is dropped once the grid is
        // destroyed.
        QObject::connect(b, &QToolButton::clicked, grid, action);
        layout->addWidget(b);
    };
    // go takes a function of (current row, row count) and turns it into a slot. A missing current
    // row counts as row 0, and the current column is kept (0 when there is none).
    const auto go = [grid](auto row) {
        return [grid, row] {
            auto* model = grid->model();
            if (!model || model->rowCount() == 0 || !finishEditing(grid))
                return;
            const int current = std::max(0, grid->currentIndex().row());
            // The target is clamped to the existing rows: Prior on row 0 gives -1, which becomes
            // 0; Next on the last row stays there.
            const int target = std::clamp(row(current, model->rowCount()), 0, model->rowCount() - 1);
            grid->setCurrentIndex(model->index(target, std::max(0, grid->currentIndex().column())));
        };
    };
    button(QStringLiteral("|<"), QStringLiteral("First"), go([](int, int) { return 0; }));
    button(QStringLiteral("<"), QStringLiteral("Prior"), go([](int r, int) { return r - 1; }));
    button(QStringLiteral(">"), QStringLiteral("Next"), go([](int r, int) { return r + 1; }));
    button(QStringLiteral(">|"), QStringLiteral("Last"), go([](int, int n) { return n - 1; }));
    // The insert and delete buttons are added only for non-empty functions. Unlike the move
    // buttons, their actions do not commit an open editor first.
    if (insert)
        button(QStringLiteral("+"), QStringLiteral("Insert"), insert);
    if (remove)
        button(QStringLiteral("-"), QStringLiteral("Delete"), remove);
    layout->addStretch();
}

} // namespace rd
