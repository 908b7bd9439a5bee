#include "app/window_commands.h"

#include "course/windows/course_menu.h"

namespace rd {

void registerWindowCommands()
{
    registerCourseCommands();
}

} // namespace rd
