/*
 * Builds the three text files that the crews' loggers receive for a route and writes them into the
 * route directory. loggerCourseFiles turns the settings' widths into half widths and emits a gate
 * line and an extended-line entry for each course row but the last two. It also emits OziExplorer
 * waypoints from the third row on. writeLoggerCourseFiles then writes the three lists in a fixed
 * order.
 */
#include "evaluation/logger_course_files.h"

#include "data/routes.h"

#include "evaluation/course_file.h"
#include "evaluation/exchange_files.h"

#include <QDir>
#include <QLocale>

#include <cmath>

namespace rd {

namespace {

double settingNumber(const QString& text)
{
    // The C locale reads a decimal point whatever the system locale; text that does not parse
    // gives 0.
    return QLocale::c().toDouble(text.trimmed());
}

// Half of a width given in nautical miles, in whole metres rounded down.
int halfWidthOfMiles(const QString& miles)
{
    // Example: "0.5" NM gives 0.5 × 1852 / 2 = 463. The 1e-9 keeps a product that lies a rounding
    // error below a whole number from dropping to the number below.
    return int(std::floor(settingNumber(miles) * 1852.0 / 2.0 + 1e-9));
}

} // namespace

LoggerCourseFiles loggerCourseFiles(const Settings& s, const std::vector<CourseRecord>& routeRows)
{
    // This width is halved as a whole number, without conversion: 501 gives 250.
    const int takeOff = int(settingNumber(s.GSirBrTO)) / 2;
    const int timeGate = halfWidthOfMiles(s.GSirBrLet);
    const int spLine = halfWidthOfMiles(s.GSirLinSP);
    const int tpLine = halfWidthOfMiles(s.GSirLinTP);

    LoggerCourseFiles files;
    files.waypoints << QStringLiteral("OziExplorer Waypoint File Version 1.1") << QStringLiteral("WGS 84")
                    << QStringLiteral("Reserved 2") << QStringLiteral("magellan");
    const int count = int(routeRows.size());
    for (int k = 1; k <= count - 2; ++k) {
        const CourseRecord& row = routeRows[std::size_t(k - 1)];
        const QString position = coordinateField(row.Latit, 10) + QLatin1Char(',') + coordinateField(row.Long, 11);
        const QString start = position + QStringLiteral(",,");
        const auto named = [&](int halfWidth) { return QString::number(halfWidth) + QLatin1Char(',') + row.Misto; };

        const bool takeOffKind = row.CisMi == kTakeOff || row.CisMi == kLandingPoint;
        files.gates << start + named(takeOffKind ? takeOff : timeGate);

        QString line = start;
        if (takeOffKind)
            line += named(takeOff);
        else if (row.CisMi == kStartPoint || row.CisMi == kInterStart)
            line += named(spLine);
        else if (row.CisMi >= kTurnPoint && row.CisMi <= kInterFinish)
            line += named(tpLine);
        // A row of another type keeps only "lat,lon,,", so RED_L.CRS still has one line per row,
        // like RED.CRS.
        files.lines << line;

        // Waypoints are numbered from 1 at the third row (k - 2); the two-argument arg fills %2
        // with the name and %3 with the position.
        if (k >= 3)
            files.waypoints << QStringLiteral("%1,%2,%3,35640.91155,0,1,3,16777215,16711935,0,0")
                                   .arg(k - 2)
                                   .arg(row.Misto, position);
    }
    return files;
}

bool writeLoggerCourseFiles(const QString& competitionDir, int route, const LoggerCourseFiles& files, QString* error)
{
    const QString name = routeWord(route);
    const QDir dir(QDir(competitionDir).filePath(name));
    // The directory is not created here and must already exist.
    if (!dir.exists()) {
        *error = QStringLiteral("The route directory %1 does not exist; the course files for the loggers were "
                                "not written.")
                     .arg(dir.path());
        return false;
    }
    const std::pair<QString, const QStringList*> outputs[] = {{name + QStringLiteral(".CRS"), &files.gates},
                                                              {name + QStringLiteral("_L.CRS"), &files.lines},
                                                              {name + QStringLiteral(".WPT"), &files.waypoints}};
    // Files already written stay in place when a later one fails.
    for (const auto& [fileName, lines] : outputs) {
        QString reason;
        if (!writeExchangeLines(dir.filePath(fileName), *lines, &reason)) {
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(dir.filePath(fileName)), reason);
            return false;
        }
    }
    return true;
}

} // namespace rd
