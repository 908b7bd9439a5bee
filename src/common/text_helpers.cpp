/*
 * Helpers for reading course text by separator positions, for trimming decimal text, and for
 * showing control characters as codes so that text from files never acts on a terminal.
 */
#include "common/text_helpers.h"

#include <QStringList>

namespace rd {

namespace {

// Walks n separators: "a,b,c" with n = 2 finds commas at indexes 1 and 3 and returns 5, the
// 1-based place of "c". Fewer separators leave the place after the last one found.
int positionAfterNth(const QString& s, QChar separator, int n)
{
    int position = 1;
    int from = 0;
    for (int i = 0; i < n; ++i) {
        const int found = s.indexOf(separator, from);
        if (found < 0)
            break;
        position = found + 2; // 1-based index of the character after it
        from = found + 1;
    }
    return position;
}

} // namespace

int Carka(const QString& s, int n)
{
    if (s.count(QLatin1Char(',')) < n)
        return 222;
    return positionAfterNth(s, QLatin1Char(','), n);
}

int PrvniZnak(const QString& s, int n)
{
    return positionAfterNth(s, QLatin1Char('_'), n);
}

QString UprStr(QString s)
{
    // Stops when the zero follows a point, so "12.000" ends as "12.0", not "12.".
    while (s.size() >= 2 && s.endsWith(QLatin1Char('0')) && s.at(s.size() - 2) != QLatin1Char('.'))
        s.chop(1);
    return s;
}

bool isControlCharacter(QChar c)
{
    return c.category() == QChar::Other_Control;
}

QChar firstControlCharacter(const QString& text)
{
    for (QChar c : text)
        if (isControlCharacter(c))
            return c;
    return {};
}

QString terminalText(const QString& text)
{
    // Line ends and tabs lay out the output; no other control reaches the terminal.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        QStringList cells = line.split(QLatin1Char('\t'));
        for (QString& cell : cells)
            cell = withVisibleControls(cell);
        line = cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

QString withVisibleControls(const QString& text)
{
    if (firstControlCharacter(text).isNull())
        return text;
    QString shown;
    // Called on its own, this shows a tab as "<U+0009>": the code is hex, upper case, padded to
    // four digits.
    for (QChar c : text)
        shown += isControlCharacter(c)
                     ? QStringLiteral("<U+%1>").arg(QString::number(c.unicode(), 16).toUpper(), 4, QLatin1Char('0'))
                     : QString(c);
    return shown;
}

} // namespace rd
