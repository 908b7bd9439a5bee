#pragma once

// Every column of a grid over a TableModel shows its caption and the widest
// value its field may hold, and the grid needs no sideways scrolling.
#include "models/table_model.h"
#include "windows/common/grid_fit.h"

#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

inline void expectColumnsUnclipped(QTableView* grid)
{
    auto* model = qobject_cast<rd::TableModel*>(grid->model());
    ASSERT_TRUE(model);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (grid->isColumnHidden(column))
            continue;
        SCOPED_TRACE(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
        const int needed = rd::neededColumnWidth(grid, column);
        EXPECT_GT(needed, grid->fontMetrics().horizontalAdvance(model->widestText(column)));
        EXPECT_GE(grid->columnWidth(column), needed);
        EXPECT_GE(grid->columnWidth(column), rd::captionWidth(grid, column)) << "the caption whole";
    }
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "every column in sight";
}
