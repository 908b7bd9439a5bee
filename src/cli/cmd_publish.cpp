// Every list that can be printed now, into one folder for a memory stick or
// a web server.
#include "cli/cli_command.h"

#include "publishing/csv_writer.h"
#include "workflows/publish_workflows.h"

namespace rd::cli {

namespace {

int runPublish(const Arguments& args)
{
    CliDialogs dialogs;
    publishing::CsvFormat csv;
    if (args.has(QStringLiteral("--separator"))) {
        const auto separator = publishing::csvSeparatorNamed(args.value(QStringLiteral("--separator")));
        if (!separator) {
            dialogs.error(QStringLiteral("--separator takes comma or semicolon."));
            return kUsage;
        }
        csv.separator = *separator;
    }
    Competition competition;
    if (!openCompetitionDir(competition, args.positional.at(0), dialogs))
        return kFailed;
    CliCourseContext command(competition, dialogs);
    NoProgress progress;
    PublishRequest request;
    request.folder = args.positional.at(1);
    request.official = args.has(QStringLiteral("--official"));
    request.csv = csv;
    const auto summary = publishFolder(command.context, request, progress);
    if (!summary)
        return saveAndExit(competition, dialogs, false);
    printLine(summary->text(request.folder));
    const int code = saveAndExit(competition, dialogs, true);
    // Lists left out are said as a warning: the folder is not all there is.
    if (code == kDone && (!summary->leftOut.isEmpty() || !summary->notes.isEmpty()))
        return kDoneWithWarnings;
    return code;
}

} // namespace

RD_CLI_COMMAND(QStringLiteral("publish"),
               QStringLiteral("publish DIR OUTDIR [--official] [--separator comma|semicolon]"),
               CommandOptions{{QStringLiteral("--separator")}, {QStringLiteral("--official")}, {}}, 2, 2, runPublish);

} // namespace rd::cli
