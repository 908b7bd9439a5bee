#pragma once

#include <QObject>

#include <functional>

class QBoxLayout;
class QTableView;
class QWidget;

namespace rd {

// The fixed area of a grid in the route's colour: titles white, on yellow black.
void colourByRoute(QTableView* grid, int route);

// One text line per row: names and teams are cut rather than wrapped.
void tidyGrid(QTableView* grid);

// Enter moves to the next cell as Tab does, but only once an open editor's
// value is stored (a refused one keeps the cell); Insert and Ctrl+Delete are
// swallowed where the grid must neither gain nor lose rows. Given `insert`,
// Insert and the down arrow on the last row add a row through it.
class GridKeys : public QObject {
public:
    GridKeys(QTableView* grid, bool swallowInsertDelete, std::function<void()> insert = {});
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveOn();

    QTableView* m_grid;
    bool m_swallow;
    std::function<void()> m_insert;
};

// Commits the grid's open editor, if any; false when its value was refused.
bool finishGridEditing(QTableView* grid);

// A navigator row: first, prior, next, last, and insert and delete when given.
void addNavigator(QBoxLayout* layout, QTableView* grid, std::function<void()> insert = {},
                  std::function<void()> remove = {});

} // namespace rd
