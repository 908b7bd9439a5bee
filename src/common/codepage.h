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

// The name of the encoding of text that is neither UTF-8 nor an 8-bit code
// page ("UTF-16 LE", "UTF-32 BE"), read from its byte-order mark or its
// NUL bytes; "binary data" for other NUL bytes; empty for 8-bit text.
QString foreignEncoding(const QByteArray& bytes);

} // namespace rd
