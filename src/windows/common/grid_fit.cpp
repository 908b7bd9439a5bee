/*
 * Sizes grid columns from the rendered width of their captions and the widest text the model
 * reports per column. fitColumns gives each column that width as an interactive section, lets one
 * chosen column stretch, and sets the grid's minimum width to the sum plus frame, row header and
 * scroll bar.
 */
#include "windows/common/grid_fit.h"

#include "models/table_model.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

#include <algorithm>

namespace rd {

int captionWidth(const QTableView* grid, int column)
{
    const QHeaderView* header = grid->horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = column;
    option.text = grid->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    option.fontMetrics = header->fontMetrics();
    const QSize text(header->fontMetrics().horizontalAdvance(option.text), header->fontMetrics().height());
    // The style pads the caption's text size with the header's own margins; four more pixels leave
    // slack.
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, text, header).width() + 4;
}

int neededColumnWidth(const QTableView* grid, int column)
{
    int width = captionWidth(grid, column);
    const auto* model = qobject_cast<const TableModel*>(grid->model());
    if (model) {
        const QString widest = model->widestText(column);
        // The cell's text margins on each side, as the item delegate paints them.
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        // An empty widest text still gets room for an indicator's width.
        const int check = widest.isEmpty() ? grid->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, grid) : 0;
        // For example, with text 60 wide, no indicator and a margin of 3, this asks 60 + 0 + 6 + 4
        // = 70, unless the caption needs more.
        width = std::max(width, grid->fontMetrics().horizontalAdvance(widest) + check + 2 * margin + 4);
    }
    return width;
}

void fitColumns(QTableView* grid, int stretch)
{
    QHeaderView* header = grid->horizontalHeader();
    const int columns = grid->model() ? grid->model()->columnCount() : 0;
    int total = 0;
    for (int column = 0; column < columns; ++column) {
        const int width = neededColumnWidth(grid, column);
        // Interactive keeps each section resizable by the user.
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, width);
        total += width;
    }
    // Only the chosen column takes leftover width.
    header->setStretchLastSection(false);
    if (stretch >= 0 && stretch < columns)
        header->setSectionResizeMode(stretch, QHeaderView::Stretch);
    const int frame = 2 * grid->frameWidth();
    const int rowHeader = grid->verticalHeader()->isVisible() ? grid->verticalHeader()->sizeHint().width() : 0;
    // Room for the vertical scroll bar is reserved even while it is hidden.
    const int scroll = grid->verticalScrollBar()->sizeHint().width();
    grid->setMinimumWidth(total + frame + rowHeader + scroll);
}

} // namespace rd
