// Connects the logger downloads and the flown-track export of the
// "Process&ing" menu to the main window.
#include "evaluation/windows/evaluation_menu.h"

#include "commands/evaluation_commands.h"
#include "commands/session.h"
#include "evaluation/track_exports.h"
#include "evaluation/windows/evaluator_wait.h"
#include "evaluation/windows/gpx_download_window.h"

#include <QApplication>

namespace rd {

namespace {

EvaluationPrograms programs(CommandContext& command)
{
    // The evaluation programs are looked up in the program directory, waiting through the
    // command's processWait.
    return EvaluationPrograms::besideProgram(command.session.paths.programDir, &command.processWait);
}

void download(CommandContext& command, LoggerChoice::Kind kind)
{
    LoggerChoice choice;
    choice.kind = kind;
    // Only the GPX download gets a chooser: it opens a modal window on the route directory and
    // returns the user's choice.
    if (kind == LoggerChoice::Kind::Gpx) {
        WindowGeometry& geometry = command.programSettings.window(QStringLiteral("GPX"));
        // The window geometry is captured by reference, so the program settings must stay alive
        // for as long as chooseGpx can be called.
        choice.chooseGpx = [&geometry](const QString& routeDir) {
            GpxDownloadWindow window(routeDir, geometry, QApplication::activeWindow());
            window.exec();
            return window.choice();
        };
    }
    downloadCommand(command, programs(command), choice);
}

} // namespace

void registerEvaluationCommands()
{
    // Each handler receives the command context of the menu command it serves.
    setCommandHandler(MenuCommand::GacFilesDownload,
                      [](CommandContext& command) { download(command, LoggerChoice::Kind::Gac); });
    setCommandHandler(MenuCommand::GpxFileDownload,
                      [](CommandContext& command) { download(command, LoggerChoice::Kind::Gpx); });
    setCommandHandler(MenuCommand::KmlExport, [](CommandContext& command) {
        // The file dialog opens in the directory that trackExportDirectory gives for the
        // competition and its GCisEt setting.
        const QStringList files = command.dialogs.chooseFiles(
            kTrackExportTitle, trackExportDirectory(command.competition, command.competition.settings.GCisEt),
            kTrackExportFilter);
        // Cancel ends the command: there is nothing the user asked for.
        if (!files.isEmpty())
            exportTracksWithTimes(files, command.progress, command.dialogs);
    });
}

} // namespace rd
