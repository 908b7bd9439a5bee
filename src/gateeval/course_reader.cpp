/*
 * Reads a course file of fixed columns and then gives its points their geometry. The first line is
 * a header of gate widths, radii and the seconds without penalty; each later line is one course
 * point, with at most 40 lines in all. Columns are 1-based, inclusive character ranges, and widths
 * given in nautical miles are turned into metres.
 */
#include "course.h"
#include "line_reader.h"
#include "text_fields.h"

#include <cmath>

namespace gateeval {

bool CoursePoint::hasCentre() const
{
    // A centre at 0, 0, within 1e-8 degrees, counts as none.
    return std::fabs(centreLatDeg) > 1e-8 || std::fabs(centreLonDeg) > 1e-8;
}

namespace {
int nmToMetres(std::string_view field)
{
    return toInt16(leadingNumber(field) * kMetresPerNm);
}

CourseHeader readHeader(std::string_view line, bool evaluating)
{
    CourseHeader h;
    h.toGateWidthM = toInt16(leadingNumber(column(line, 4, 6)));
    h.spLineWidthM = nmToMetres(column(line, 7, 10));
    h.timeGateWidthM = nmToMetres(column(line, 11, 14));
    h.tpLineWidthM = nmToMetres(column(line, 15, 18));
    h.tpCircleRadiusM = nmToMetres(column(line, 19, 22));
    if (evaluating)
        h.secondsWithoutPenalty = toInt16(leadingNumber(column(line, 23, 25)));
    h.inboundLineAsGate = !line.empty() && line.back() == 'A';
    return h;
}

CoursePoint readPoint(std::string_view line)
{
    CoursePoint p;
    p.leg = toInt16(leadingNumber(column(line, 1, 2)));
    p.kind = toInt16(leadingNumber(column(line, 3, 3)));
    p.name = printable(column(line, 4, 8));
    // Longer names are cut, and shorter ones padded with blanks, to exactly five characters.
    p.name.resize(5, ' ');
    p.latDeg = leadingNumber(column(line, 9, 18));
    p.lonDeg = leadingNumber(column(line, 19, 29));
    p.minAltFt = toInt32(leadingNumber(column(line, 30, 34)));
    p.maxAltFt = toInt32(leadingNumber(column(line, 35, 39)));
    p.gateAzimuthDeg = toInt16(leadingNumber(column(line, 40, 42)));
    p.centreLatDeg = leadingNumber(column(line, 43, 52));
    p.centreLonDeg = leadingNumber(column(line, 53, 63));
    p.legType = toInt16(leadingNumber(column(line, 64, 64)));
    return p;
}
} // namespace

std::optional<Course> readCourse(std::FILE* file, bool evaluating, bool turnVariant)
{
    Course course;
    course.turnVariant = turnVariant;
    LineReader reader(file);
    std::string_view line;
    int read = 0;
    while (read < kMaxCourseLines && reader.next(line)) {
        if (read == 0) {
            course.header = readHeader(line, evaluating);
            course.headerRead = true;
        } else {
            course.at(read - 1) = readPoint(line);
        }
        ++read;
    }
    if (reader.utf16())
        return std::nullopt;
    // read counts the header too: a header and 10 rows give 11, so last is 9, and a header alone
    // gives -1.
    course.last = read - 2;
    computeRouteGeometry(course);
    return course;
}

} // namespace gateeval
