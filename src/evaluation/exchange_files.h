#pragma once

#include <QString>

namespace rd {

// Names of the files exchanged with the evaluator for route 1..4; they lie
// directly in the competition directory.
QString courseFileName(int route); // GPS_OUTR.TXT ...
QString legFileName(int route);    // GPS_INR.TXT ...

// Lines as 8-bit Windows-1250 text with CR LF after every line.
QByteArray exchangeBytes(const QStringList& lines);
// Writes lines as exchangeBytes gives them, the whole file or nothing.
bool writeExchangeLines(const QString& path, const QStringList& lines, QString* error);

// Lines of an 8-bit text file, without line ends; nullopt-like false when unreadable.
bool readExchangeLines(const QString& path, QStringList* lines);

} // namespace rd
