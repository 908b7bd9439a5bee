/*
 * Names review kinds and states for lists and the command line, and derives an item's id from a
 * SHA-1 of its key. The id depends only on crew id, point, kind, value and length, so it is the
 * same on every run.
 */
#include "review/review_item.h"

#include <QCryptographicHash>

namespace rd {

QString reviewKindName(ReviewKind kind)
{
    switch (kind) {
    case ReviewKind::Passage: return QStringLiteral("passage");
    case ReviewKind::OutOfSector: return QStringLiteral("out of sector");
    case ReviewKind::BelowMinimum: return QStringLiteral("below minimum");
    case ReviewKind::AboveMaximum: return QStringLiteral("above maximum");
    case ReviewKind::GateNotFound: return QStringLiteral("gate not found");
    case ReviewKind::LoggerGap: return QStringLiteral("logger gap");
    }
    // A number outside the enumerators gives an empty name.
    return {};
}

QString reviewStateName(ReviewState state)
{
    switch (state) {
    case ReviewState::Unreviewed: return QStringLiteral("unreviewed");
    case ReviewState::Confirmed: return QStringLiteral("confirmed");
    case ReviewState::Overruled: return QStringLiteral("overruled");
    }
    return {};
}

QString reviewItemId(qint32 crewId, int point, ReviewKind kind, const QString& value, int length)
{
    // The key joins the four fields with '|'; any change in the shown value gives a different
    // hash.
    const QByteArray key = QStringLiteral("%1|%2|%3|%4").arg(crewId).arg(point).arg(int(kind)).arg(value).toUtf8();
    // Letters and digits without the look-alikes 0/o and 1/l, read off a sheet.
    static const char alphabet[] = "23456789abcdefghijkmnpqrstuvwxyz";
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1);
    QString id;
    quint64 bits = 0;
    int have = 0;
    // SHA-1 gives 20 bytes, 160 bits, so at most 32 characters come out whatever length is asked.
    for (int i = 0; id.size() < length && i < hash.size(); ++i) {
        // Bits are read most significant first: each byte adds 8, and every 5 pick one of the 32
        // characters. For length 5, four bytes are read (32 bits), 25 used and 7 left over.
        bits = (bits << 8) | quint8(hash[i]);
        have += 8;
        while (have >= 5 && id.size() < length) {
            have -= 5;
            id += QLatin1Char(alphabet[(bits >> have) & 31]);
        }
    }
    return id;
}

} // namespace rd
