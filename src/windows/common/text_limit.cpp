#include "windows/common/text_limit.h"

#include <QApplication>
#include <QLineEdit>
#include <QStatusTipEvent>
#include <QToolTip>

#include <algorithm>

namespace rd {

TextLengthLimit::TextLengthLimit(int size, QString caption, QObject* parent)
    : QValidator(parent), m_size(size), m_caption(std::move(caption))
{
}

QString TextLengthLimit::note() const
{
    return QStringLiteral("'%1' holds at most %2 characters: the text was cut to fit.").arg(m_caption).arg(m_size);
}

QValidator::State TextLengthLimit::validate(QString& input, int& pos) const
{
    if (m_size <= 0 || input.size() <= m_size)
        return Acceptable;
    // The newest characters end at the cursor: they give way, not the text
    // that was there before them.
    const qsizetype over = input.size() - m_size;
    const qsizetype from = std::max<qsizetype>(0, pos - over);
    input.remove(from, std::min<qsizetype>(over, pos - from));
    if (input.size() > m_size)
        input.truncate(m_size);
    pos = int(std::min<qsizetype>(from, input.size()));
    emit const_cast<TextLengthLimit*>(this)->cut(note());
    return Acceptable;
}

void limitTextLength(QLineEdit* edit, int size, const QString& caption)
{
    // The validator does the cutting; a maximum length would cut silently first.
    edit->setMaxLength(32767);
    auto* limit = new TextLengthLimit(size, caption, edit);
    edit->setValidator(limit);
    QObject::connect(limit, &TextLengthLimit::cut, edit, [edit](const QString& note) {
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), note, edit, {}, 8000);
        QStatusTipEvent tip(note);
        QApplication::sendEvent(edit, &tip);
    });
}

} // namespace rd
