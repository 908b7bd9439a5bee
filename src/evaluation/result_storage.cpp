#include "evaluation/result_storage.h"

#include "data/bulk_edit.h"
#include "common/day_time.h"
#include "data/routes.h"

#include <QFileInfo>

#include <map>

namespace rd {

namespace {

constexpr int kSecondsPerDay = 86400;

// The logger clock plus GDifCas hours, brought into the day: a flight
// across midnight, or a difference that crosses it, still gives a clock time.
double passageTime(const PointResult& point, int hoursDifference)
{
    if (!point.passed)
        return 0.0;
    const int seconds = point.hours * 3600 + point.minutes * 60 + point.seconds + hoursDifference * 3600;
    return ((seconds % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay) / double(kSecondsPerDay);
}

// What a message calls the source of line k.
QString sourceOf(const EvaluationOutput& output, std::size_t k)
{
    if (output.loggerFiles.size() == qsizetype(output.results.size()))
        return QFileInfo(output.loggerFiles[qsizetype(k)]).fileName();
    return QStringLiteral("line %1 of the results").arg(k + 1);
}

// Whether an earlier reading stored anything for the crew.
bool hasStoredResults(const RouteCrewRecord& crew, const Table<RouteDetailRecord>& details,
                      const std::vector<int>& rows)
{
    if (crew.TrEr)
        return true;
    for (int row : rows) {
        const RouteDetailRecord& point = details[row];
        if (!isEmptyTime(point.CasA) || point.VyskaMin != 0 || point.VyskaMax != 0 || point.Kr != 0)
            return true;
    }
    return false;
}

QString crewName(const RouteCrewRecord& crew)
{
    return crew.Jmeno.isEmpty() ? QString::number(crew.PorSt)
                                : QStringLiteral("%1 (%2)").arg(crew.PorSt).arg(crew.Jmeno);
}

} // namespace

bool storeResults(Competition& competition, int route, const EvaluationOutput& output, Progress& progress,
                  UserDialogs& dialogs)
{
    auto& crews = competition.routeCrews(route);
    auto& details = competition.routeDetails(route);

    // The row of every crew that takes part, by its starting number.
    std::map<int, int> crewRow;
    for (int row = 0; row < crews.rowCount(); ++row)
        if (crews[row].PVR > 0)
            crewRow.emplace(crews[row].PorSt, row);
    // A crew's detail rows in the detail table's order.
    std::map<int, std::vector<int>> detailRows;
    for (int row : details.sortedRows(indexes::routeDetailDefault()))
        detailRows[details[row].PorSt].push_back(row);

    // Which line each crew takes: the later of two.
    std::map<int, std::vector<std::size_t>> linesOfCrew;
    for (std::size_t k = 0; k < output.results.size(); ++k)
        linesOfCrew[output.results[k].crew].push_back(k);

    QStringList withoutRows, notStored, twice;
    for (const auto& [crew, lines] : linesOfCrew) {
        const auto row = crewRow.find(crew);
        if (row == crewRow.end()) {
            for (std::size_t k : lines)
                notStored
                    << (crew == 0
                            ? QStringLiteral("%1 (its name does not begin with a crew number)").arg(sourceOf(output, k))
                            : QStringLiteral("%1 (crew %2)").arg(sourceOf(output, k)).arg(crew));
            continue;
        }
        if (detailRows[crew].empty())
            withoutRows << crewName(crews[row->second]);
        if (lines.size() > 1) {
            QStringList sources;
            for (std::size_t k : lines)
                sources << sourceOf(output, k);
            twice << QStringLiteral("crew %1: %2").arg(crew).arg(sources.join(QStringLiteral(", ")));
        }
    }
    if (!withoutRows.isEmpty()) {
        dialogs.error(QStringLiteral("These crews of the %1 route have results but no rows of their points "
                                     "(compute the crews' timetables first); no results were stored:\n%2")
                          .arg(routeWord(route), withoutRows.join(u'\n')));
        return false;
    }

    QStringList replaced;
    for (const auto& [crew, row] : crewRow)
        if (linesOfCrew.count(crew) && hasStoredResults(crews[row], details, detailRows[crew]))
            replaced << crewName(crews[row]);

    BulkEdit bulk(competition, dialogs);
    const int hoursDifference = competition.settings.GDifCas;
    progress.start(int(crewRow.size()));
    int step = 0;
    for (const auto& [crew, row] : crewRow) {
        progress.advance(++step);
        const auto lines = linesOfCrew.find(crew);
        if (lines == linesOfCrew.end())
            continue; // rows of crews without a result line keep their values
        const ResultLine& result = output.results[lines->second.back()];
        QString refusal = crews.set(row, cdsE::TrEr, result.trackError);
        if (refusal.isEmpty())
            refusal = crews.set(row, cdsE::CisUsTrEr, result.trackErrorLeg);
        const std::vector<int>& rows = detailRows[crew];
        for (std::size_t j = 0; j < rows.size() && refusal.isEmpty(); ++j) {
            const PointResult point = result.point(int(j));
            refusal = details.set(rows[j], cdsED::CasA, passageTime(point, hoursDifference));
            if (refusal.isEmpty())
                refusal = details.set(rows[j], cdsED::VyskaMin, point.belowMinimum);
            if (refusal.isEmpty())
                refusal = details.set(rows[j], cdsED::VyskaMax, point.aboveMaximum);
            if (refusal.isEmpty())
                refusal = details.set(rows[j], cdsED::Kr, point.circling);
        }
        if (!refusal.isEmpty()) {
            progress.finish();
            dialogs.error(QStringLiteral("The results of crew %1 cannot be stored: %2\nNo results were stored.")
                              .arg(crewName(crews[row]), refusal));
            return false;
        }
    }
    progress.finish();

    if (!replaced.isEmpty())
        dialogs.information(QStringLiteral("The logger files were read again for these crews of the %1 route; their "
                                           "stored results were replaced:\n%2")
                                .arg(routeWord(route), replaced.join(u'\n')));
    if (!notStored.isEmpty())
        dialogs.warning(QStringLiteral("No crew of the %1 route has the starting number of these logger files; "
                                       "their results were not stored:\n%2")
                            .arg(routeWord(route), notStored.join(u'\n')));
    if (!twice.isEmpty())
        dialogs.warning(QStringLiteral("A crew was evaluated from more than one logger file; the results of the "
                                       "last one were stored:\n%1")
                            .arg(twice.join(u'\n')));
    return bulk.commit();
}

} // namespace rd
