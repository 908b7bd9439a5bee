#pragma once

#include <QString>

class QAbstractItemModel;
class QLabel;
class QWidget;

namespace rd {

// A line that says why a grid is empty and what to do first; shown only
// while `model` has no rows. Place it above the grid.
QLabel* makeEmptyNote(QAbstractItemModel* model, const QString& text, QWidget* parent);

} // namespace rd
