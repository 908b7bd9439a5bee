#pragma once

#include "course.h"

#include <array>

namespace gateeval {

// Spares passage detection the test of every remaining gate line at every
// fix. A segment A->B can only come out of cross() as crossing line C->D,
// whatever the rounding, when A lies within about |AB| of the line drawn
// through C and D without end. So once A is far from that line, the line
// needs no test until the track has covered that distance; the track's
// length is summed generously, and the distance taken again only then.
// Lines it lets through are tested by cross() as always, so every passage
// stays the same to the last bit.
class FarLines {
public:
    explicit FarLines(const Course& course);

    // The next segment A->B of the track.
    void advance(const GeoPoint& a, const GeoPoint& b);
    // True when A->B surely crosses none of the lines of points first..last.
    bool allFar(int first, int last);
    // False when A->B surely does not cross the line (k of point j: 0 the
    // time gate, 1 the extended line).
    bool mayCross(int j, int k, const GeoPoint& a)
    {
        return !(bound_ < until_[static_cast<size_t>(j)][static_cast<size_t>(k)]) && measure(j, k, a);
    }

private:
    bool measure(int j, int k, const GeoPoint& a);

    const Course& course_;
    // Length of the track so far, summed with compensation, so its error
    // stays a few units of rounding of the total however many fixes.
    double travelled_ = 0.0;
    double compensation_ = 0.0;
    double start_ = 0.0; // at A, no more than the track's true length there
    double bound_ = 0.0; // at B, no less than it
    // Track length at which each line could first be within reach; 0 until
    // measured, for ever for a line cross() never counts.
    std::array<std::array<double, 2>, kMaxCourseLines + 1> until_{};
    std::array<std::array<double, 2>, kMaxCourseLines + 1> length_{};
    // The nearest of them for the points from nearFirst_ on; stale once a
    // line was measured again.
    double nearest_ = 0.0;
    int nearFirst_ = -1;
};

} // namespace gateeval
