// Filling and showing tables from text, for scripting a competition.
#include "cli/cli_command.h"

#include "common/atomic_file.h"
#include "common/codepage.h"
#include "data/bulk_edit.h"
#include "data/competition_store.h"

namespace rd::cli {

namespace {

// Only these tables accept rows from table-import.
const TableId kScriptableTables[] = {TableId::Jm, TableId::Trat, TableId::Vitr};

// Matches the schema name across the stored tables; the first match wins.
std::optional<TableId> tableNamed(const Competition& competition, const QString& name)
{
    for (TableId id : Competition::storedTableIds())
        if (competition.table(id).schema().name == name)
            return id;
    return std::nullopt;
}

// "DIR TABLE": opens the competition and finds the table; nullopt after a message.
std::optional<TableId> openOnTable(const QStringList& args, Competition& competition, UserDialogs& dialogs,
                                   StoreAccessMode access = StoreAccessMode::Writer)
{
    // Writer access is the default; table-show passes Reader.
    if (!openCompetitionDir(competition, args.at(0), dialogs, access))
        return std::nullopt;
    const auto id = tableNamed(competition, args.at(1));
    if (!id)
        dialogs.error(QStringLiteral("There is no table %1.").arg(args.at(1)));
    return id;
}

// Rows of "FIELD;FIELD;..." under a header line of field names; each row
// goes through the edit interface, so the table rules run as in the windows,
// and the rows are added whole or not at all.
int runImport(const Arguments& args)
{
    const QStringList& a = args.positional;
    CliDialogs dialogs;
    Competition competition;
    const auto id = openOnTable(a, competition, dialogs);
    if (!id)
        return kFailed;
    // The table must be one of kScriptableTables even though tableNamed finds any stored table.
    if (std::find(std::begin(kScriptableTables), std::end(kScriptableTables), *id) == std::end(kScriptableTables)) {
        dialogs.error(QStringLiteral("Rows can be imported into cdsJm, cdsTrat and cdsVitr only."));
        return kFailed;
    }
    QByteArray bytes;
    QString error;
    if (!readRegularFile(a.at(2), &bytes, &error)) {
        dialogs.error(error);
        return kFailed;
    }
    // The file is refused whole when foreignEncoding names an encoding, so no row is added.
    if (const QString encoding = foreignEncoding(bytes); !encoding.isEmpty()) {
        dialogs.error(QStringLiteral("%1 is %2, not text in UTF-8 or Windows-1250; nothing was imported.")
                          .arg(a.at(2), encoding));
        return kFailed;
    }
    // Lines are trimmed and empty ones dropped, so CRLF endings and blank lines do no harm.
    QStringList lines = decodeUserText(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    // A file with no non-blank lines ends as done without saving.
    if (lines.isEmpty())
        return kDone;
    const QStringList header = lines.takeFirst().split(QLatin1Char(';'));
    TableBase& table = competition.table(*id);
    std::vector<const FieldDef*> fields;
    // Every header name must be a field of the table; an unknown one fails before any row is
    // added.
    for (const QString& name : header) {
        const int index = table.schema().indexOf(name);
        if (index < 0) {
            dialogs.error(QStringLiteral("The table %1 has no field %2.").arg(table.schema().name, name));
            return kFailed;
        }
        fields.push_back(&table.schema().fields[std::size_t(index)]);
    }
    // The bulk edit spans every row, and each return below leaves it uncommitted.
    BulkEdit bulk(competition, dialogs);
    for (int n = 0; n < lines.size(); ++n) {
        const QStringList values = lines.at(n).split(QLatin1Char(';'));
        // Each line needs as many values as the header has names: under "A;B", the line "1;2;3" is
        // refused.
        if (values.size() != header.size()) {
            dialogs.error(QStringLiteral("Line %1 of %2 has %3 values instead of %4.")
                              .arg(n + 2)
                              .arg(a.at(2))
                              .arg(values.size())
                              .arg(header.size()));
            return kFailed;
        }
        // A negative row means the table refused the insert.
        const int row = table.insertRow().row;
        if (row < 0) {
            dialogs.error(QStringLiteral("The table %1 accepts no new rows now.").arg(table.schema().name));
            return kFailed;
        }
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // Values are passed as read, without trimming, so the table's own rules judge them.
            const QString refusal = table.setValue(row, *fields[i], values.at(qsizetype(i)));
            if (!refusal.isEmpty()) {
                dialogs.error(QStringLiteral("Line %1 of %2: %3").arg(n + 2).arg(a.at(2), refusal));
                return kFailed;
            }
        }
    }
    // Commit can itself fail, and then nothing is saved.
    if (!bulk.commit())
        return kFailed;
    return saveAndExit(competition, dialogs);
}

int runShow(const Arguments& args)
{
    CliDialogs dialogs;
    Competition competition;
    const auto id = openOnTable(args.positional, competition, dialogs, StoreAccessMode::Reader);
    if (!id)
        return kFailed;
    const TableBase& table = competition.table(*id);
    // --fields: what each field holds, instead of the rows.
    if (args.has(QStringLiteral("--fields"))) {
        printLine(QStringLiteral("field;size;description"));
        for (const FieldDef& f : table.schema().fields)
            printLine(QStringLiteral("%1;%2;%3").arg(f.name).arg(f.size).arg(f.description));
        return kDone;
    }
    // A header of field names, then each row's values in field order, joined with ';'.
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
    return kDone;
}

} // namespace

RD_CLI_COMMAND(QStringLiteral("table-import"), QStringLiteral("table-import DIR TABLE FILE.csv"), {}, 3, 3, runImport);
// Two positionals; --fields takes no value.
RD_CLI_COMMAND(QStringLiteral("table-show"), QStringLiteral("table-show DIR TABLE [--fields]"),
               {.withoutValue = {QStringLiteral("--fields")}}, 2, 2, runShow);

} // namespace rd::cli
