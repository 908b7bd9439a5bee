#pragma once

#include <QByteArray>
#include <QString>

namespace rd {

// The 8-bit files of the system are Windows-1250: one byte per character, so
// fixed columns hold for any name. Characters without a mapping become "?".
QByteArray toWindows1250(const QString& text);
QString fromWindows1250(const QByteArray& bytes);

// Files that users prepare by hand: UTF-8 when valid (a leading byte-order
// mark is dropped), else Windows-1250.
QString decodeUserText(const QByteArray& bytes);

} // namespace rd
