#pragma once

#include "course.h"

#include <string>
#include <vector>

namespace gateeval {

// One line per course point 2..N: distance, course and turn flag, for
// example "12.34,045,N".
std::vector<std::string> routeLegLines(const Course& course);

} // namespace gateeval
