#include "far_lines.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gateeval {

namespace {
// Margins far above the few units of rounding in what is compared.
constexpr double kRelative = 1e-8;
constexpr double kAbsolute = 1e-12; // radians, about 6 micrometres
constexpr double kSumError = 1e-14; // relative, of the compensated sum

const Line& lineOf(const CoursePoint& p, int k)
{
    return k == 0 ? p.timeGate : p.extendedLine;
}
} // namespace

FarLines::FarLines(const Course& course) : course_(course)
{
    for (int j = 0; j <= course.last && j <= kMaxCourseLines; ++j) {
        for (int k = 0; k < 2; ++k) {
            const Line& line = lineOf(course.at(j), k);
            const double sx = line.to.lat - line.from.lat, sy = line.to.lon - line.from.lon;
            const auto at = [&](auto& table) -> double& {
                return table[static_cast<size_t>(j)][static_cast<size_t>(k)];
            };
            if (std::fabs(sx) <= 1e-10 && std::fabs(sy) <= 1e-10)
                at(until_) = std::numeric_limits<double>::infinity(); // too short for cross() to count
            else
                at(length_) = std::hypot(sx, sy);
        }
    }
}

void FarLines::advance(const GeoPoint& a, const GeoPoint& b)
{
    start_ = travelled_ * (1.0 - kSumError);
    // |dx| + |dy| is never less than the segment's length.
    const double step = (std::fabs(b.lat - a.lat) + std::fabs(b.lon - a.lon)) * (1.0 + kRelative);
    const double y = step - compensation_;
    const double t = travelled_ + y;
    compensation_ = (t - travelled_) - y;
    travelled_ = t;
    bound_ = travelled_ * (1.0 + kSumError);
}

bool FarLines::allFar(int first, int last)
{
    if (first != nearFirst_) {
        nearFirst_ = first;
        nearest_ = std::numeric_limits<double>::infinity();
        for (int j = std::max(first, 0); j <= last; ++j) {
            for (const double until : until_[static_cast<size_t>(j)])
                nearest_ = std::min(nearest_, until);
        }
    }
    return bound_ < nearest_;
}

bool FarLines::measure(int j, int k, const GeoPoint& a)
{
    nearFirst_ = -1;
    const Line& line = lineOf(course_.at(j), k);
    const double sx = line.to.lat - line.from.lat, sy = line.to.lon - line.from.lon;
    const double qx = line.from.lat - a.lat, qy = line.from.lon - a.lon;
    const double distance = std::fabs(qx * sy - qy * sx) / length_[static_cast<size_t>(j)][static_cast<size_t>(k)];
    // The reach grows with |AC| through rounding; the track's length counts
    // twice, once as it moves A and once as it lengthens that reach.
    const double reach = (distance - kRelative * (std::fabs(qx) + std::fabs(qy)) - kAbsolute) / (1.0 + 2 * kRelative);
    double& until = until_[static_cast<size_t>(j)][static_cast<size_t>(k)];
    until = (start_ + reach) * (1.0 - kSumError);
    // NaN anywhere leaves the line to be tested at every fix.
    return !(bound_ < until);
}

} // namespace gateeval
