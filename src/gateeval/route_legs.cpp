/*
 * Builds one comma-separated line for each course point from index 2 to the last: its distance
 * with two decimals, its arrival course as three-digit whole degrees, and A when the point is a
 * turn mark, else N.
 */
#include "route_legs.h"
#include "text_fields.h"

#include <cmath>

namespace gateeval {

std::vector<std::string> routeLegLines(const Course& course)
{
    std::vector<std::string> lines;
    for (int i = 2; i <= course.last; ++i) {
        const CoursePoint& p = course.at(i);
        // Round first, then bring negatives into 0..359: -0.3 gives 000.
        long long degrees = roundClamped(std::round(radToDeg(p.arrivalCourse)), -1000, 1000);
        if (degrees < 0)
            degrees += 360;
        lines.push_back(fixedPoint(p.distanceNm, 2, 2) + "," + zeroPadded(degrees, 3) + "," + (p.turnMark ? "A" : "N"));
    }
    return lines;
}

} // namespace gateeval
