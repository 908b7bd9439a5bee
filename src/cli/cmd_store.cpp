// Creating, checking and configuring a competition directory.
#include "cli/cli_command.h"
#include "common/time_zones.h"

#include "data/competition_store.h"
#include "workflows/setting_workflows.h"

#include <QFileInfo>

namespace rd::cli {

namespace {

// The name comes from the command line; every message still goes to stderr.
class NamingDialogs : public CliDialogs {
public:
    // Stores the name given on the command line; the create step receives it in place of the text
    // it would ask for.
    explicit NamingDialogs(QString name) : m_name(std::move(name)) {}
    // The prompt, title and default are ignored, and the stored name is always returned.
    std::optional<QString> textInput(const QString&, const QString&, const QString&) override { return m_name; }

private:
    QString m_name;
};

int runNew(const Arguments& args)
{
    // Positional 0 is the parent directory and positional 1 the competition's name.
    NamingDialogs dialogs(args.positional.at(1));
    // The parent must already exist as a directory before anything is created.
    if (!QFileInfo(args.positional.at(0)).isDir()) {
        dialogs.error(QStringLiteral("The directory %1 does not exist.").arg(args.positional.at(0)));
        return kFailed;
    }
    Competition competition;
    return createCompetition(competition, args.positional.at(0), dialogs) ? kDone : kFailed;
}

int runCheck(const Arguments& args)
{
    Competition competition;
    CliDialogs dialogs;
    // Opened as a reader, so checking does not need write access.
    if (!openCompetitionDir(competition, args.positional.at(0), dialogs, StoreAccessMode::Reader))
        return kFailed;
    // One line per stored table: its file name and row count.
    for (TableId id : Competition::storedTableIds()) {
        const TableBase& table = competition.table(id);
        printLine(QStringLiteral("%1 %2").arg(table.schema().fileName).arg(table.rowCount()));
    }
    printLine(QStringLiteral("%1 version %2").arg(kSettingsFileName, competition.settings.versionRead));
    return kDone;
}

// settings DIR [set NAME VALUE [NAME VALUE ...] | time-zone ZONE YYYY-MM-DD]
int runSettings(const Arguments& args)
{
    const QStringList& a = args.positional;
    // Forms allowed: "DIR" alone; "DIR time-zone ZONE DATE" with exactly four words; "DIR set"
    // with whole name-value pairs, so "DIR set A 1" passes while "DIR set A" or "DIR set A 1 B" is
    // a usage error.
    const bool zone = a.size() > 1 && a.at(1) == QLatin1String("time-zone");
    if (zone && a.size() != 4)
        return kUsage;
    if (!zone && a.size() > 1 && (a.at(1) != QLatin1String("set") || a.size() < 4 || a.size() % 2 != 0))
        return kUsage;
    Competition competition;
    CliDialogs dialogs;
    // Showing the settings only reads: it runs beside a writer.
    const StoreAccessMode access = a.size() == 1 ? StoreAccessMode::Reader : StoreAccessMode::Writer;
    if (!openCompetitionDir(competition, a.at(0), dialogs, access))
        return kFailed;
    if (a.size() == 1) {
        for (const QString& line : settingsAsText(competition.settings))
            printLine(line);
        return kDone;
    }
    std::vector<std::pair<QString, QString>> pairs;
    if (zone) {
        // The date is read as ISO, for example 2000-06-30; hoursFromUtc either gives hours or a
        // refusal to show.
        const ZoneHours hours = hoursFromUtc(a.at(2).toUtf8(), QDate::fromString(a.at(3), Qt::ISODate));
        if (!hours.hours) {
            dialogs.error(hours.refusal);
            return kFailed;
        }
        // The offset is printed and then applied as the GDifCas setting through the same path as
        // set.
        printLine(QStringLiteral("GDifCas=%1").arg(*hours.hours));
        pairs.emplace_back(QStringLiteral("GDifCas"), QString::number(*hours.hours));
    }
    // Name-value pairs start at word 2, right after "set".
    for (int i = 2; !zone && i + 1 < a.size(); i += 2)
        pairs.emplace_back(a.at(i), a.at(i + 1));
    const bool applied = applySettings(competition, pairs, dialogs);
    // Success needs both a true result and no problem reported through the dialogs.
    return applied && dialogs.problems == 0 ? kDone : kFailed;
}

} // namespace

RD_CLI_COMMAND(QStringLiteral("new"), QStringLiteral("new PARENT NAME"), {}, 2, 2, runNew);
RD_CLI_COMMAND(QStringLiteral("check"), QStringLiteral("check DIR"), {}, 1, 1, runCheck);
RD_CLI_COMMAND(QStringLiteral("settings"),
               QStringLiteral("settings DIR [set NAME VALUE [NAME VALUE ...] | time-zone ZONE YYYY-MM-DD]"), {}, 1, 99,
               runSettings);

} // namespace rd::cli
