#pragma once

#include "commands/command_hooks.h"
#include "commands/course_commands.h"

namespace rd {

// The course context of a scoring or results command: the evaluator beside
// the program, whose runs keep the windows painting while the main window
// is disabled.
CourseContext scoringCourseContext(CommandContext& command);

} // namespace rd
