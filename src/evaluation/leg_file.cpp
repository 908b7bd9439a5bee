#include "evaluation/leg_file.h"

#include "common/geodesy.h"
#include "data/routes.h"
#include "evaluation/exchange_files.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace rd {

namespace {

constexpr int kLegLineLength = 11;
// The evaluator's sphere and mile.
constexpr double kNmPerRadian = 6371229.0 / 1852.0;
// Two decimals in the file and six in the course file: a line that belongs
// to its row is far closer than this.
constexpr double kSameLeg = 0.05;

std::optional<int> digits(const QString& text)
{
    for (QChar c : text)
        if (!c.isDigit())
            return std::nullopt;
    return text.toInt();
}

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The leg the evaluator gives point `k` of the route (0-based): from the
// last T/O, SP or point of type above 3 before it. Empty for a leg that
// ends an arc, whose length the evaluator measures along the arc.
std::optional<double> straightLeg(const Competition& c, const std::vector<int>& rows, std::size_t k)
{
    const CourseRecord& before = c.trat[rows[k - 1]];
    if (before.CircInt == 1 || before.CircInt == 2)
        return std::nullopt;
    std::size_t reference = 0;
    for (std::size_t i = 0; i < k; ++i)
        if (c.trat[rows[i]].CisMi != kLegPoint)
            reference = i;
    const CourseRecord& to = c.trat[rows[k]];
    if (to.CisMi == kTakeOff || to.CisMi == kStartPoint)
        return 0.0;
    const CourseRecord& from = c.trat[rows[reference]];
    return Dist(radians(to.Long), radians(to.Latit), radians(from.Long), radians(from.Latit)) * kNmPerRadian;
}

QString rowName(const CourseRecord& r, std::size_t k)
{
    const QString name = r.Misto.trimmed().isEmpty() ? QStringLiteral("no name") : r.Misto.trimmed();
    return QStringLiteral("row %1 (%2, leg %3)").arg(k + 1).arg(name).arg(r.CisUs);
}

QString wrongFile(int route)
{
    return QStringLiteral("File '%1' does not exist or this file is wrong.").arg(legFileName(route));
}

} // namespace

bool storeLegLines(Competition& competition, int route, const QStringList& legLines, UserDialogs& dialogs)
{
    const std::vector<int> rows = competition.courseRowsOf(route);
    const int count = int(rows.size());
    // One line per point from the SP on: a file of another length was
    // computed for another course, or a point was dropped as repeated.
    const int expected = std::max(count - 2, 0);
    if (legLines.size() != expected) {
        dialogs.error(QStringLiteral("File '%1' has %2 lines, but the %3 route has %4 points from the SP on: the "
                                     "file was computed for another course. Compute the route again; no leg was "
                                     "stored.")
                          .arg(legFileName(route))
                          .arg(legLines.size())
                          .arg(routeWord(route))
                          .arg(expected));
        return false;
    }
    for (int k = 1; k <= count; ++k) {
        const int row = rows[std::size_t(k - 1)];
        double length = 0;
        int track = 0;
        if (k > 3 && k <= count - 2) {
            const int lineNo = k - 2; // 1-based; line 1 is the SP's
            const QString line = legLines.at(lineNo - 1);
            bool ok = false;
            const double given = line.section(QLatin1Char(','), 0, 0).toDouble(&ok);
            if (!ok) {
                dialogs.error(wrongFile(route));
                return false;
            }
            const std::size_t position = std::size_t(k - 1);
            const auto own = straightLeg(competition, rows, position);
            if (own && std::fabs(*own - given) > kSameLeg) {
                dialogs.error(QStringLiteral("Line %1 of '%2' does not belong to %3 of the %4 route: the line gives a "
                                             "leg of %5 NM, the row's coordinates %6 NM. The file was computed for "
                                             "another course (a point added, moved or repeated since). Compute the "
                                             "route again; the legs from this row on were not stored.")
                                  .arg(lineNo)
                                  .arg(legFileName(route))
                                  .arg(rowName(competition.trat[row], position))
                                  .arg(routeWord(route))
                                  .arg(given, 0, 'f', 2)
                                  .arg(*own, 0, 'f', 2));
                return false;
            }
            if (line.size() != kLegLineLength) {
                dialogs.error(given >= 99.995
                                  ? QStringLiteral("Entered route data are incorrect!\n     (Leg distance > 99 NM?)")
                                  : wrongFile(route));
                return false;
            }
            const auto miles = digits(line.mid(0, 2));
            const auto hundredths = digits(line.mid(3, 2));
            const auto degrees = digits(line.mid(6, 3));
            if (!miles || !hundredths || !degrees) {
                dialogs.error(wrongFile(route));
                return false;
            }
            length = *miles + *hundredths / 100.0;
            track = *degrees;
        }
        // The values come from the evaluator's file: a value the field
        // refuses stops the reading with the reason.
        QString refusal = competition.trat.set(row, cdsTrat::DelkaUs, length);
        if (refusal.isEmpty())
            refusal = competition.trat.set(row, cdsTrat::TUZ, track);
        if (!refusal.isEmpty()) {
            dialogs.error(wrongFile(route) + QLatin1Char('\n') + refusal);
            return false;
        }
    }
    return true;
}

} // namespace rd
