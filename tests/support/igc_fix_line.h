#pragma once

// Logger files made up by tests and benchmarks: IGC fix lines.
#include <QByteArray>
#include <QString>

#include <cmath>

namespace rd::test {

// "B" hhmmss DDMMmmmN DDDMMmmmE "A" ppppp ggggg: pressure and GNSS altitude
// in metres (GNSS as the pressure one unless given).
inline QByteArray igcFixLine(int second, double lat, double lon, int pressureMetres, int gnssMetres = -1)
{
    const auto dm = [](double degrees, int width) {
        const int thousandths = int(std::lround(degrees * 60000));
        return QStringLiteral("%1%2")
            .arg(thousandths / 60000, width, 10, QLatin1Char('0'))
            .arg(thousandths % 60000, 5, 10, QLatin1Char('0'))
            .toLatin1();
    };
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    const auto five = [](int v) { return QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0')).toLatin1(); };
    return "B" + (two(second / 3600) + two(second / 60 % 60) + two(second % 60)).toLatin1() + dm(lat, 2) + "N"
           + dm(lon, 3) + "EA" + five(pressureMetres) + five(gnssMetres < 0 ? pressureMetres : gnssMetres) + "\r\n";
}

} // namespace rd::test
