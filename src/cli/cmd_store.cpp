// Creating, checking and configuring a competition directory.
#include "cli/cli_command.h"
#include "cli/cli_support.h"

#include "data/competition_store.h"

#include <QDir>
#include <QFileInfo>

namespace rd::cli {

namespace {

int runNew(const QStringList& args)
{
    if (args.size() != 2)
        return 2;
    Competition competition;
    ScriptedDialogs answers;
    answers.inputs.push_back(args.at(1));
    // The name comes from the command line; every message still goes to stderr.
    struct Relay : StderrDialogs {
        ScriptedDialogs* script;
        std::optional<QString> textInput(const QString& t, const QString& p, const QString& i) override
        {
            return script->textInput(t, p, i);
        }
    } dialogs;
    dialogs.script = &answers;
    if (!QFileInfo(args.at(0)).isDir()) {
        dialogs.error(QStringLiteral("The directory %1 does not exist.").arg(args.at(0)));
        return 1;
    }
    return createCompetition(competition, args.at(0), dialogs) ? 0 : 1;
}

int runCheck(const QStringList& args)
{
    if (args.size() != 1)
        return 2;
    Competition competition;
    StderrDialogs dialogs;
    if (!openCompetitionDir(competition, args.at(0), dialogs))
        return 1;
    for (TableId id : competition.storedTableIds()) {
        const TableBase& table = competition.table(id);
        printLine(QStringLiteral("%1 %2").arg(table.schema().fileName).arg(table.rowCount()));
    }
    printLine(QStringLiteral("%1 version %2").arg(kSettingsFileName, competition.settings.versionRead));
    return 0;
}

int runSettings(const QStringList& args)
{
    if (args.size() != 1 && !(args.size() == 4 && args.at(1) == QLatin1String("set")))
        return 2;
    Competition competition;
    StderrDialogs dialogs;
    if (!openCompetitionDir(competition, args.at(0), dialogs))
        return 1;
    if (args.size() == 1) {
        for (const QString& line : settingsAsText(competition.settings))
            printLine(line);
        return 0;
    }
    const QString refusal = setSettingFromText(competition.settings, args.at(2), args.at(3));
    if (!refusal.isEmpty()) {
        dialogs.error(refusal);
        return 1;
    }
    return saveSettings(competition, dialogs) ? 0 : 1;
}

} // namespace

RD_CLI_COMMAND(QStringLiteral("new"), QStringLiteral("new PARENT NAME"), runNew);
RD_CLI_COMMAND(QStringLiteral("check"), QStringLiteral("check DIR"), runCheck);
RD_CLI_COMMAND(QStringLiteral("settings"), QStringLiteral("settings DIR [set NAME VALUE]"), runSettings);

} // namespace rd::cli
