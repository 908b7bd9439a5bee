// Connects the course commands of the "&Route" menu to the main window.
#include "windows/course/course_menu.h"
#include "course/course_exports.h"
#include "evaluation/process_runner.h"
#include "shell/command_handlers.h"
#include "shell/session.h"
#include "windows/course/course_window.h"
#include "windows/course/route_preview_dialog.h"

#include <QApplication>
#include <QWidget>

namespace rd {

namespace {

// Opens the course window on the given page with the stored Trat geometry over the active window,
// and blocks until it closes.
void openPage(CommandContext& command, CourseWindow::Page page)
{
    CourseContext context = courseContextOf(command);
    openCourseWindow(context, command.programSettings.window(QStringLiteral("Trat")), page,
                     QApplication::activeWindow());
    // Closing the window checked and computed the route.
    command.session.routeCheckedSinceSelection = true;
}

} // namespace

// The two page commands share openPage; reading a course imports a file and, on success, reports
// what was read and opens the coordinates page.
void registerCourseCommands()
{
    setCommandHandler(MenuCommand::Coordinates,
                      [](CommandContext& command) { openPage(command, CourseWindow::Page::Coordinates); });
    setCommandHandler(MenuCommand::DataFromMap,
                      [](CommandContext& command) { openPage(command, CourseWindow::Page::Map); });
    setCommandHandler(MenuCommand::ReadCourse, [](CommandContext& command) {
        const std::optional<QString> path = command.dialogs.chooseFile(
            QStringLiteral("Open"), courseFileDialogDirectory(command.competition),
            QStringLiteral("Course files (*.txt *.TXT *.gpx *.GPX *.kml *.KML *.kmz *.KMZ);;Text files (*.txt "
                           "*.TXT);;GPX files (*.gpx *.GPX);;KML files (*.kml *.KML *.kmz *.KMZ)"));
        // A cancelled file dialog gives nullopt or an empty path; either leaves without reading.
        if (!path || path->isEmpty())
            return;
        CourseContext context = courseContextOf(command);
        CourseImportSummary summary;
        // Route files go through a preview for the current route GCisEt; other files are imported
        // directly. Both fill summary for the report.
        const bool read = isRouteFileName(*path)
                              ? importRouteFileWithPreview(context, *path, command.competition.settings.GCisEt,
                                                           QApplication::activeWindow(), &summary)
                              : importCourseFile(context, *path, &summary);
        if (read) {
            command.dialogs.information(describeCourseImport(summary));
            openPage(command, CourseWindow::Page::Coordinates);
        }
    });
}

} // namespace rd
