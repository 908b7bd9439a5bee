// The change flags of 7GR.dat behind one call: which computed values of a
// route are stale. Only the competition raises and clears them.
#include "data/competition.h"

namespace rd {

bool* Settings::flag(Stale what, int route)
{
    if (what == Stale::RouteCrews)
        return &GZmJmDoEx;
    if (!isRoute(route))
        return nullptr;
    const int i = route - 1;
    switch (what) {
    case Stale::Timetable: return &GZmCasy[i];
    case Stale::Course: return &GZmTr[i];
    case Stale::CourseMarks: return &GZmTrPl[i];
    case Stale::Wind: return &GZmVitr[i];
    case Stale::Evaluation: return &GZmCisUsMi[i];
    case Stale::RouteCrews: break;
    }
    return nullptr;
}

bool Settings::isStale(Stale what, int route) const
{
    const bool* f = const_cast<Settings*>(this)->flag(what, route);
    return f && *f;
}

void Competition::markStale(Stale what, int route)
{
    if (bool* f = settings.flag(what, route))
        *f = true;
}

void Competition::markStaleEverywhere(Stale what)
{
    for (int route = 1; route <= kRouteCount; ++route)
        markStale(what, route);
}

void Competition::clearStale(Stale what, int route)
{
    if (bool* f = settings.flag(what, route))
        *f = false;
}

} // namespace rd
