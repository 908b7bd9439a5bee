// The manual starting list: the organiser numbers the crews and names each
// group's leader and first take-off; the others follow one interval apart.
#include "crews/current_route.h"
#include "crews/starting_list.h"
#include "crews/starting_list_checks.h"
#include "crews/starting_list_print.h"

#include "data/bulk_edit.h"

#include <algorithm>

namespace rd {

// Times crews in starting-number order, with the route's wind rows as group leaders: CisVed is a
// leader's number, CasStSkp its take-off and Skp its group. Example with leaders 1 and 5 at 10:00
// and 11:00 and a 2-minute interval: crew 1 gets 10:00, crews 2 to 4 get 10:02 to 10:06, crew 5
// gets 11:00 and crew 6 gets 11:02.
bool calculateManualStartingList(Competition& c, int route, UserDialogs& dialogs)
{
    // Passing false skips the interval and registration checks, which only an automatic list
    // needs.
    if (!startingListAllowed(c, route, false, dialogs))
        return false;
    const int i = route - 1;
    BulkEdit bulk(c, dialogs);
    CurrentRoute current(c, route);
    ensureGroupOneWind(c, route);
    c.markStale(Stale::Timetable, i + 1);

    std::vector<int> crews;
    // A crew without a number does not start the route.
    for (int row = 0; row < c.jm.rowCount(); ++row)
        if (c.jm[row].PVR > 0 && c.jm[row].PorStN[i] >= 1)
            crews.push_back(row);
    // stable_sort keeps table order among crews sharing a number.
    std::stable_sort(crews.begin(), crews.end(), [&](int a, int b) { return c.jm[a].PorStN[i] < c.jm[b].PorStN[i]; });

    AfterPostDetached detached(c);
    // Times and groups are zeroed first, so a crew left untimed keeps no time from an earlier
    // list.
    for (int row : crews) {
        c.jm.setComputed(row, cdsJm::CasStN(route), 0.0);
        c.jm.setComputed(row, cdsJm::SkupN(route), 0);
    }

    const std::vector<int> wind = windRowsOf(c, route);
    const double interval = c.settings.GIntSt[i];
    std::size_t pointer = 0;
    double t = c.vitr[wind.front()].CasStSkp;
    int group = c.vitr[wind.front()].Skp;
    double latest = 0;
    QString latestCrew;
    QStringList untimed;
    for (int row : crews) {
        const WindRecord& record = c.vitr[wind[pointer]];
        const bool last = pointer + 1 == wind.size();
        const int number = c.jm[row].PorStN[i];
        bool timed = false;
        // A crew numbered above the current leader, while leaders remain, is left untimed.
        // Example: with leaders 2 and 5 and no crew 2, crew 3 gets no time.
        if (number < record.CisVed || last) {
            c.jm.setComputed(row, cdsJm::CasStN(route), t);
            c.jm.setComputed(row, cdsJm::SkupN(route), group);
            t += interval;
            timed = true;
        }
        // On the last leader both branches run: the crew is first timed in sequence and then
        // overwritten with its group's own time.
        if (number == record.CisVed) {
            t = record.CasStSkp;
            group = record.Skp;
            c.jm.setComputed(row, cdsJm::CasStN(route), t);
            c.jm.setComputed(row, cdsJm::SkupN(route), group);
            t += interval;
            timed = true;
            if (!last)
                ++pointer;
        }
        if (!timed)
            untimed << QStringLiteral("%1 (%2)").arg(number).arg(c.jm[row].Jmeno);
        // Using >= makes the later crew in starting order name a tie for the latest take-off.
        if (timed && c.jm[row].CasStN[i] >= latest) {
            latest = c.jm[row].CasStN[i];
            latestCrew = c.jm[row].Jmeno;
        }
    }
    if (!takeOffsWithinTheDay(c, route, latest, latestCrew, dialogs))
        return false;
    // A manual list clears the without-course flag, so its printout carries no course note.
    markListWithoutCourse(c, route, false);
    bulk.commit();
    // Untimed crews are only warned about after the commit, so the list is kept.
    if (!untimed.isEmpty())
        dialogs.warning(QStringLiteral("These crews got no take-off time, since their starting numbers do not fit the "
                                       "leaders of the groups (\"Start Seq.\" of the wind table):\n%1")
                            .arg(untimed.join(QLatin1Char('\n'))));
    return true;
}

} // namespace rd
