#pragma once

class QTableView;

namespace rd {

// Sizes every column of a grid over a TableModel to its caption and to the
// widest value its field may hold, so nothing is cut off; `stretch` (a
// column, or -1) takes the width left over. The grid asks for the width of
// all its columns, so its window never squeezes them.
void fitColumns(QTableView* grid, int stretch = -1);

// The width the column's caption needs in the header.
int captionWidth(const QTableView* grid, int column);
// The width a column needs to show its caption and its widest value whole.
int neededColumnWidth(const QTableView* grid, int column);

} // namespace rd
