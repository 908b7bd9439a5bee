// Filling and showing tables from text, for scripting a competition.
#include "cli/cli_command.h"
#include "cli/cli_support.h"

#include "common/codepage.h"
#include "data/competition_store.h"

#include <QFile>
#include <QFileInfo>

namespace rd::cli {

namespace {

const TableId kScriptableTables[] = {TableId::Jm, TableId::Trat, TableId::Vitr};

std::optional<TableId> tableNamed(const Competition& competition, const QString& name)
{
    for (TableId id : competition.storedTableIds())
        if (competition.table(id).schema().name == name)
            return id;
    return std::nullopt;
}

// "DIR TABLE": opens the competition and finds the table; nullopt after a message.
std::optional<TableId> openOnTable(const QStringList& args, Competition& competition, UserDialogs& dialogs)
{
    if (!openCompetitionDir(competition, args.at(0), dialogs))
        return std::nullopt;
    const auto id = tableNamed(competition, args.at(1));
    if (!id)
        dialogs.error(QStringLiteral("There is no table %1.").arg(args.at(1)));
    return id;
}

// Rows of "FIELD;FIELD;..." under a header line of field names; each row
// goes through the edit interface, so the table rules run as in the windows.
int runImport(const QStringList& args)
{
    if (args.size() != 3)
        return 2;
    StderrDialogs dialogs;
    Competition competition;
    const auto id = openOnTable(args, competition, dialogs);
    if (!id)
        return 1;
    if (std::find(std::begin(kScriptableTables), std::end(kScriptableTables), *id) == std::end(kScriptableTables)) {
        dialogs.error(QStringLiteral("Rows can be imported into cdsJm, cdsTrat and cdsVitr only."));
        return 1;
    }
    QFile file(args.at(2));
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs.error(QStringLiteral("The file %1 cannot be read.").arg(args.at(2)));
        return 1;
    }
    QStringList lines = decodeUserText(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    if (lines.isEmpty())
        return 0;
    const QStringList header = lines.takeFirst().split(QLatin1Char(';'));
    const TableSchema& schema = competition.table(*id).schema();
    for (const QString& field : header) {
        if (schema.indexOf(field) < 0) {
            dialogs.error(QStringLiteral("The table %1 has no field %2.").arg(schema.name, field));
            return 1;
        }
    }
    // Check every row before the first is added: a bad file changes nothing.
    Competition scratch;
    scratch.settings = competition.settings;
    for (Competition* target : {&scratch, &competition}) {
        for (int n = 0; n < lines.size(); ++n) {
            const QStringList values = lines.at(n).split(QLatin1Char(';'));
            if (values.size() != header.size()) {
                dialogs.error(QStringLiteral("Line %1 of %2 has %3 values instead of %4.")
                                  .arg(n + 2)
                                  .arg(args.at(2))
                                  .arg(values.size())
                                  .arg(header.size()));
                return 1;
            }
            target->dir.clear(); // no save-before-insert while importing
            const int row = target->insertRow(*id).row;
            for (int i = 0; i < header.size(); ++i) {
                const QString refusal = target->setField(*id, row, header.at(i), values.at(i));
                if (!refusal.isEmpty()) {
                    dialogs.error(QStringLiteral("Line %1 of %2: %3").arg(n + 2).arg(args.at(2), refusal));
                    return 1;
                }
            }
        }
    }
    competition.dir = QFileInfo(args.at(0)).absoluteFilePath() + QLatin1Char('/');
    const bool saved = saveTable(competition, *id, dialogs);
    return saved && saveSettings(competition, dialogs) ? 0 : 1;
}

int runShow(const QStringList& args)
{
    if (args.size() != 2)
        return 2;
    StderrDialogs dialogs;
    Competition competition;
    const auto id = openOnTable(args, competition, dialogs);
    if (!id)
        return 1;
    const TableBase& table = competition.table(*id);
    QStringList names;
    for (const FieldDef& f : table.schema().fields)
        names << f.name;
    printLine(names.join(QLatin1Char(';')));
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList values;
        for (int f = 0; f < int(table.schema().fields.size()); ++f)
            values << table.value(row, f).toString();
        printLine(values.join(QLatin1Char(';')));
    }
    return 0;
}

} // namespace

RD_CLI_COMMAND(QStringLiteral("table-import"), QStringLiteral("table-import DIR TABLE FILE.csv"), runImport);
RD_CLI_COMMAND(QStringLiteral("table-show"), QStringLiteral("table-show DIR TABLE"), runShow);

} // namespace rd::cli
