#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace rd {

// Keeps a line edit within the characters its field holds. Text typed or
// pasted beyond that is cut where it was inserted (what was there stays) and
// the cut is reported, so that nothing is shortened without the user knowing.
class TextLengthLimit : public QValidator {
    Q_OBJECT
public:
    TextLengthLimit(int size, QString caption, QObject* parent);

    State validate(QString& input, int& pos) const override;

    // What the user is told when a text was cut.
    QString note() const;

signals:
    void cut(const QString& note);

private:
    int m_size;
    QString m_caption;
};

// Limits `edit` to `size` characters of the field the user knows as
// `caption`; a cut shows a note beside the box and in the window's status bar.
void limitTextLength(QLineEdit* edit, int size, const QString& caption);

} // namespace rd
