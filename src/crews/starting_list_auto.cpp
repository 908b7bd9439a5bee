// The automatic starting list: groups that keep the uses of one aircraft
// apart, the fastest crews first within a group, no overtaking, and the
// technical time between two uses of an aircraft.
#include "crews/current_route.h"
#include "crews/starting_list.h"
#include "crews/starting_list_checks.h"
#include "crews/starting_list_print.h"
#include "crews/wind_table.h"

#include "data/bulk_edit.h"
#include "data/routes.h"
#include "data/schemas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace rd {

namespace {

// Two times closer than this are one time: sums of day fractions differ in
// their last bits.
constexpr double kSameTime = 1e-9;

struct Entry {
    int crew = -1; // cdsJm row
    StartOrderRecord r;
    double flight = 0; // F(k): the route at the crew's airspeed, days
};

void sortBy(std::vector<Entry>& entries, const IndexDef& index)
{
    const TableSchema& schema = startOrderSchema();
    std::vector<const FieldDef*> fields;
    for (const IndexDef::Key& key : index.keys)
        fields.push_back(&schema.def(key.field));
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const int c = fields[k]->compare(&a.r, &b.r);
            if (c != 0)
                return index.keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });
}

// cdsPorSt shows the working state: one row per entry, in the entries' order.
void writeWorkingTable(Competition& c, const std::vector<Entry>& entries)
{
    for (int row = c.porSt.rowCount() - 1; row >= 0; --row)
        c.porSt.deleteRow(row);
    for (const Entry& e : entries)
        c.porSt.assignComputed(c.porSt.insertComputedRow(), e.r);
}

// Steps 3 and 4: the position of every crew within its run of one
// registration, and the groups that keep the uses of an aircraft apart.
int assignGroups(std::vector<Entry>& p, UserDialogs& dialogs)
{
    const int n = int(p.size());
    int r = 0, m = 1;
    for (int k = 0; k + 1 < n; ++k) {
        const bool nextEqual = p[k].r.Imatr == p[k + 1].r.Imatr;
        const bool previousEqual = p[k].r.Imatr == p[k == 0 ? 0 : k - 1].r.Imatr;
        if (nextEqual) {
            p[k].r.Strid = r + 1;
            m = std::max(m, p[k].r.Strid);
            if (k + 1 == n - 1) {
                p[k + 1].r.Strid = r + 2;
                m = std::max(m, p[k + 1].r.Strid);
            }
            r = p[k].r.Strid;
        } else if (previousEqual && k > 0) {
            p[k].r.Strid = r + 1;
            m = std::max(m, p[k].r.Strid);
            r = 0;
        } else {
            r = 0;
        }
    }
    const int s = std::any_of(p.begin(), p.end(), [](const Entry& e) { return e.r.Strid == 0; }) ? 1 : 0;
    QStringList ungrouped;
    for (Entry& e : p) {
        if (e.r.Strid == 0)
            e.r.Skup = 2;
        else if (e.r.Strid == m && e.r.Strid <= 9)
            e.r.Skup = 1;
        else if (e.r.Strid <= 9)
            e.r.Skup = m - e.r.Strid + 1 + s;
        else
            ungrouped << QStringLiteral("%1 (%2)").arg(e.r.Jmeno, e.r.Imatr);
    }
    if (!ungrouped.isEmpty())
        dialogs.warning(QStringLiteral("More than 9 crews share one aircraft. These crews get no group; set their "
                                       "groups by hand:\n%1")
                            .arg(ungrouped.join(QLatin1Char('\n'))));
    int groups = 0;
    for (const Entry& e : p)
        groups = std::max(groups, e.r.Skup);
    return groups;
}

// Step 8: group 1's record stays, the others are made anew from it.
void makeWindGroups(Competition& c, int route, int groups)
{
    std::vector<int> rows = windRowsOf(c, route);
    std::vector<int> doomed;
    bool keptFirst = false;
    for (int row : rows) {
        if (c.vitr[row].Skp == 1 && !keptFirst)
            keptFirst = true;
        else
            doomed.push_back(row);
    }
    std::sort(doomed.rbegin(), doomed.rend());
    for (int row : doomed)
        c.vitr.deleteRow(row);
    ensureGroupOneWind(c, route);
    const WindRecord first = c.vitr[windRowsOf(c, route).front()];
    for (int g = 2; g <= groups; ++g) {
        // No window that cancels a wind row is open while the list is made.
        const int row = appendWindRow(c, route);
        if (row < 0)
            throw std::logic_error("a rule cancelled a wind row of the starting list");
        c.vitr.setComputed(row, cdsVitr::Skp, g);
        c.vitr.setComputed(row, cdsVitr::CasNaVBT, first.CasNaVBT);
        c.vitr.setComputed(row, cdsVitr::CasTaG, first.CasTaG);
    }
}

double routeLength(Competition& c, int route)
{
    int length = 0;
    for (int row : c.courseRowsOf(route)) {
        const CourseRecord& point = c.trat[row];
        if (point.CisMi >= kTurnPoint && point.CisMi <= kInterStart)
            length = int(std::trunc(length + point.DelkaUsOK + 1));
    }
    return length;
}

} // namespace

bool calculateAutomaticStartingList(Competition& c, int route, UserDialogs& dialogs,
                                    const GroupCorrectionDialog& correctGroups)
{
    const int i = route - 1;
    Settings& s = c.settings;
    if (!startingListAllowed(c, route, true, dialogs))
        return false;

    BulkEdit bulk(c, dialogs);
    CurrentRoute current(c, route);
    ensureGroupOneWind(c, route);

    // 1, 2: the crews with an airspeed, numbered in registration order.
    std::vector<Entry> p;
    for (int row = 0; row < c.jm.rowCount(); ++row) {
        const CrewRecord& crew = c.jm[row];
        if (crew.PVR <= 0 || withdrawnFrom(crew, route))
            continue;
        Entry e;
        e.crew = row;
        e.r.Jmeno = crew.Jmeno;
        e.r.AK = crew.AK;
        e.r.Typ = crew.Typ;
        e.r.Imatr = crew.Imatr;
        e.r.PVR = crew.PVR;
        p.push_back(e);
    }
    sortBy(p, indexes::porStImatrJmPVR());
    for (std::size_t k = 0; k < p.size(); ++k)
        p[k].r.PorSt = int(k) + 1;

    // 3..5
    int groups = assignGroups(p, dialogs);
    for (Entry& e : p)
        e.r.PorStPom = e.r.Skup;

    // 6: the user may move the uses of shared aircraft between the groups.
    writeWorkingTable(c, p);
    std::vector<int> shared;
    for (int row = 0; row < c.porSt.rowCount(); ++row)
        if (c.porSt[row].Strid > 0)
            shared.push_back(row);
    if (shared.size() > 1) {
        IndexDef order{QStringLiteral("ImatrPorStPom"), {{&cdsPorSt::Imatr, false}, {&cdsPorSt::PorStPom, false}}};
        shared = c.porSt.sortedRows(order, shared);
        if (correctGroups && !correctGroups(c, shared, groups))
            return false;
        for (std::size_t k = 0; k < p.size(); ++k)
            p[k].r.Skup = std::clamp(int(c.porSt[int(k)].Skup), p[k].r.Skup == 0 ? 0 : 1, groups);
    }

    // 7, 8
    sortBy(p, indexes::porStStridImatrPVR());
    groups = 0;
    for (const Entry& e : p)
        groups = std::max(groups, e.r.Skup);
    makeWindGroups(c, route, groups);

    // 9
    sortBy(p, indexes::porStSkupPVRImatr());
    for (std::size_t k = 0; k < p.size(); ++k)
        p[k].r.PorSt = int(k) + 1;

    // 10
    const WindRecord first = c.vitr[windRowsOf(c, route).front()];
    const double t0 = first.CasStSkp;
    const int length = int(routeLength(c, route));
    s.GDelkaTr[i] = qint16(length);
    c.markStale(Stale::Timetable, i + 1);
    const double interval = s.GIntSt[i];
    const double blocked =
        first.CasNaVBT + s.GCasNavic[i] + s.GCasDoLND[i] + interval + (s.GDvePrist ? first.CasTaG : 0.0);
    for (Entry& e : p)
        e.flight = double(length) / e.r.PVR / 24.0;

    // 11
    const int n = int(p.size());
    const auto takeOff = [&](const Entry& e) { return e.r.TimeF * interval + t0; };
    for (int k = 0; k < n; ++k) {
        p[k].r.TimeF = k;
        p[k].r.CasSt = takeOff(p[k]);
    }
    const auto delayFrom = [&](int from, int steps) {
        for (int j = from; j < n; ++j) {
            p[j].r.TimeF += steps;
            p[j].r.CasSt = takeOff(p[j]);
        }
    };

    // 12: a faster crew must not catch up with the one before it.
    for (int k = 0; k + 1 < n; ++k) {
        const double t = takeOff(p[k]);
        if (p[k].flight - p[k + 1].flight > interval + kSameTime) {
            int v = 0;
            do {
                ++p[k + 1].r.TimeF;
                p[k + 1].r.CasSt = takeOff(p[k + 1]);
                ++v;
            } while (!(t + p[k].flight < p[k + 1].r.CasSt + p[k + 1].flight - kSameTime));
            delayFrom(k + 2, v);
        }
    }

    // 13: the next use of an aircraft waits until it is free again.
    for (int k = 0; k + 1 < n; ++k) {
        const double free = p[k].flight + takeOff(p[k]) + blocked;
        for (int j = k + 1; j < n; ++j) {
            if (p[j].r.Imatr != p[k].r.Imatr || !(p[j].r.CasSt < free - kSameTime))
                continue;
            int v = 0;
            do {
                ++p[j].r.TimeF;
                p[j].r.CasSt = takeOff(p[j]);
                ++v;
            } while (!(p[j].r.CasSt > free + kSameTime));
            delayFrom(j + 1, v);
            break;
        }
    }

    if (!takeOffsWithinTheDay(c, route, p.empty() ? 0.0 : p.back().r.CasSt, p.empty() ? QString() : p.back().r.Jmeno,
                              dialogs))
        return false;

    // 14: the first crew of every group leads it.
    const std::vector<int> wind = windRowsOf(c, route);
    for (int g = 2; g <= 10; ++g) {
        const auto leader = std::find_if(p.begin(), p.end(), [g](const Entry& e) { return e.r.Skup == g; });
        if (leader == p.end())
            continue;
        for (int row : wind) {
            if (c.vitr[row].Skp == g) {
                c.vitr.setComputed(row, cdsVitr::CasStSkp, leader->r.CasSt);
                c.vitr.setComputed(row, cdsVitr::CisVed, leader->r.PorSt);
                break;
            }
        }
    }

    // 15: without shared aircraft there is one group.
    const bool oneGroup = std::all_of(p.begin(), p.end(), [](const Entry& e) { return e.r.Strid == 0; });
    if (oneGroup) {
        std::vector<int> rows = windRowsOf(c, route);
        std::sort(rows.begin() + 1, rows.end(), std::greater<int>());
        for (std::size_t k = 1; k < rows.size(); ++k)
            c.vitr.deleteRow(rows[k]);
    }

    // Without a course the length was 0: the print says so until the list is calculated again.
    markListWithoutCourse(c, route, c.courseRowsOf(route).empty());

    // 16
    {
        AfterPostDetached detached(c);
        for (const Entry& e : p) {
            c.jm.setComputed(e.crew, cdsJm::PorStN(route), e.r.PorSt);
            c.jm.setComputed(e.crew, cdsJm::CasStN(route), e.r.CasSt);
            c.jm.setComputed(e.crew, cdsJm::SkupN(route), oneGroup ? 1 : e.r.Skup);
        }
    }
    writeWorkingTable(c, p);
    bulk.commit();
    return true;
}

} // namespace rd
