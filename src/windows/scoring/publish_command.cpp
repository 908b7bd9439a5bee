/*
 * Builds the real windows of the publish command and runs the command. publishCommand offers the
 * competition's Publish folder and the saved CSV separator through windows.ask, keeps the chosen
 * separator, publishes into the trimmed folder and passes any summary to windows.showSummary. Both
 * functions from PublishWindows::of use the captured parent each time they run.
 */
#include "windows/scoring/publish_command.h"

#include "shell/session.h"
#include "workflows/publish_workflows.h"

#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace rd {

PublishWindows PublishWindows::of(QWidget* parent)
{
    PublishWindows windows;
    // Cancelling gives nullopt, which publishCommand reads as doing nothing.
    windows.ask = [parent](const PublishChoice& initial) -> std::optional<PublishChoice> {
        PublishDialog dialog(initial, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.choice();
    };
    windows.showSummary = [parent](const QString& summary, const QString& folder) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Publish"), summary, QMessageBox::Ok, parent);
        QPushButton* open = box.addButton(QStringLiteral("Open folder"), QMessageBox::ActionRole);
        box.setDefaultButton(QMessageBox::Ok);
        box.exec();
        // The folder opens only when "Open folder" was pressed; if no handler opens it, its path
        // is shown in the platform's separators.
        if (box.clickedButton() == open && !QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
            QMessageBox::information(parent, QStringLiteral("Publish"),
                                     QStringLiteral("No program to show folders was found. The lists are in %1.")
                                         .arg(QDir::toNativeSeparators(folder)));
    };
    return windows;
}

void publishCommand(CommandContext& command, const PublishWindows& windows)
{
    PublishChoice initial;
    initial.folder = QDir(command.competition.dir).filePath(QStringLiteral("Publish"));
    initial.csvSeparator = command.programSettings.csvSeparator;
    const auto choice = windows.ask(initial);
    // A cancel or a blank folder stops before the separator is kept, so the settings stay
    // unchanged.
    if (!choice || choice->folder.trimmed().isEmpty())
        return;
    command.programSettings.csvSeparator = choice->csvSeparator;

    PublishRequest request;
    request.folder = choice->folder.trimmed();
    request.official = choice->official;
    request.category = command.session.results.category;
    request.csv.separator = choice->csvSeparator;
    CourseContext context = courseContextOf(command);
    const auto summary = publishFolder(context, request, command.progress);
    // Finished whether or not publishing gave a summary.
    command.progress.finish();
    if (summary)
        windows.showSummary(summary->text(request.folder), request.folder);
}

} // namespace rd
