#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QVariant>

class QAbstractItemView;

namespace rd {

// Cell editors that never leave a refused value behind. Enter and Tab commit
// at once; a refused value keeps the cell's old one, the grid goes back to
// the cell, the model tells why (once the editor is closed, never from inside
// the commit) and the editor opens again with what was typed.
class CellEditDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CellEditDelegate(QAbstractItemView* view);

    // Commits and closes the grid's open editor, if any, as leaving it
    // would; false when its value was refused (the grid stays on the cell).
    bool finishEditing();

    // A text field's editor takes no more characters than the field holds.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    // Enter committed an accepted value and closed the editor.
    void enterPressed();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // Commits the editor and closes it; false when the value was refused.
    bool commitAndClose(QWidget* editor, QAbstractItemDelegate::EndEditHint hint);

private:
    void settle();

    QAbstractItemView* m_view;
    mutable QPersistentModelIndex m_refused;
    mutable QVariant m_typed;
    mutable bool m_accepted = true;
    mutable bool m_settling = false;
};

} // namespace rd
