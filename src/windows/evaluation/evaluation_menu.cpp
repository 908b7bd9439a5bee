// Connects the logger downloads and the flown-track export of the
// "Process&ing" menu to the main window.
#include "windows/evaluation/evaluation_menu.h"

#include "evaluation/download_summary.h"
#include "evaluation/track_exports.h"
#include "shell/command_handlers.h"
#include "shell/session.h"
#include "windows/evaluation/evaluator_wait.h"
#include "windows/evaluation/gpx_download_window.h"
#include "windows/evaluation/logger_match_window.h"
#include "workflows/evaluation_workflows.h"

#include <QApplication>

namespace rd {

namespace {

// The evaluator programs are looked up in the program's directory and wait through the command's
// processWait.
EvaluationPrograms programs(CommandContext& command)
{
    return EvaluationPrograms::besideProgram(command.session.paths.programDir, &command.processWait);
}

// One download path serves both logger kinds. The user confirms matches in LoggerMatchWindow, and
// for GPX also picks in GpxDownloadWindow, whose geometry is kept under the "GPX" program setting.
// When downloadLoggerFiles returns false nothing else happens; otherwise the summary is shown and
// the debriefing-forms command runs, if a handler for it is registered.
void download(CommandContext& command, LoggerChoice::Kind kind)
{
    LoggerChoice choice;
    choice.kind = kind;
    // The matches go to the window by reference; only an accepted dialog lets the download go on.
    choice.confirmMatches = [](std::vector<LoggerMatch>& matches) {
        LoggerMatchWindow window(matches, QApplication::activeWindow());
        return window.exec() == QDialog::Accepted;
    };
    if (kind == LoggerChoice::Kind::Gpx) {
        WindowGeometry& geometry = command.programSettings.window(QStringLiteral("GPX"));
        // The lambda holds a reference to the stored geometry, so the window's place and size are
        // kept in the program settings.
        choice.chooseGpx = [&geometry](const QString& routeDir) {
            GpxDownloadWindow window(routeDir, geometry, QApplication::activeWindow());
            window.exec();
            return window.choice();
        };
    }
    EvaluationContext context{command.competition, command.dialogs, command.progress, programs(command),
                              command.session.course};
    const int route = command.competition.settings.GCisEt;
    EvaluationOutput output;
    if (!downloadLoggerFiles(context, route, choice, &output))
        return;
    command.dialogs.information(describeDownload(summarizeDownload(command.competition, route, output)));
    // A good download goes on to the debriefing forms.
    if (const CommandHandler* forms = commandHandler(MenuCommand::DebriefingForms))
        (*forms)(command);
}

} // namespace

// Registers the handlers of the two logger downloads and of the KML track export. The export asks
// for files in the current route's track export directory.
void registerEvaluationCommands()
{
    setCommandHandler(MenuCommand::GacFilesDownload,
                      [](CommandContext& command) { download(command, LoggerChoice::Kind::Gac); });
    setCommandHandler(MenuCommand::GpxFileDownload,
                      [](CommandContext& command) { download(command, LoggerChoice::Kind::Gpx); });
    setCommandHandler(MenuCommand::KmlExport, [](CommandContext& command) {
        const QStringList files = command.dialogs.chooseFiles(
            kTrackExportTitle, trackExportDirectory(command.competition, command.competition.settings.GCisEt),
            kTrackExportFilter);
        // Cancel ends the command: there is nothing the user asked for.
        if (!files.isEmpty())
            exportTracksWithTimes(command.competition, files, command.progress, command.dialogs);
    });
}

} // namespace rd
