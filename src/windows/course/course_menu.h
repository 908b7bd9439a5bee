#pragma once

namespace rd {

// Connects the commands of the "&Route" menu: "&Coordinates", "Data from &Map"
// and "Read &Course from File".
void registerCourseCommands();

} // namespace rd
