/*
 * Checks a route's crews before a starting list is computed, and checks that the last computed
 * take-off stays within the day. Each failure shows one error through the dialogs and returns
 * false. The manual list calls startingListAllowed before touching any data. It calls
 * takeOffsWithinTheDay after computing the times and before committing them. Times are fractions
 * of a day, so midnight is 1.0.
 */
#include "crews/starting_list_checks.h"

#include "common/day_time.h"
#include "data/routes.h"

#include <cmath>
#include <map>

namespace rd {

bool startingListAllowed(const Competition& c, int route, bool automatic, UserDialogs& dialogs)
{
    QStringList unregistered;
    std::map<std::pair<QString, QString>, int> seen;
    QStringList twice;
    int flying = 0;
    for (const CrewRecord& crew : c.jm.rows()) {
        // Crews with PVR at or below 0 are skipped entirely. They neither count as flying nor take
        // part in the registration or duplicate checks.
        if (crew.PVR <= 0)
            continue;
        ++flying;
        if (crew.Imatr.trimmed().isEmpty())
            unregistered << (crew.Jmeno.isEmpty() ? QStringLiteral("(no name)") : crew.Jmeno);
        // The count equals 2 only once per name and registration pair, so three identical crews A,
        // A, A still give a single line.
        if (++seen[{crew.Jmeno, crew.Imatr}] == 2)
            twice << QStringLiteral("%1 (%2)").arg(crew.Jmeno, crew.Imatr);
    }
    if (flying == 0) {
        dialogs.error(QStringLiteral("No crew has a true airspeed (TAS): there is nobody to put on the starting list "
                                     "of the %1 route.")
                          .arg(routeWord(route)));
        return false;
    }
    if (!twice.isEmpty()) {
        dialogs.error(QStringLiteral("Two crews have the same name and registration, so the starting list cannot "
                                     "tell them apart:\n%1\nMake their names differ.")
                          .arg(twice.join(QLatin1Char('\n'))));
        return false;
    }
    // A manual list needs no interval and no registrations, so it passes once the first two checks
    // pass.
    if (!automatic)
        return true;
    if (isEmptyTime(c.settings.GIntSt[route - 1])) {
        dialogs.error(QStringLiteral("The interval between competitors of the %1 route is 0. Enter at least one "
                                     "minute.")
                          .arg(routeWord(route)));
        return false;
    }
    // One crew without a registration passes; only two or more are refused.
    if (unregistered.size() > 1) {
        dialogs.error(QStringLiteral("These crews have no aircraft registration, and crews of one registration "
                                     "share an aircraft:\n%1\nEnter their registrations.")
                          .arg(unregistered.join(QLatin1Char('\n'))));
        return false;
    }
    return true;
}

bool takeOffsWithinTheDay(const Competition&, int route, double latest, const QString& crew, UserDialogs& dialogs)
{
    // The limit lies half of kOneSecond below 1.0, so a time within that margin of midnight is
    // already refused.
    if (latest < 1.0 - 0.5 * kOneSecond)
        return true;
    // Only the fractional part is formatted, so 1.25 is shown as the time of day of 0.25.
    dialogs.error(QStringLiteral("The take-off of %1 on the %2 route would be after midnight (%3 the next day). "
                                 "Choose an earlier first take-off time or a shorter interval; nothing was changed.")
                      .arg(crew, routeWord(route), formatHms(latest - std::floor(latest))));
    return false;
}

} // namespace rd
