/*
 * Converts between Qt strings and Windows-1250 bytes and names the encoding of hand-made files.
 * Decoding tries strict UTF-8 first and falls back to Windows-1250 on any error. foreignEncoding
 * looks only at byte-order marks and at where the NUL bytes sit.
 */
#include "common/codepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace rd {

QByteArray toWindows1250(const QString& text)
{
    QStringEncoder encoder("windows-1250");
    QString input = text;
    // A SUB already in the text becomes "?" as well, so every SUB byte after encoding can be
    // rewritten without telling the two cases apart.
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

QString foreignEncoding(const QByteArray& bytes)
{
    // The four-byte marks are tested first, since the UTF-32 LE mark begins with the UTF-16 LE
    // one.
    if (bytes.startsWith(QByteArray("\xFF\xFE\x00\x00", 4)))
        return QStringLiteral("UTF-32 LE");
    if (bytes.startsWith(QByteArray("\x00\x00\xFE\xFF", 4)))
        return QStringLiteral("UTF-32 BE");
    if (bytes.startsWith("\xFF\xFE"))
        return QStringLiteral("UTF-16 LE");
    if (bytes.startsWith("\xFE\xFF"))
        return QStringLiteral("UTF-16 BE");
    // Without a mark: plain text written as UTF-16 has a NUL in every other byte.
    qsizetype even = 0, odd = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0')
            ++((i % 2) ? odd : even);
    if (even + odd == 0)
        return {};
    const qsizetype pairs = bytes.size() / 2;
    // At least three quarters of the pairs need a NUL at an odd index and none at an even one.
    // Example: "A\0B\0" gives odd 2 and pairs 2, and 8 >= 6, so the result is UTF-16 LE.
    if (odd * 4 >= pairs * 3 && even == 0)
        return QStringLiteral("UTF-16 LE");
    if (even * 4 >= pairs * 3 && odd == 0)
        return QStringLiteral("UTF-16 BE");
    return QStringLiteral("binary data");
}

} // namespace rd
