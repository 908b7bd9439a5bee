/*
 * Names the files exchanged with the evaluator and turns lines into Windows-1250 text with CR LF
 * ends and back again.
 */
#include "evaluation/exchange_files.h"

#include "common/atomic_file.h"
#include "common/codepage.h"
#include "data/routes.h"

#include <QFile>
#include <QStringList>

namespace rd {

QString courseFileName(int route)
{
    return QStringLiteral("GPS_OUT%1.TXT").arg(routeLetter(route));
}

QString legFileName(int route)
{
    return QStringLiteral("GPS_IN%1.TXT").arg(routeLetter(route));
}

QByteArray exchangeBytes(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return toWindows1250(text);
}

bool writeExchangeLines(const QString& path, const QStringList& lines, QString* error)
{
    return writeFileAtomically(path, exchangeBytes(lines), error);
}

bool readExchangeLines(const QString& path, QStringList* lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Splitting on LF and chopping one trailing CR reads files with CR LF or LF line ends alike,
    // and the empty piece after the last line end is dropped: "a\r\nb\r\n" gives "a" and "b".
    QStringList result = fromWindows1250(file.readAll()).split(QLatin1Char('\n'));
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    for (QString& line : result)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    *lines = result;
    return true;
}

} // namespace rd
