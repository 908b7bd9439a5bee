/*
 * Stores an evaluator run's result lines in a route's crew and detail tables. storeResults first
 * maps the crews taking part (PVR > 0) to their rows, collects each crew's detail rows in the
 * default index order, and groups the result lines by crew number. It stores nothing when a crew
 * with results has no detail rows, or when a block's point does not match its row. Otherwise it
 * writes each crew's track error, and each point's passage time and findings, inside one BulkEdit;
 * a refusal or a cancel returns before commit. Information and warnings are shown after the
 * writes, then the edit is committed.
 */
#include "evaluation/result_storage.h"

#include "common/day_time.h"
#include "data/bulk_edit.h"
#include "data/findings.h"
#include "data/routes.h"

#include <QFileInfo>

#include <algorithm>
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
    // The result is a fraction of a day. Example: 23:30:00 with GDifCas 1 gives 88200 s, then 1800
    // s, that is 00:30. For 00:30:00 with -2, 1800 - 7200 = -5400, which keeps its sign under %,
    // so 86400 is added: 81000 s, that is 22:30.
    const int seconds = point.hours * 3600 + point.minutes * 60 + point.seconds + hoursDifference * 3600;
    return ((seconds % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay) / double(kSecondsPerDay);
}

// What a message calls the source of line k.
QString sourceOf(const EvaluationOutput& output, std::size_t k)
{
    // File names are used only when there is exactly one logger file per result line; otherwise
    // the 1-based line number is given.
    if (output.loggerFiles.size() == qsizetype(output.results.size()))
        return QFileInfo(output.loggerFiles[qsizetype(k)]).fileName();
    return QStringLiteral("line %1 of the results").arg(k + 1);
}

// Whether an earlier reading stored anything for the crew.
bool hasStoredResults(const RouteCrewRecord& crew, const Table<RouteDetailRecord>& details,
                      const std::vector<int>& rows)
{
    // A set track error, or any detail row with a time or a non-zero finding, counts as earlier
    // results. The answer only decides who is listed as replaced.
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
    // "7 (Novak Jan)", or just "7" when the crew has no name.
    return crew.Jmeno.isEmpty() ? QString::number(crew.PorSt)
                                : QStringLiteral("%1 (%2)").arg(crew.PorSt).arg(crew.Jmeno);
}

int countOf(const PointResult& point, Finding finding)
{
    switch (finding) {
    case Finding::Circling: return point.circling;
    case Finding::BelowMinimum: return point.belowMinimum;
    case Finding::AboveMaximum: return point.aboveMaximum;
    }
    return 0;
}

// The block's point is the row's: the same name, and from the fourth point
// on the same leg and kind. Blocks carry what the course file gave the
// evaluator, so a difference means the rows no longer follow the course.
bool samePoint(const PointResult& block, const RouteDetailRecord& row, std::size_t position)
{
    // The row's name is trimmed before comparing. The first three positions are compared by name
    // only, since their blocks carry fixed leg and kind values. A blank leg or kind (-1) matches
    // any row.
    if (block.name != row.Mi.trimmed())
        return false;
    if (position < 3)
        return true;
    return (block.leg < 0 || block.leg == row.CisUs) && (block.kind < 0 || block.kind == row.CisMi);
}

QString describe(const QString& name, int leg, int kind)
{
    return QStringLiteral("\"%1\" (leg %2, kind %3)").arg(name).arg(leg).arg(kind);
}

// The first block of a line that is not for its row; empty when all are.
QString firstPointMismatch(const ResultLine& result, const Table<RouteDetailRecord>& details,
                           const std::vector<int>& rows)
{
    // Only as many blocks as both sides have are compared, so extra blocks or extra rows are not a
    // mismatch.
    const std::size_t blocks = std::min(result.points.size(), rows.size());
    for (std::size_t j = 0; j < blocks; ++j) {
        const PointResult& block = result.points[j];
        const RouteDetailRecord& row = details[rows[j]];
        if (!samePoint(block, row, j))
            return QStringLiteral("point %1 of the results is %2, the crew's point %1 is %3")
                .arg(j + 1)
                .arg(describe(block.name, block.leg, block.kind), describe(row.Mi.trimmed(), row.CisUs, row.CisMi));
    }
    return {};
}

} // namespace

bool storeResults(Competition& competition, int route, const EvaluationOutput& output, Progress& progress,
                  UserDialogs& dialogs)
{
    auto& crews = competition.routeCrews(route);
    auto& details = competition.routeDetails(route);

    // The row of every crew that takes part, by its starting number.
    std::map<int, int> crewRow;
    // Only crews with PVR above 0 are kept. emplace keeps the first row when a starting number
    // appears twice.
    for (int row = 0; row < crews.rowCount(); ++row)
        if (crews[row].PVR > 0)
            crewRow.emplace(crews[row].PorSt, row);
    // A crew's detail rows in the detail table's order.
    std::map<int, std::vector<int>> detailRows;
    // The j-th row of a crew in this order receives the j-th block of its line.
    for (int row : details.sortedRows(indexes::routeDetailDefault()))
        detailRows[details[row].PorSt].push_back(row);

    // Which line each crew takes: the later of two.
    std::map<int, std::vector<std::size_t>> linesOfCrew;
    // Lines are pushed in file order, so back() is the later line, the one that is stored.
    for (std::size_t k = 0; k < output.results.size(); ++k)
        linesOfCrew[output.results[k].crew].push_back(k);

    QStringList withoutRows, mismatches, notStored, twice;
    for (const auto& [crew, lines] : linesOfCrew) {
        const auto row = crewRow.find(crew);
        // Lines whose number belongs to no participating crew are only reported; crew 0 means the
        // line carries no number.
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
        else if (const QString mismatch = firstPointMismatch(output.results[lines.back()], details, detailRows[crew]);
                 !mismatch.isEmpty())
            mismatches << QStringLiteral("crew %1: %2").arg(crewName(crews[row->second]), mismatch);
        if (lines.size() > 1) {
            QStringList sources;
            for (std::size_t k : lines)
                sources << sourceOf(output, k);
            twice << QStringLiteral("crew %1: %2").arg(crew).arg(sources.join(QStringLiteral(", ")));
        }
    }
    // Both refusals come before any write, so the tables are unchanged when any crew fails.
    if (!withoutRows.isEmpty()) {
        dialogs.error(QStringLiteral("These crews of the %1 route have results but no rows of their points "
                                     "(compute the crews' timetables first); no results were stored:\n%2")
                          .arg(routeWord(route), withoutRows.join(u'\n')));
        return false;
    }
    if (!mismatches.isEmpty()) {
        dialogs.error(QStringLiteral("The results do not fit the points of these crews of the %1 route (their "
                                     "rows no longer follow the course: compute the crews' timetables, then read "
                                     "the loggers again); no results were stored:\n%2")
                          .arg(routeWord(route), mismatches.join(u'\n')));
        return false;
    }

    // Collected before writing, since after the writes every crew with a line would look as if it
    // had stored results.
    QStringList replaced;
    for (const auto& [crew, row] : crewRow)
        if (linesOfCrew.count(crew) && hasStoredResults(crews[row], details, detailRows[crew]))
            replaced << crewName(crews[row]);

    BulkEdit bulk(competition, dialogs);
    const int hoursDifference = competition.settings.GDifCas;
    QStringList overridesKept;
    progress.start(int(crewRow.size()));
    int step = 0;
    for (const auto& [crew, row] : crewRow) {
        // A true return stops the run before commit.
        if (progress.crewStep(++step, int(crewRow.size()), crewName(crews[row]))) {
            progress.finish();
            return false; // nothing stored: the edit is rolled back
        }
        const auto lines = linesOfCrew.find(crew);
        if (lines == linesOfCrew.end())
            continue; // rows of crews without a result line keep their values
        const ResultLine& result = output.results[lines->second.back()];
        QString refusal = crews.set(row, cdsE::TrEr, result.trackError);
        if (refusal.isEmpty())
            refusal = crews.set(row, cdsE::CisUsTrEr, result.trackErrorLeg);
        const std::vector<int>& rows = detailRows[crew];
        for (std::size_t j = 0; j < rows.size() && refusal.isEmpty(); ++j) {
            // point() gives an empty block when the line is shorter than the rows, so such a row
            // gets time 0.0 and findings of 0.
            const PointResult point = result.point(int(j));
            // The LND row's time is the judges' hand-over time, never the evaluator's.
            if (details[rows[j]].CisMi != kLandingPoint)
                refusal = details.set(rows[j], cdsED::CasA, passageTime(point, hoursDifference));
            // The evaluator's value is always written. The effective value follows it only when
            // the judges have not overridden it; otherwise a changed evaluator value is reported.
            // before is read ahead of the write so the change can be seen.
            for (Finding finding : kFindings) {
                if (!refusal.isEmpty())
                    break;
                const int before = evaluatorValue(details[rows[j]], finding);
                const int found = countOf(point, finding);
                refusal = setEvaluatorValue(details, rows[j], finding, found);
                if (!refusal.isEmpty())
                    break;
                if (!isOverridden(details[rows[j]], finding))
                    refusal = setEffectiveValue(details, rows[j], finding, found);
                else if (before != found)
                    overridesKept << QStringLiteral("crew %1, point %2 %3: %4 evaluator %5 -> %6, judges' %7 kept")
                                         .arg(crewName(crews[row]))
                                         .arg(j + 1)
                                         .arg(details[rows[j]].Mi.trimmed(), findingName(finding))
                                         .arg(before)
                                         .arg(found)
                                         .arg(effectiveValue(details[rows[j]], finding));
            }
        }
        // A refusal can come after earlier crews were already written; returning before commit
        // leaves the BulkEdit uncommitted.
        if (!refusal.isEmpty()) {
            progress.finish();
            dialogs.error(QStringLiteral("The results of crew %1 cannot be stored: %2\nNo results were stored.")
                              .arg(crewName(crews[row]), refusal));
            return false;
        }
    }
    progress.finish();

    // The messages are shown before commit, so they describe what is about to be stored.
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
    if (!overridesKept.isEmpty())
        dialogs.warning(QStringLiteral("The judges' corrections of these findings were kept, though the "
                                       "evaluator's own value changed:\n%1")
                            .arg(overridesKept.join(u'\n')));
    // The store succeeds only if the bulk edit commits.
    return bulk.commit();
}

} // namespace rd
