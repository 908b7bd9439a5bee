// Backups of a competition and its history log.
#include "cli/cli_command.h"

#include "data/backups.h"
#include "data/history_log.h"

#include <QFileInfo>

namespace rd::cli {

namespace {

// The same directory check as openCompetitionDir, without opening the competition. list and log
// use it and never open the store.
bool competitionDirExists(const QString& dir, UserDialogs& dialogs)
{
    if (QFileInfo(dir).isDir())
        return true;
    dialogs.error(QStringLiteral("The directory %1 does not exist.").arg(dir));
    return false;
}

// backup DIR list | make | restore STAMP
int runBackup(const Arguments& args)
{
    const QStringList& a = args.positional;
    // At least two positional arguments are registered, so the action word always exists.
    const QString action = a.at(1);
    CliDialogs dialogs;
    // Each action checks its own argument count. An unknown action or the wrong count falls
    // through to kUsage at the end.
    if (action == QLatin1String("list") && a.size() == 2) {
        if (!competitionDirExists(a.at(0), dialogs))
            return kFailed;
        std::vector<BackupInfo> backups;
        QString error;
        if (!listBackups(a.at(0), &backups, &error)) {
            dialogs.error(error);
            return kFailed;
        }
        // One tab-separated line per backup: the stamp, "sound" or "damaged:" with the fault, then
        // the reason.
        for (const BackupInfo& backup : backups)
            printLine(QStringLiteral("%1\t%2\t%3")
                          .arg(backup.stamp,
                               backup.fault.isEmpty() ? QStringLiteral("sound")
                                                      : QStringLiteral("damaged: %1").arg(backup.fault),
                               backup.reason));
        return kDone;
    }
    if (action == QLatin1String("make") && a.size() == 2) {
        Competition competition;
        // make and restore open the competition as the writer, so each is refused while another
        // writer holds it.
        if (!openCompetitionDir(competition, a.at(0), dialogs))
            return kFailed;
        QString error;
        const QString stamp = makeBackup(competition.dir, QStringLiteral("made by hand"), &error);
        if (stamp.isEmpty()) {
            dialogs.error(error);
            return kFailed;
        }
        printLine(stamp);
        return kDone;
    }
    if (action == QLatin1String("restore") && a.size() == 3) {
        Competition competition;
        if (!openCompetitionDir(competition, a.at(0), dialogs))
            return kFailed;
        if (!restoreBackup(competition, a.at(2), dialogs))
            return kFailed;
        printLine(QStringLiteral("restored %1").arg(a.at(2)));
        // restore does not go through saveAndExit, so its exit code comes from the message count
        // alone.
        return dialogs.problems == 0 ? kDone : kDoneWithWarnings;
    }
    return kUsage;
}

// log DIR [--route ROUTE] [--crew N]
int runLog(const Arguments& args)
{
    CliDialogs dialogs;
    if (!competitionDirExists(args.positional.at(0), dialogs))
        return kFailed;
    // Stays 0 when --route is absent, and that 0 is what readHistory receives.
    int route = 0;
    if (args.has(QStringLiteral("--route"))) {
        const auto parsed = routeArgument(args.value(QStringLiteral("--route")), dialogs);
        if (!parsed)
            return kFailed;
        route = *parsed;
    }
    int crew = 0;
    if (args.has(QStringLiteral("--crew"))) {
        bool ok = false;
        crew = args.value(QStringLiteral("--crew")).toInt(&ok);
        // The crew must be a whole number of at least 1; anything else fails before the log is
        // read.
        if (!ok || crew < 1) {
            dialogs.error(QStringLiteral("'%1' is not a starting number.").arg(args.value(QStringLiteral("--crew"))));
            return kFailed;
        }
    }
    QStringList lines;
    QString error;
    if (!readHistory(args.positional.at(0), route, crew, &lines, &error)) {
        dialogs.error(error);
        return kFailed;
    }
    for (const QString& line : lines)
        printLine(line);
    return kDone;
}

} // namespace

// Two or three positional arguments are accepted; runBackup then matches each action with its
// exact count.
RD_CLI_COMMAND(QStringLiteral("backup"), QStringLiteral("backup DIR list | make | restore STAMP"), {}, 2, 3, runBackup);
RD_CLI_COMMAND(QStringLiteral("log"), QStringLiteral("log DIR [--route ROUTE] [--crew N]"),
               CommandOptions{{QStringLiteral("--route"), QStringLiteral("--crew")}, {}, {}}, 1, 1, runLog);

} // namespace rd::cli
