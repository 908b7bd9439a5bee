#include "evaluation/logger_header.h"

#include <QFile>
#include <QStringList>

namespace rd {

namespace {

// The header comes first; a file whose first fix is further than this holds
// no header worth reading.
constexpr qint64 kHeaderBytes = 64 * 1024;

QString decoded(const QByteArray& bytes)
{
    const QString utf8 = QString::fromUtf8(bytes);
    // Older loggers write Latin-1 names.
    return utf8.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(bytes) : utf8;
}

bool isPlaceholder(const QString& value)
{
    static const QStringList placeholders{QStringLiteral("NKN"),     QStringLiteral("NIL"),
                                          QStringLiteral("NONE"),    QStringLiteral("N/A"),
                                          QStringLiteral("UNKNOWN"), QStringLiteral("NOT SET"),
                                          QStringLiteral("-"),       QStringLiteral("?")};
    return placeholders.contains(value, Qt::CaseInsensitive);
}

// The value of a header record after its three-letter code: what follows
// the colon, else the text after the long name when the record has one.
QString recordValue(const QString& afterCode, const QStringList& longNames)
{
    QString value;
    const qsizetype colon = afterCode.indexOf(u':');
    if (colon >= 0) {
        value = afterCode.mid(colon + 1);
    } else {
        value = afterCode;
        for (const QString& name : longNames)
            if (value.startsWith(name, Qt::CaseInsensitive)) {
                value = value.mid(name.size());
                break;
            }
    }
    value = value.simplified();
    return isPlaceholder(value) ? QString() : value;
}

} // namespace

LoggerHeader readLoggerHeader(const QString& path)
{
    LoggerHeader header;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        header.state = LoggerHeader::State::Unreadable;
        header.problem = file.errorString();
        return header;
    }
    const QByteArray bytes = file.read(kHeaderBytes);
    if (bytes.contains('\0')) {
        header.state = LoggerHeader::State::Unreadable;
        header.problem = QStringLiteral("not a text file");
        return header;
    }
    const QStringList lines = decoded(bytes).split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(u'B'))
            break; // the first fix ends the header
        if (line.size() < 5 || line[0] != u'H' || !line[1].isLetter())
            continue;
        header.state = LoggerHeader::State::Read;
        const QString code = line.mid(2, 3).toUpper();
        const QString rest = line.mid(5);
        if (code == QLatin1String("PLT"))
            header.pilot = recordValue(rest, {QStringLiteral("PILOTINCHARGE"), QStringLiteral("PILOT")});
        else if (code == QLatin1String("CM2"))
            header.copilot = recordValue(rest, {QStringLiteral("CREW2"), QStringLiteral("SECONDPILOT")});
        else if (code == QLatin1String("CID"))
            header.competitionId = recordValue(rest, {QStringLiteral("COMPETITIONID")});
        else if (code == QLatin1String("GID"))
            header.gliderId = recordValue(rest, {QStringLiteral("GLIDERID"), QStringLiteral("AIRCRAFTID")});
    }
    return header;
}

} // namespace rd
