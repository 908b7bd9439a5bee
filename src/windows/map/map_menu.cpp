/*
 * Registers handlers for three menu commands: the route map opens through openMapWindow, the
 * review list runs as a modal ReviewWindow, and base-map import asks for an MBTiles file before
 * calling importBaseMap. Each window takes the application's active window as parent.
 */
#include "windows/map/map_menu.h"

#include "windows/map/map_window.h"
#include "windows/map/review_window.h"

#include "shell/command_handlers.h"
#include "workflows/base_map_workflows.h"

#include <QApplication>

namespace rd {

void registerMapCommands()
{
    setCommandHandler(MenuCommand::RouteMap, [](CommandContext& command) {
        openMapWindow(command.competition, command.competition.settings.GCisEt, {}, QApplication::activeWindow());
    });
    setCommandHandler(MenuCommand::ReviewList, [](CommandContext& command) {
        ReviewWindow window(command.competition, command.competition.settings.GCisEt, command.dialogs,
                            QApplication::activeWindow());
        // exec keeps the window on the stack until it closes.
        window.exec();
    });
    setCommandHandler(MenuCommand::ImportBaseMap, [](CommandContext& command) {
        const std::optional<QString> file =
            command.dialogs.chooseFile(QStringLiteral("Import Base Map"), command.competition.dir,
                                       QStringLiteral("MBTiles maps (*.mbtiles);;All files (*)"));
        // Cancel ends the command: the base map stays as it was.
        if (file)
            importBaseMap(command.competition, *file, command.progress, command.dialogs);
    });
}

} // namespace rd
