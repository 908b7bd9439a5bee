#pragma once

#include <QString>

namespace rd {

// 1-based position of the character after the n-th comma; 222 when the text
// has fewer than n commas (the course reader's "missing field" mark).
int Carka(const QString& s, int n);

// 1-based position of the character after the n-th "_"; stops at the last
// separator found (1 when there is none).
int PrvniZnak(const QString& s, int n);

// C0 and C1 control characters and DEL: never part of a name or text field,
// and never sent to a terminal.
bool isControlCharacter(QChar c);
// The first control character of `text`, or a null QChar when it holds none.
QChar firstControlCharacter(const QString& text);
// `text` with each control character shown as its code ("<U+001B>").
QString withVisibleControls(const QString& text);
// The same for text of several lines for a terminal: its line breaks and
// tabs stay.
QString terminalText(const QString& text);

// Drops superfluous trailing zeros of a decimal text: 12.500 -> 12.5, 12.000 -> 12.0.
QString UprStr(QString s);

} // namespace rd
