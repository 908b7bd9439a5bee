// The offline base map of a competition: import, describe, remove.
#include "cli/cli_command.h"

#include "workflows/base_map_workflows.h"

namespace rd::cli {

namespace {

int runBaseMap(const Arguments& args)
{
    const QStringList& a = args.positional;
    const bool removing = args.has(QStringLiteral("--remove"));
    // --remove takes only the directory, so "basemap DIR FILE --remove" is a usage error.
    if (removing && a.size() != 1)
        return kUsage;
    CliDialogs dialogs;
    Competition competition;
    // A directory alone describes the map and opens as a reader; import and removal open as the
    // writer.
    const bool describing = a.size() == 1 && !removing;
    if (!openCompetitionDir(competition, a.at(0), dialogs,
                            describing ? StoreAccessMode::Reader : StoreAccessMode::Writer))
        return kFailed;
    if (describing) {
        const QString description = describeBaseMap(competition, dialogs);
        // An empty description counts as failure.
        if (description.isEmpty())
            return kFailed;
        printLine(description);
        return kDone;
    }
    if (removing)
        return removeBaseMap(competition, dialogs) ? kDone : kFailed;
    NoProgress progress;
    // Neither describing nor removing means two positional arguments, so the file name exists.
    return importBaseMap(competition, a.at(1), progress, dialogs) ? kDone : kFailed;
}

} // namespace

RD_CLI_COMMAND(QStringLiteral("basemap"),
               QStringLiteral("basemap DIR [FILE.mbtiles] | basemap DIR --remove"),
               CommandOptions{{}, {QStringLiteral("--remove")}, {}}, 1, 2, runBaseMap);

} // namespace rd::cli
