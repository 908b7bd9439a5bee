#pragma once

// A route's course for the map tests, row by row as an import stores it.
#include "data/competition.h"

#include <span>

namespace rd::test {

struct CoursePoint {
    int place;
    int leg;
    const char* name;
    double lat, lon;
};

inline void storeCourse(Competition& c, int route, std::span<const CoursePoint> points)
{
    ImportingCourse importing(c);
    for (const CoursePoint& p : points) {
        const int row = c.trat.insertRow().row;
        c.trat.setComputed(row, cdsTrat::CisEt, route);
        c.trat.setComputed(row, cdsTrat::CisMi, p.place);
        c.trat.setComputed(row, cdsTrat::CisUs, p.leg);
        c.trat.setComputed(row, cdsTrat::Misto, QString::fromLatin1(p.name));
        c.trat.setComputed(row, cdsTrat::Latit, p.lat);
        c.trat.setComputed(row, cdsTrat::Long, p.lon);
    }
}

} // namespace rd::test
