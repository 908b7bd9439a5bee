/*
 * Builds a wrapped, framed label that shows itself only while the model has no rows, checking
 * again after every reset, insertion and removal of rows.
 */
#include "windows/common/empty_note.h"

#include <QAbstractItemModel>
#include <QLabel>

namespace rd {

QLabel* makeEmptyNote(QAbstractItemModel* model, const QString& text, QWidget* parent)
{
    auto* note = new QLabel(text, parent);
    note->setObjectName(QStringLiteral("emptyNote"));
    note->setWordWrap(true);
    note->setFrameShape(QFrame::StyledPanel);
    note->setMargin(6);
    const auto update = [note, model] { note->setVisible(model->rowCount() == 0); };
    QObject::connect(model, &QAbstractItemModel::modelReset, note, update);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, note, update);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, note, update);
    // Run once now so the note starts right for the rows the model already has.
    update();
    return note;
}

} // namespace rd
