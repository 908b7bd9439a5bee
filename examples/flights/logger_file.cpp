#include "logger_file.h"

#include <QSaveFile>

#include <cmath>

namespace flights {

namespace {

QByteArray padded(long long value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

// DDMMmmm / DDDMMmmm with the hemisphere letter.
QByteArray angle(double degrees, int degreeWidth, char positive, char negative)
{
    const double a = std::fabs(degrees);
    // Rounding to thousandths of a minute before splitting lets a value just under a whole degree
    // carry into the degrees. E.g. 49.5° gives 2970000, which becomes degrees 49 and minutes
    // 30000.
    long long thousandths = std::llround(a * 60000); // of a minute
    return padded(thousandths / 60000, degreeWidth) + padded(thousandths % 60000, 5)
           + QByteArray(1, degrees < 0 ? negative : positive);
}

QByteArray bRecord(const Fix& fix, int hoursToUtc)
{
    // Local seconds are shifted to UTC and wrapped into one day even when negative: time 1800 with
    // hoursToUtc 1 gives -1800, then 84600, printed as 233000.
    const int t = ((fix.time - hoursToUtc * 3600) % 86400 + 86400) % 86400;
    const long long metres = std::llround(fix.altitudeMetres);
    // The pressure altitude is followed by a GNSS altitude 24 m higher, each five digits. The
    // speed in tenths of a knot is capped at 9999 so it stays four digits.
    return "B" + padded(t / 3600, 2) + padded(t / 60 % 60, 2) + padded(t % 60, 2) + angle(fix.at.lat, 2, 'N', 'S')
           + angle(fix.at.lon, 3, 'E', 'W') + "A" + padded(metres, 5) + padded(metres + 24, 5)
           + padded(std::min(9999LL, std::llround(fix.knots * 10)), 4) + "\r\n";
}

} // namespace

QString writeLoggerFile(const QString& path, const LoggerHeader& header, const std::vector<Fix>& fixes)
{
    QByteArray text = "AXRD001 RallyDesk example\r\n";
    text += "HFDTE" + header.date.toLatin1() + "\r\n";
    text += "HFPLTPILOTINCHARGE:" + header.pilot.toUtf8() + "\r\n";
    text += "HFGTYGLIDERTYPE:" + header.glider.toUtf8() + "\r\n";
    text += "HFGIDGLIDERID:" + header.registration.toUtf8() + "\r\n";
    text += "HFCIDCOMPETITIONID:" + header.competitionId.toUtf8() + "\r\n";
    text += "HFTZNTIMEZONE:" + QByteArray::number(header.hoursToUtc) + "\r\n";
    text += "I013639GSP\r\n";
    for (const Fix& fix : fixes)
        text += bRecord(fix, header.hoursToUtc);
    QSaveFile file(path);
    // An open failure, a short write or a failed commit each leave the target untouched, and the
    // message carries the file's error string.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return QStringLiteral("%1: cannot be written (%2)").arg(path, file.errorString());
    return {};
}

} // namespace flights
