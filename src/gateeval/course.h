#pragma once

#include "crossing.h"
#include "geodesy.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace gateeval {

// Point kinds of a course row.
enum PointKind : int {
    kTakeOff = 1,
    kStartPoint = 2,
    kLegPoint = 3,
    kTurnPoint = 4,
    kFinishPoint = 5,
    kIntermediateFinish = 6,
    kIntermediateStart = 7,
    kLanding = 8,
};

struct CourseHeader {
    int toGateWidthM = 0;
    int spLineWidthM = 0;
    int timeGateWidthM = 0;
    int tpLineWidthM = 0;
    int tpCircleRadiusM = 0;
    int secondsWithoutPenalty = 0; // read only when evaluating
    bool inboundLineAsGate = false;
};

struct CoursePoint {
    // As read from the course file.
    int leg = 0;
    int kind = 0;
    std::string name = "     "; // always 5 characters
    double latDeg = 0.0;
    double lonDeg = 0.0;
    std::int32_t minAltFt = 0;
    std::int32_t maxAltFt = 0;
    double centreLatDeg = 0.0;
    double centreLonDeg = 0.0;
    int gateAzimuthDeg = 0;
    int legType = 0; // 0 straight, 1 and 2 arcs

    // Geometry.
    GeoPoint pos;
    GeoPoint centre;
    double halfWidth = 0.0; // angle
    double distanceNm = 0.0;
    double departureCourse = 0.0;
    double arrivalCourse = 0.0;
    double gateDirection = 0.0;
    Line timeGate;
    Line extendedLine;
    GeoPoint reference;
    double arcOffset = 0.0;
    bool turnMark = false;
    int turnSense = 1;

    bool hasCentre() const;
};

// The table holds 41 entries so index i + 1 of any used row stays valid.
constexpr int kMaxCourseLines = 40;

struct Course {
    CourseHeader header;
    std::array<CoursePoint, kMaxCourseLines + 1> points;
    int last = -1; // N, the index of the last row
    bool headerRead = false;
    bool turnVariant = false;
    double lonOffsetDeg = 0.0;

    int kindOf(int i) const { return points[static_cast<size_t>(i)].kind; }
    const CoursePoint& at(int i) const { return points[static_cast<size_t>(i)]; }
    CoursePoint& at(int i) { return points[static_cast<size_t>(i)]; }
};

// Reads at most 40 lines (header and 39 rows); `evaluating` decides whether
// the seconds-without-penalty column is taken. Nothing for UTF-16 text,
// which is not read.
std::optional<Course> readCourse(std::FILE* file, bool evaluating, bool turnVariant);

// Builds gate lines, reference points, courses, distances and turn marks.
void computeRouteGeometry(Course& course);

} // namespace gateeval
