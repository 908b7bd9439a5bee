#include "evaluation/leg_file.h"

#include "evaluation/exchange_files.h"

#include <optional>

namespace rd {

namespace {

constexpr int kLegLineLength = 11;

std::optional<int> digits(const QString& text)
{
    for (QChar c : text)
        if (!c.isDigit())
            return std::nullopt;
    return text.toInt();
}

} // namespace

bool storeLegLines(Competition& competition, int route, const QStringList& legLines, UserDialogs& dialogs)
{
    const std::vector<int> rows = competition.courseRowsOf(route);
    const int count = int(rows.size());
    int next = 1; // the first line belongs to the SP
    for (int k = 1; k <= count; ++k) {
        const int row = rows[std::size_t(k - 1)];
        double length = 0;
        int track = 0;
        if (k > 3 && k <= count - 2) {
            if (next >= legLines.size()) {
                dialogs.error(
                    QStringLiteral("File '%1' does not exist or this file is wrong.").arg(legFileName(route)));
                return false;
            }
            const QString line = legLines.at(next++);
            if (line.size() != kLegLineLength) {
                dialogs.error(QStringLiteral("Entered route data are incorrect!\n     (Leg distance > 99 NM?)"));
                return false;
            }
            const auto miles = digits(line.mid(0, 2));
            const auto hundredths = digits(line.mid(3, 2));
            const auto degrees = digits(line.mid(6, 3));
            if (!miles || !hundredths || !degrees) {
                dialogs.error(
                    QStringLiteral("File '%1' does not exist or this file is wrong.").arg(legFileName(route)));
                return false;
            }
            length = *miles + *hundredths / 100.0;
            track = *degrees;
        }
        competition.trat.set(row, cdsTrat::DelkaUs, length);
        competition.trat.set(row, cdsTrat::TUZ, track);
    }
    return true;
}

} // namespace rd
