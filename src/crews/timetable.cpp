#include "crews/timetable.h"

#include "crews/route_tables.h"
#include "crews/stored_results.h"
#include "crews/wind_triangle.h"
#include "data/bulk_edit.h"
#include "data/routes.h"

#include <cmath>
#include <map>

namespace rd {

namespace {

bool isTimedLeg(int place)
{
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
    r.ZadanaVyskaMaxPrint = altitudeText(point.ZadanaVyskaMax, point.ZadanaVyskaMax <= 99998);
}

// A detail row as the rebuild makes it from a course point.
RouteDetailRecord newDetailRow(const CourseRecord& point, int route, int porSt, int position)
{
    RouteDetailRecord r;
    r.CisEt = route;
    r.PorSt = porSt;
    copyPoint(r, point, position);
    r.MerenyCP = true;
    r.Pl = true;
    r.TaG = false;
    return r;
}

// Crews in starting order on the route (equal numbers keep entry order).
std::vector<int> crewsInStartingOrder(const Competition& c, int route)
{
    std::vector<int> rows(std::size_t(c.jm.rowCount()));
    for (int i = 0; i < c.jm.rowCount(); ++i)
        rows[std::size_t(i)] = i;
    std::stable_sort(rows.begin(), rows.end(),
                     [&](int a, int b) { return c.jm[a].PorStN[route - 1] < c.jm[b].PorStN[route - 1]; });
    return rows;
}

// Asks before the rebuild empties what evaluation and the judges stored.
bool rebuildAllowed(const Competition& c, int route, UserDialogs& dialogs)
{
    std::map<int, QStringList> stored;
    for (const RouteDetailRecord& r : c.routeDetails(route).rows())
        if (!stored.count(r.PorSt)) {
            const QStringList found = storedResultsOf(c, route, r.PorSt);
            if (!found.isEmpty())
                stored[r.PorSt] = found;
        }
    if (stored.empty())
        return true;
    QStringList lines;
    for (const auto& [porSt, what] : stored)
        lines << QStringLiteral("%1: %2").arg(crewRowLabel(c, route, porSt), what.join(QStringLiteral(", ")));
    if (dialogs.question(QStringLiteral("The crews or the course of the %1 route changed, so its timetable is made "
                                        "anew. That empties the passage times and findings of these crews:\n%2\n"
                                        "Make the timetable anew?")
                             .arg(routeWord(route), lines.join(QLatin1Char('\n')))))
        return true;
    dialogs.warning(QStringLiteral("The timetable of the %1 route was not computed; its stored results are kept.")
                        .arg(routeWord(route)));
    return false;
}

void rebuildDetails(Competition& c, int route, const std::vector<int>& crews, const std::vector<int>& points)
{
    auto& details = c.routeDetails(route);
    for (int row = details.rowCount() - 1; row >= 0; --row)
        details.deleteRow(row);
    for (int crew : crews) {
        const int porSt = c.jm[crew].PorStN[route - 1];
        for (std::size_t k = 0; k < points.size(); ++k) {
            const int row = details.insertRow().row;
            details.assign(row, newDetailRow(c.trat[points[k]], route, porSt, int(k) + 1));
        }
    }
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
    if (int(crews.size() * points.size()) != details.rowCount() || s.GZmTr[i]) {
        if (!rebuildAllowed(c, route, dialogs))
            return outcome;
        rebuildDetails(c, route, crews, points);
        outcome.rebuilt = true;
    }

    std::map<int, std::vector<int>> rowsOfCrew;
    for (int row : details.sortedRows(indexes::routeDetailDefault()))
        rowsOfCrew[details[row].PorSt].push_back(row);

    progress.start(int(crews.size()));
    int done = 0;
    for (int crewRow : crews) {
        const CrewRecord& crew = c.jm[crewRow];
        const int porSt = crew.PorStN[i];
        const std::vector<int>& rows = rowsOfCrew[porSt];
        const bool lastCrew = crewRow == crews.back();
        double timed = 0, fromTakeOff = 0, distance = 0;
        for (std::size_t k = 0; k < points.size() && k < rows.size(); ++k) {
            const CourseRecord& point = c.trat[points[k]];
            double legTime = 0;
            int heading = 0;
            double ground = 0;
            if (crew.PVR >= 1) {
                const LegSolution leg = windTriangle(point.TUZ_OK, crew.SmerVN[i], crew.SilaVN[i], crew.PVR);
                if (leg.solved) {
                    heading = leg.heading - s.GDekl;
                    ground = leg.groundSpeed;
                    legTime = point.DelkaUsOK / ground / 24;
                    if (point.CisMi == kInterStart && s.GDvePrist)
                        legTime += crew.CasTaGN[i];
                    legTime = roundToWholeSeconds(legTime);
                } else if (point.DelkaUsOK > 0) {
                    outcome.legsWithoutSolution.push_back({porSt, point.CisUs, point.Misto});
                }
            }
            double planned;
            if (point.CisMi == kTakeOff) {
                planned = crew.CasStN[i];
                fromTakeOff = crew.CasNaVBTN[i];
            } else {
                planned = crew.CasStN[i] + crew.CasNaVBTN[i] + legTime + timed;
                fromTakeOff += legTime;
            }
            double sumNm = 0;
            if (isTimedLeg(point.CisMi)) {
                sumNm = distance + point.DelkaUsOK;
                distance += point.DelkaUsOK;
                s.GDelkaTr[i] = qint16(std::trunc(sumNm + 1));
            }
            if (lastCrew) {
                c.trat.set(points[k], cdsTrat::PorSt, porSt);
                c.trat.set(points[k], cdsTrat::CasNaUs, legTime);
                c.trat.set(points[k], cdsTrat::CasNaCP, planned);
                c.trat.set(points[k], cdsTrat::SumNM, sumNm);
            }

            RouteDetailRecord r = details[rows[k]];
            r.CasSt = crew.CasStN[i];
            r.CasSPv = crew.CasStN[i] + crew.CasNaVBTN[i];
            r.CasNaVBT = crew.CasNaVBTN[i];
            r.CasDoLnd = s.GCasDoLND[i];
            r.CasLndV = planned + s.GCasDoLND[i];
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
            details.assign(rows[k], r);
            if (isTimedLeg(point.CisMi))
                timed += legTime;
        }
        progress.advance(++done);
    }
    progress.finish();
    s.GZmCasy[i] = false;
    s.GZmTrPl[i] = false;
    s.GZmTr[i] = false;
    bulk.commit();
    outcome.computed = true;
    return outcome;
}

QStringList describeLegsWithoutSolution(const std::vector<LegWithoutSolution>& legs)
{
    QStringList lines;
    for (const LegWithoutSolution& leg : legs)
        lines << QStringLiteral("crew %1: leg %2 (%3) has no solution with this wind")
                     .arg(leg.porSt)
                     .arg(leg.leg)
                     .arg(leg.place);
    return lines;
}

} // namespace rd
