#include "windows/map/map_menu.h"

#include "windows/map/map_window.h"

#include "shell/command_handlers.h"

#include <QApplication>

namespace rd {

void registerMapCommands()
{
    setCommandHandler(MenuCommand::RouteMap, [](CommandContext& command) {
        openMapWindow(command.competition, command.competition.settings.GCisEt, {}, QApplication::activeWindow());
    });
}

} // namespace rd
