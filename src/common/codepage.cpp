#include "common/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace rd {

QByteArray toWindows1250(const QString& text)
{
    QStringEncoder encoder("windows-1250");
    QString input = text;
    input.replace(QChar(0x1A), QLatin1Char('?'));
    QByteArray bytes = encoder.encode(input);
    // The converter marks unmappable characters with SUB.
    bytes.replace('\x1A', '?');
    return bytes;
}

QString fromWindows1250(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1250");
    return decoder.decode(bytes);
}

QString decodeUserText(const QByteArray& bytes)
{
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return fromWindows1250(body);
}

} // namespace rd
