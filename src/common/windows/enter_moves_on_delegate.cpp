/*
 * Catches Return and Enter in a grid's cell editors and turns them into commit, close and
 * enterPressed, in that order; other events go to the base delegate.
 */
#include "common/windows/enter_moves_on_delegate.h"

#include <QKeyEvent>

namespace rd {

bool EnterMovesOnDelegate::eventFilter(QObject* editor, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* widget = qobject_cast<QWidget*>(editor);
            emit commitData(widget);
            emit closeEditor(widget, QAbstractItemDelegate::NoHint);
            emit enterPressed();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

} // namespace rd
