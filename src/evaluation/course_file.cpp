/*
 * Builds the lines of the GPS_OUT course file: one header line of gate settings, then one
 * fixed-column line for each route row, in the order given. coordinateField and zeroPadded give
 * each numeric field a set width, so the fields line up from row to row as long as the values fit.
 * Each row's centre fields are chosen by the row's kind, as the switch below shows.
 */
#include "evaluation/course_file.h"
#include "data/routes.h"

#include <cmath>

namespace rd {

QString coordinateField(double degrees, int width)
{
    QString text = QString::number(std::fabs(degrees), 'f', 6);
    // The minus is added after formatting, so a negative value that rounds to zero prints as an
    // unsigned "0.000000". For example, -12.5 becomes "12.500000" and then "-12.500000", which
    // fills the 10 columns exactly.
    if (degrees < 0 && text != QLatin1String("0.000000"))
        text.prepend(QLatin1Char('-'));
    return text.rightJustified(width, QLatin1Char(' '));
}

namespace {

QString zeroPadded(qint64 value, int width)
{
    // For example, 7 at width 3 gives "007".
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString centreFields(const CourseRecord& row)
{
    return coordinateField(row.LatitKruz, 10) + coordinateField(row.LongKruz, 11);
}

} // namespace

QStringList courseFileLines(const Settings& s, const std::vector<CourseRecord>& routeRows)
{
    QStringList lines;
    // The header joins the settings strings with no separators, so their own lengths fix the
    // columns. The last character is "A" or "N", set by GLinieInbTrack.
    lines << QStringLiteral("000") + s.GSirBrTO + s.GSirLinSP + s.GSirBrLet + s.GSirLinTP + s.GPolomerTP + s.GCasPoCP
                 + (s.GLinieInbTrack ? QStringLiteral("A") : QStringLiteral("N"));

    // A point that ends an arc carries the centre of the arc's first point.
    bool previousIsArc = false;
    // previous points into routeRows, which is only read during the loop, so the pointer stays
    // valid until the next row replaces it.
    const CourseRecord* previous = nullptr;
    for (const CourseRecord& row : routeRows) {
        QString line = zeroPadded(row.CisUs, 2) + QString::number(row.CisMi)
                       + row.Misto.leftJustified(5, QLatin1Char(' ')) + coordinateField(row.Latit, 10)
                       + coordinateField(row.Long, 11) + zeroPadded(row.ZadanaVyskaMin, 5)
                       + zeroPadded(row.ZadanaVyskaMax, 5) + zeroPadded(row.AzimBr, 3);
        switch (row.CisMi) {
        case kTakeOff:
        case kLandingPoint: line += centreFields(row); break;
        case kStartPoint:
        case kInterStart:
            line += centreFields(row);
            previousIsArc = row.CircInt >= 1;
            break;
        case kTurnPoint:
        case kFinishPoint:
        case kInterFinish:
            // When the row before set previousIsArc (its CircInt was 1 or more), this line takes
            // the centre fields of that row just before. Otherwise it takes its own.
            line += centreFields(previousIsArc && previous ? *previous : row);
            previousIsArc = row.CircInt >= 1;
            break;
        default: break; // a point on a leg has no centre
        }
        // Every line ends with CircInt, including leg points, which get no centre fields.
        line += QString::number(row.CircInt);
        lines << line;
        previous = &row;
    }
    return lines;
}

} // namespace rd
