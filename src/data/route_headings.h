#pragma once

namespace rd {

class Competition;

// The competition headings and the magnetic variation into every row of
// the four route crew tables, where the prints of a route read them.
void copyHeadingsToRouteCrews(Competition& competition);

} // namespace rd
