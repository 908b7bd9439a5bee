#include "windows/common/cell_edit_delegate.h"

#include "models/table_model.h"
#include "windows/common/text_limit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>

namespace rd {

CellEditDelegate::CellEditDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), m_view(view) {}

QWidget* CellEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    const auto* model = qobject_cast<const TableModel*>(index.model());
    if (line && model) {
        const FieldDef& field = model->fieldOf(index.column());
        if (field.type == FieldType::Text && field.size > 0)
            limitTextLength(line, field.size,
                            model->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString());
    }
    return editor;
}

void CellEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QByteArray property = editor->metaObject()->userProperty().name();
    const QVariant value = editor->property(property.constData());
    m_accepted = model->setData(index, value, Qt::EditRole);
    if (m_accepted)
        return;
    m_refused = index;
    m_typed = value;
    if (!m_settling) {
        m_settling = true;
        QMetaObject::invokeMethod(const_cast<CellEditDelegate*>(this), &CellEditDelegate::settle, Qt::QueuedConnection);
    }
}

bool CellEditDelegate::finishEditing()
{
    const QWidget* focused = QApplication::focusWidget();
    if (!focused || !m_view->viewport()->isAncestorOf(focused))
        return !m_refused.isValid();
    // Losing the focus commits and closes the editor (see eventFilter).
    m_view->setFocus();
    return !m_refused.isValid();
}

bool CellEditDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    // A check box is set without an editor; its refusal is told the same way.
    const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
    if (handled && !m_settling) {
        m_settling = true;
        QMetaObject::invokeMethod(this, &CellEditDelegate::settle, Qt::QueuedConnection);
    }
    return handled;
}

bool CellEditDelegate::commitAndClose(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    m_accepted = true;
    emit commitData(editor);
    const bool accepted = m_accepted;
    emit closeEditor(editor, accepted ? hint : QAbstractItemDelegate::NoHint);
    return accepted;
}

bool CellEditDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
        // Qt commits on Enter only later, while the key goes on to the grid;
        // here the commit is done before anything may move the current cell.
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (commitAndClose(editor, QAbstractItemDelegate::NoHint))
                emit enterPressed();
            return true;
        }
        // Up and Down leave a text cell for the row above or below, but only
        // once its value is stored; the grid moving first would commit it
        // behind the delegate's back.
        const bool upDown = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        if (plain && upDown && qobject_cast<QLineEdit*>(editor)) {
            if (commitAndClose(editor, QAbstractItemDelegate::NoHint)) {
                const QModelIndex current = m_view->currentIndex();
                const int row = current.row() + (key->key() == Qt::Key_Down ? 1 : -1);
                if (current.isValid() && row >= 0 && row < m_view->model()->rowCount())
                    m_view->setCurrentIndex(current.sibling(row, current.column()));
            }
            return true;
        }
        if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            commitAndClose(editor,
                           back ? QAbstractItemDelegate::EditPreviousItem : QAbstractItemDelegate::EditNextItem);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void CellEditDelegate::settle()
{
    QAbstractItemModel* model = m_view->model();
    const QPersistentModelIndex refused = std::exchange(m_refused, {});
    const QVariant typed = m_typed;
    // The refused editor is closed by now: the message box cannot pull it
    // away half committed.
    if (model && model->metaObject()->indexOfMethod("tellRefusal()") >= 0)
        QMetaObject::invokeMethod(model, "tellRefusal");
    m_refused = QPersistentModelIndex();
    m_settling = false;
    if (!refused.isValid() || refused.model() != model || !m_view->isVisible())
        return;
    m_view->setCurrentIndex(refused);
    m_view->setFocus();
    QWidget* editor = m_view->indexWidget(refused);
    if (!editor) {
        m_view->edit(refused);
        editor = m_view->indexWidget(refused);
    }
    if (editor) {
        editor->setProperty(editor->metaObject()->userProperty().name(), typed);
        editor->setFocus();
    }
}

} // namespace rd
