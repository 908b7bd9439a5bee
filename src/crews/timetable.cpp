/*
 * Computes each crew's timetable for a route in three steps. It transfers the crews, gives every
 * crew one detail row per course point, then fills those rows with wind-triangle leg times,
 * planned times of day and running distances. Rows whose points still match the course are updated
 * in place. Mismatched rows are rebuilt, after the user agrees when they hold results. All edits
 * go through one BulkEdit committed only at the end, so a refusal or cancelled progress returns
 * without committing. The course rows receive the values of the last crew in starting order.
 */
#include "crews/timetable.h"

#include "crews/route_tables.h"
#include "crews/stored_results.h"
#include "crews/wind_triangle.h"
#include "data/backups.h"
#include "data/bulk_edit.h"
#include "data/routes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace rd {

namespace {

bool isTimedLeg(int place)
{
    // Only places in this range add to the elapsed time and distance carried to later points.
    return place >= kTurnPoint && place <= kInterStart;
}

QString altitudeText(qint32 value, bool shown)
{
    return shown ? QString::number(value) : QString();
}

// What a detail row shows of its course point.
void copyPoint(RouteDetailRecord& r, const CourseRecord& point, int position)
{
    r.CisUs = point.CisUs;
    r.CisMi = point.CisMi;
    r.Mi = point.Misto;
    r.KlicCis6 = position;
    r.AzimBr = point.AzimBr;
    r.VyskaTP = point.VyskaTP;
    r.ZadanaVyskaMin = point.ZadanaVyskaMin;
    r.ZadanaVyskaMax = point.ZadanaVyskaMax;
    r.VyskaTPPrint = altitudeText(point.VyskaTP, point.VyskaTP >= 1);
    r.ZadanaVyskaMinPrint = altitudeText(point.ZadanaVyskaMin, point.ZadanaVyskaMin >= 1);
    // The TP altitude and the minimum print only at 1 or more, and the maximum only at 99998 or
    // less; otherwise the print field stays empty.
    r.ZadanaVyskaMaxPrint = altitudeText(point.ZadanaVyskaMax, point.ZadanaVyskaMax <= 99998);
}

// A detail row as the rebuild makes it from a course point.
RouteDetailRecord newDetailRow(const CourseRecord& point, int route, int porSt, int position)
{
    RouteDetailRecord r;
    r.CisEt = route;
    r.PorSt = porSt;
    copyPoint(r, point, position);
    // These flags are provisional: VypCasyN copies the point's own MerenyCP, Pl and TaG over them.
    r.MerenyCP = true;
    r.Pl = true;
    r.TaG = false;
    return r;
}

// The crews on the route (a starting number 1..99) in starting order.
std::vector<int> crewsInStartingOrder(const Competition& c, int route)
{
    std::vector<int> rows;
    for (int i = 0; i < c.jm.rowCount(); ++i)
        if (c.jm[i].PorStN[route - 1] >= 1)
            rows.push_back(i);
    std::stable_sort(rows.begin(), rows.end(),
                     [&](int a, int b) { return c.jm[a].PorStN[route - 1] < c.jm[b].PorStN[route - 1]; });
    return rows;
}

// Whether a crew's detail rows stand for the route's points one by one.
bool followsCourse(const Competition& c, int route, const std::vector<int>& rows, const std::vector<int>& points)
{
    // Only CisUs and CisMi are compared. A changed length or heading keeps the rows, while an
    // added, removed or renumbered point makes them stale.
    if (rows.size() != points.size())
        return false;
    const auto& details = c.routeDetails(route);
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (details[rows[k]].CisUs != c.trat[points[k]].CisUs || details[rows[k]].CisMi != c.trat[points[k]].CisMi)
            return false;
    return true;
}

// Asks before rows holding what evaluation and the judges stored are made
// anew; names exactly those crews.
bool rebuildAllowed(const Competition& c, int route, const std::vector<int>& porSts, UserDialogs& dialogs)
{
    QStringList lines;
    for (int porSt : porSts) {
        const QStringList found = storedResultsOf(c, route, porSt);
        if (!found.isEmpty())
            lines << QStringLiteral("%1: %2").arg(crewRowLabel(c, route, porSt), found.join(QStringLiteral(", ")));
    }
    if (lines.isEmpty())
        return true;
    // The rebuild goes ahead only when the user agrees and the backup succeeds. The backup is not
    // attempted after a no, and either failure ends in the warning.
    if (dialogs.question(QStringLiteral("The points of the %1 route changed, so these crews' rows of the points are "
                                        "made anew. That empties their passage times and findings:\n%2\n"
                                        "Make the timetable anew?")
                             .arg(routeWord(route), lines.join(QLatin1Char('\n'))))
        && backupBeforeDropping(c, QStringLiteral("making the timetable anew over stored results"), dialogs, route))
        return true;
    dialogs.warning(QStringLiteral("The timetable of the %1 route was not computed; its stored results are kept.")
                        .arg(routeWord(route)));
    return false;
}

// Every crew's rows of the points, in the detail table's order, by number.
std::map<int, std::vector<int>> detailRowsByCrew(const Competition& c, int route)
{
    const auto& details = c.routeDetails(route);
    std::map<int, std::vector<int>> rows;
    // Each crew's vector is matched position by position to the course points in followsCourse.
    for (int row : details.sortedRows(indexes::routeDetailDefault()))
        rows[details[row].PorSt].push_back(row);
    return rows;
}

// The detail rows of every crew follow the points: rows of a crew whose
// points no longer match the course are made anew (after asking when they
// hold results), a crew without rows gets them; no other row changes.
// False when the user kept the old rows.
bool fitDetailRows(Competition& c, int route, const std::vector<int>& crews, const std::vector<int>& points,
                   UserDialogs& dialogs, int* crewsWithNewRows)
{
    auto& details = c.routeDetails(route);
    std::map<int, std::vector<int>> rowsOfCrew = detailRowsByCrew(c, route);
    std::vector<int> stale;
    for (int crew : crews) {
        const int porSt = c.jm[crew].PorStN[route - 1];
        const auto found = rowsOfCrew.find(porSt);
        // A crew without rows is not stale: it gets rows below without being asked about.
        if (found != rowsOfCrew.end() && !followsCourse(c, route, found->second, points))
            stale.push_back(porSt);
    }
    if (!rebuildAllowed(c, route, stale, dialogs))
        return false;
    std::vector<int> dropped;
    for (int porSt : stale)
        dropped.insert(dropped.end(), rowsOfCrew[porSt].begin(), rowsOfCrew[porSt].end());
    // Deleting from the highest index down means no deletion can shift a row still waiting to be
    // deleted.
    std::sort(dropped.rbegin(), dropped.rend());
    for (int row : dropped)
        details.deleteRow(row);
    for (int crew : crews) {
        const int porSt = c.jm[crew].PorStN[route - 1];
        // Skips crews whose existing rows still follow the course; everyone else gets a full new
        // set.
        if (rowsOfCrew.count(porSt) && std::find(stale.begin(), stale.end(), porSt) == stale.end())
            continue;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const int row = details.insertComputedRow();
            details.assignComputed(row, newDetailRow(c.trat[points[k]], route, porSt, int(k) + 1));
        }
        ++*crewsWithNewRows;
    }
    return true;
}

} // namespace

TimetableOutcome VypCasyN(Competition& c, int route, UserDialogs& dialogs, Progress& progress)
{
    TimetableOutcome outcome;
    const int i = route - 1;
    const std::vector<int> points = c.courseRowsOf(route);
    if (points.empty()) {
        dialogs.error(
            QStringLiteral("The %1 route has no course: its timetable cannot be computed.").arg(routeWord(route)));
        return outcome;
    }
    // The transfer runs only once a course exists. A refusal returns with no further message here.
    switch (DoplnDoExN(c, route, dialogs)) {
    case CrewTransfer::Done: break;
    case CrewTransfer::NoStartingList:
        dialogs.error(QStringLiteral("The %1 route has no starting list yet: compute it first.").arg(routeWord(route)));
        return outcome;
    case CrewTransfer::Refused: return outcome;
    }

    BulkEdit bulk(c, dialogs);
    Settings& s = c.settings;
    const std::vector<int> crews = crewsInStartingOrder(c, route);
    auto& details = c.routeDetails(route);
    if (!fitDetailRows(c, route, crews, points, dialogs, &outcome.crewsWithNewRows))
        return outcome;
    // Read again after fitDetailRows, because its deletions and insertions change the row indices.
    const std::map<int, std::vector<int>> rowsOfCrew = detailRowsByCrew(c, route);

    progress.start(int(crews.size()));
    int done = 0;
    for (int crewRow : crews) {
        const CrewRecord& crew = c.jm[crewRow];
        if (progress.crewStep(done + 1, int(crews.size()), crew.Jmeno)) {
            progress.finish();
            return outcome; // not committed: the timetables stay as they were
        }
        const int porSt = crew.PorStN[i];
        // Every crew has an entry here, since fitDetailRows gave rows to each crew that had none.
        const std::vector<int>& rows = rowsOfCrew.at(porSt);
        // The last crew in starting order is the one whose values go into the course rows.
        const bool lastCrew = crewRow == crews.back();
        double timed = 0, fromTakeOff = 0, distance = 0;
        for (std::size_t k = 0; k < points.size() && k < rows.size(); ++k) {
            const CourseRecord& point = c.trat[points[k]];
            double legTime = 0;
            int heading = 0;
            double ground = 0;
            // Crews with PVR below 1 keep leg time, heading and ground speed at 0 and are never
            // reported as unsolved.
            if (crew.PVR >= 1) {
                const LegSolution leg = windTriangle(point.TUZ_OK, crew.SmerVN[i], crew.SilaVN[i], crew.PVR);
                if (leg.solved) {
                    heading = leg.heading - s.GDekl;
                    ground = leg.groundSpeed;
                    // Length over ground speed gives hours, and dividing by 24 gives a fraction of
                    // a day: 30 at 120 is 0.25 h, about 0.0104.
                    legTime = point.DelkaUsOK / ground / 24;
                    if (point.CisMi == kInterStart && s.GDvePrist)
                        legTime += crew.CasTaGN[i];
                    legTime = roundToWholeSeconds(legTime);
                } else if (point.DelkaUsOK > 0) {
                    outcome.legsWithoutSolution.push_back({porSt, point.CisUs, point.Misto});
                }
            }
            double planned;
            // At take-off the planned time is the crew's take-off itself, and the time from
            // take-off starts at CasNaVBTN.
            if (point.CisMi == kTakeOff) {
                planned = crew.CasStN[i];
                fromTakeOff = crew.CasNaVBTN[i];
            } else {
                // A later point's planned time is take-off + CasNaVBTN + the earlier timed legs +
                // this leg. An untimed leg therefore counts at its own point but not at later
                // ones.
                planned = crew.CasStN[i] + crew.CasNaVBTN[i] + legTime + timed;
                fromTakeOff += legTime;
            }
            double sumNm = 0;
            if (isTimedLeg(point.CisMi)) {
                sumNm = distance + point.DelkaUsOK;
                distance += point.DelkaUsOK;
                // Overwritten at every timed point, so the last one sets the route length: the
                // total plus 1, truncated, for example 47.3 gives 48.
                s.GDelkaTr[i] = qint16(std::trunc(sumNm + 1));
            }
            if (lastCrew) {
                c.trat.setComputed(points[k], cdsTrat::PorSt, porSt);
                c.trat.setComputed(points[k], cdsTrat::CasNaUs, legTime);
                c.trat.setComputed(points[k], cdsTrat::CasNaCP, planned);
                c.trat.setComputed(points[k], cdsTrat::SumNM, sumNm);
            }

            // The existing row is copied, changed and written back whole, so fields not set here,
            // such as recorded passage times, survive.
            RouteDetailRecord r = details[rows[k]];
            r.CasSt = crew.CasStN[i];
            r.CasSPv = crew.CasStN[i] + crew.CasNaVBTN[i];
            r.CasNaVBT = crew.CasNaVBTN[i];
            r.CasDoLnd = s.GCasDoLND[i];
            r.CasLndV = planned + s.GCasDoLND[i];
            // Only the landing point's CasV includes GCasDoLND.
            r.CasV = point.CisMi == kLandingPoint ? planned + s.GCasDoLND[i] : planned;
            // The course window clears GZmTrN itself: the rows follow the points anyway.
            copyPoint(r, point, int(k) + 1);
            r.TaG = point.TaG;
            r.MerenyCP = point.MerenyCP;
            r.Pl = point.Pl;
            r.DelkaUsOK = point.DelkaUsOK;
            r.CasNaCP = planned;
            r.CasNaCPZero = fromTakeOff;
            r.SumDelkaUsDoCP = point.SumDelkaUsDoCP;
            r.TUZ_OK = point.TUZ_OK;
            r.KM = heading;
            r.TR = ground;
            r.CasNaUs = legTime;
            r.SumNM = sumNm;
            details.assignComputed(rows[k], r);
            if (isTimedLeg(point.CisMi))
                timed += legTime;
        }
        progress.advance(++done);
    }
    progress.finish();
    // The stale marks are cleared only after every crew has been computed.
    c.clearStale(Stale::Timetable, i + 1);
    c.clearStale(Stale::CourseMarks, i + 1);
    c.clearStale(Stale::Course, i + 1);
    bulk.commit();
    outcome.computed = true;
    return outcome;
}

QStringList describeLegsWithoutSolution(const std::vector<LegWithoutSolution>& legs)
{
    // One line per unsolved leg, in the order they were found: crews in starting order, points in
    // course order.
    QStringList lines;
    for (const LegWithoutSolution& leg : legs)
        lines << QStringLiteral("crew %1: leg %2 (%3) has no solution with this wind")
                     .arg(leg.porSt)
                     .arg(leg.leg)
                     .arg(leg.place);
    return lines;
}

} // namespace rd
