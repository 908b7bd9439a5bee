#pragma once

#include "data/competition.h"

#include <QString>

namespace rd {

// Whether the automatic list of a route was last computed without a course
// (route length 0). Kept in the spare B1 of the route's first wind record,
// which every starting list makes group 1's.
bool listComputedWithoutCourse(const Competition& competition, int route);
void markListWithoutCourse(Competition& competition, int route, bool withoutCourse);

// What the printed list must say about its course: an automatic list
// computed without one was not checked for overtaking and shared aircraft,
// and is stale once the route has a course. Empty otherwise.
QString startingListCourseNote(const Competition& competition, int route);

// Before the list is printed: the route's starting number, take-off time,
// group, category marker, delivery time and colour word of every crew with
// an airspeed into its print fields (PorSt, CasSt, Skup, Vyb, CasPrip,
// ClrEt). Crews without an airspeed keep theirs.
void copyStartingListFields(Competition& competition, int route);

} // namespace rd
