/*
 * Keeps a per-route flag recording that the list was computed without a course, turns that flag
 * into the note printed with the list, and copies a route's starting-list values into every flying
 * crew's print fields. The flag lives in the spare B1 of the route's first wind row. A route
 * without wind rows reads it as false and cannot store it.
 */
#include "crews/starting_list_print.h"

#include "crews/starting_list.h"
#include "data/routes.h"

namespace rd {

bool listComputedWithoutCourse(const Competition& c, int route)
{
    const std::vector<int> wind = windRowsOf(c, route);
    return !wind.empty() && c.vitr[wind.front()].spare.B1;
}

void markListWithoutCourse(Competition& c, int route, bool withoutCourse)
{
    const std::vector<int> wind = windRowsOf(c, route);
    // The flag is written only when it differs, so an unchanged flag causes no computed edit.
    if (!wind.empty() && c.vitr[wind.front()].spare.B1 != withoutCourse)
        c.vitr.setComputed(wind.front(), cdsVitr::B1, withoutCourse);
}

QString startingListCourseNote(const Competition& c, int route)
{
    if (!listComputedWithoutCourse(c, route))
        return {};
    // Without course rows the list simply had no course; with them, the flag means the list
    // predates the course.
    if (c.courseRowsOf(route).empty())
        return QStringLiteral("Computed without a course: overtaking and shared aircraft were not checked against "
                              "a route.");
    return QStringLiteral("Computed before the course was entered: overtaking and shared aircraft were not checked "
                          "against the route. Calculate the list again.");
}

void copyStartingListFields(Competition& c, int route)
{
    const int i = route - 1;
    const Settings& s = c.settings;
    AfterPostDetached detached(c);
    for (int row = 0; row < c.jm.rowCount(); ++row) {
        const CrewRecord& crew = c.jm[row];
        if (crew.PVR <= 0)
            continue;
        // GCasNaPripB applies only to Dvoji crews while GUkaz_2_Cat is set. CasPrip is the
        // take-off minus that time, for example 0.50 − 0.02 = 0.48 of a day.
        const double handover = crew.Dvoji && s.GUkaz_2_Cat ? s.GCasNaPripB[i] : s.GCasNaPrip[i];
        c.jm.setComputed(row, cdsJm::PorSt, crew.PorStN[i]);
        c.jm.setComputed(row, cdsJm::CasSt, crew.CasStN[i]);
        c.jm.setComputed(row, cdsJm::Skup, crew.SkupN[i]);
        c.jm.setComputed(row, cdsJm::Vyb, s.GUkaz_2_Cat);
        c.jm.setComputed(row, cdsJm::CasPrip, crew.CasStN[i] - handover);
        c.jm.setComputed(row, cdsJm::ClrEt, routeWord(route));
    }
}

} // namespace rd
