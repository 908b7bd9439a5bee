#pragma once

#include <QString>

namespace rd {

// 1-based position of the character after the n-th comma; 222 when the text
// has fewer than n commas (the course reader's "missing field" mark).
int Carka(const QString& s, int n);

// 1-based position of the character after the n-th "_"; stops at the last
// separator found (1 when there is none).
int PrvniZnak(const QString& s, int n);

// Drops superfluous trailing zeros of a decimal text: 12.500 -> 12.5, 12.000 -> 12.0.
QString UprStr(QString s);

} // namespace rd
