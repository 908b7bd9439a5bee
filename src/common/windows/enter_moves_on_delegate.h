#pragma once

#include <QStyledItemDelegate>

namespace rd {

// Cell editors of a grid in which Enter moves on as Tab does: the value is
// committed, the editor closes and the grid is told to move to the next cell.
class EnterMovesOnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

signals:
    void enterPressed();

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
};

} // namespace rd
