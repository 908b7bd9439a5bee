#include "data/competition_store.h"

#include "data/backups.h"
#include "data/route_headings.h"
#include "data/routes.h"
#include "data/store_transaction.h"
#include "data/table_file.h"
#include "data/table_storage.h"

#include <QDir>
#include <QFileInfo>

namespace rd {

namespace {

QString tablePath(const QString& dir, const Competition& competition, TableId id)
{
    return QDir(dir).filePath(competition.table(id).schema().fileName);
}

bool mayBeSaved(const Competition& competition)
{
    return competition.tablesOpen && !competition.cdsChybi && !competition.dir.isEmpty() && !competition.inBulkEdit();
}

void addTable(StoreTransaction& transaction, const Competition& competition, TableId id)
{
    const TableBase& table = competition.table(id);
    transaction.add(
        table.schema().fileName,
        [&table](const QString& path, QString* error) { return writeTableDatabase(table, path, error); }, true);
}

void addSettings(StoreTransaction& transaction, const Competition& competition)
{
    const QByteArray bytes = settingsFileBytes(competition.settings);
    transaction.add(
        kSettingsFileName,
        [bytes](const QString& path, QString* error) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
                *error = QStringLiteral("The file %1 cannot be saved: %2").arg(kSettingsFileName, file.errorString());
                return false;
            }
            file.close();
            if (file.error() != QFile::NoError) {
                *error = QStringLiteral("The file %1 cannot be saved: %2").arg(kSettingsFileName, file.errorString());
                return false;
            }
            return true;
        },
        false);
}

// The tables and, with them, the settings, as one; the reason in *error.
bool saveAsOne(Competition& competition, const std::vector<TableId>& tables, QString* error)
{
    if (!mayBeSaved(competition))
        return true;
    if (!QFileInfo(competition.dir).isDir()) {
        *error = QStringLiteral("The competition directory %1 no longer exists; the competition was not saved.")
                     .arg(QDir::toNativeSeparators(competition.dir));
        return false;
    }
    StoreTransaction transaction(competition.dir);
    for (TableId id : tables)
        addTable(transaction, competition, id);
    addSettings(transaction, competition);
    if (!transaction.commit(error))
        return false;
    for (TableId id : tables)
        competition.markSaved(id);
    competition.markSettingsSaved();
    return true;
}

bool saveAsOne(Competition& competition, const std::vector<TableId>& tables, UserDialogs& dialogs)
{
    backupOncePerDay(competition, dialogs);
    QString error;
    if (saveAsOne(competition, tables, &error))
        return true;
    dialogs.error(error);
    return false;
}

} // namespace

QString NajdiDruheLomitko(const QString& path)
{
    QString result = path;
    if (!result.isEmpty())
        result.chop(1);
    while (!result.isEmpty() && !result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

QString withTrailingSlash(const QString& dir)
{
    QString result = dir;
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result.endsWith(QLatin1Char('/')) ? result : result + QLatin1Char('/');
}

QStringList missingTableFiles(const QString& dir)
{
    static const Competition layouts;
    QStringList missing;
    for (TableId id : Competition::storedTableIds()) {
        const QString name = layouts.table(id).schema().fileName;
        if (!QFileInfo::exists(QDir(dir).filePath(name)))
            missing << name;
    }
    return missing;
}

bool loadTables(Competition& competition, const QString& dir, UserDialogs& dialogs)
{
    if (QFileInfo(dir).isDir())
        recoverInterruptedSave(dir);
    const QStringList missing = missingTableFiles(dir);
    for (const QString& name : missing)
        dialogs.error(QStringLiteral("The file %1 is missing!").arg(name));
    if (!missing.isEmpty()) {
        competition.cdsChybi = true;
        return false;
    }

    // Read everything first: a damaged file must not leave a mix of two competitions.
    std::vector<std::unique_ptr<TableBase>> loaded;
    for (TableId id : Competition::storedTableIds()) {
        auto table = TableStorage::emptyCopy(competition.table(id));
        QString error;
        if (!readTableFile(tablePath(dir, competition, id), *table, &error)) {
            dialogs.error(error);
            competition.cdsChybi = true;
            return false;
        }
        loaded.push_back(std::move(table));
    }
    std::size_t i = 0;
    for (TableId id : Competition::storedTableIds()) {
        TableStorage::takeRows(competition.table(id), *loaded[i++]);
        competition.markSaved(id);
    }
    competition.cdsChybi = false;
    competition.tablesOpen = true;
    competition.PocetZav();
    return true;
}

bool saveCompetition(Competition& competition, UserDialogs& dialogs)
{
    const auto ids = Competition::storedTableIds();
    return saveAsOne(competition, std::vector<TableId>(ids.begin(), ids.end()), dialogs);
}

bool saveChanges(Competition& competition, UserDialogs& dialogs)
{
    std::vector<TableId> changed;
    for (TableId id : Competition::storedTableIds())
        if (competition.hasUnsavedRows(id))
            changed.push_back(id);
    if (changed.empty() && !competition.hasUnsavedSettings())
        return true;
    return saveAsOne(competition, changed, dialogs);
}

bool saveTable(Competition& competition, TableId id, UserDialogs& dialogs)
{
    return saveAsOne(competition, {id}, dialogs);
}

bool saveTableQuietly(Competition& competition, TableId id, QString* error)
{
    return saveAsOne(competition, {id}, error);
}

bool saveSettings(Competition& competition, UserDialogs& dialogs)
{
    if (competition.inBulkEdit() || competition.dir.isEmpty() || !QFileInfo(competition.dir).isDir())
        return true;
    StoreTransaction transaction(competition.dir);
    addSettings(transaction, competition);
    QString error;
    if (!transaction.commit(&error)) {
        dialogs.error(error);
        return false;
    }
    competition.markSettingsSaved();
    return true;
}

void resetToTemplate(Competition& competition)
{
    for (TableId id : Competition::storedTableIds())
        TableStorage::resize(competition.table(id), 0);
    for (int route = 1; route <= kRouteCount; ++route) {
        TableBase& crews = competition.routeCrews(route);
        TableStorage::resize(crews, 99);
        for (int i = 0; i < 99; ++i)
            static_cast<RouteCrewRecord*>(TableStorage::row(crews, i))->PorSt = i + 1;
    }
}

SettingsForOpening readSettingsForOpening(const QString& dir, UserDialogs& dialogs)
{
    SettingsForOpening result;
    const SettingsReadResult read = readSettingsFile(dir, result.settings);
    switch (read.status) {
    case SettingsReadStatus::Read:
    case SettingsReadStatus::Missing: break;
    case SettingsReadStatus::OlderVersion:
        dialogs.warning(read.message);
        result.outcome = OpenOutcome::OlderVersion;
        break;
    case SettingsReadStatus::Unreadable:
        dialogs.error(read.message);
        result.outcome = OpenOutcome::NotFound;
        break;
    case SettingsReadStatus::Malformed:
        dialogs.error(read.message);
        if (!missingTableFiles(dir).isEmpty() || !dialogs.question(kOpenWithDefaultSettings)) {
            result.outcome = OpenOutcome::NotFound;
            break;
        }
        result.settings = Settings{};
        result.setAsideDamaged = true;
        break;
    }
    return result;
}

void takeOpenedSettings(Competition& competition, const QString& dir, const SettingsForOpening& read,
                        UserDialogs& dialogs)
{
    competition.settings = read.settings;
    competition.dir = dir;
    if (!read.setAsideDamaged) {
        competition.markSettingsSaved();
        return;
    }
    const QString damaged = QDir(dir).filePath(kSettingsFileName);
    QFile::remove(damaged + QStringLiteral(".damaged"));
    QFile::rename(damaged, damaged + QStringLiteral(".damaged"));
    saveSettings(competition, dialogs);
}

OpenOutcome openCompetition(Competition& competition, const QString& dir, UserDialogs& dialogs)
{
    const QString target = withTrailingSlash(dir);
    auto notFound = [&] {
        dialogs.error(QStringLiteral("No competition found or there is old version of program!"));
        return OpenOutcome::NotFound;
    };
    const SettingsForOpening read = readSettingsForOpening(target, dialogs);
    if (read.outcome == OpenOutcome::OlderVersion)
        return OpenOutcome::OlderVersion;
    if (read.outcome == OpenOutcome::NotFound || !loadTables(competition, target, dialogs))
        return notFound();
    takeOpenedSettings(competition, target, read, dialogs);
    return OpenOutcome::Opened;
}

void saveAndCloseCompetition(Competition& competition, UserDialogs& dialogs)
{
    if (!competition.tablesOpen)
        return;
    saveCompetition(competition, dialogs);
    competition.tablesOpen = false;
}

QString competitionNameRefusal(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("No new directory created!");
    if (name.contains(QLatin1Char('.')))
        return QStringLiteral("The directory name must not contain a '.'!");
    // A comma cannot travel in the evaluator's command line; a slash or a
    // backslash would leave the chosen folder.
    if (name.contains(QLatin1Char(',')) || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("The directory name must not contain ',', '/' or '\\'!");
    for (QChar c : name)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return QStringLiteral("The directory name must not contain control characters (tab, line break)!");
    // A leading "-" reads as an option to the programs that get the path.
    if (name.startsWith(QLatin1Char('-')))
        return QStringLiteral("The directory name must not begin with '-'!");
    if (name.trimmed() != name)
        return QStringLiteral("The directory name must not begin or end with a blank!");
    return {};
}

bool createCompetition(Competition& competition, const QString& parentDir, UserDialogs& dialogs)
{
    const std::optional<QString> answer = dialogs.textInput(
        QStringLiteral("Create new directory"), QStringLiteral("Insert new directory name (without dots!): "));
    const QString name = answer.value_or(QString());
    const QString refusal = competitionNameRefusal(name.trimmed().isEmpty() ? QString() : name);
    if (!refusal.isEmpty()) {
        dialogs.error(refusal);
        return false;
    }
    const QDir parent(parentDir);
    if (QFileInfo(parent.filePath(name)).exists() || QFileInfo(parent.filePath(name)).isSymLink()) {
        dialogs.error(QStringLiteral("Directory '%1' already exists.").arg(name));
        return false;
    }
    if (!parent.mkdir(name)) {
        dialogs.error(QStringLiteral("The '%1' cannot be created !!!").arg(name));
        return false;
    }
    const QDir created(parent.filePath(name));
    QStringList subdirectories;
    for (int route = 1; route <= kRouteCount; ++route)
        subdirectories << routeWord(route);
    subdirectories << QStringLiteral("Pictures") << QStringLiteral("AFLOS_Names");
    for (const QString& sub : subdirectories) {
        if (!created.mkdir(sub)) {
            dialogs.error(QStringLiteral("The %1/%2 cannot be created !!!").arg(name, sub));
            return false;
        }
    }
    dialogs.information(QStringLiteral("All necessary directories have been created."));

    resetToTemplate(competition);
    competition.dir = withTrailingSlash(created.absolutePath());
    competition.settings = Settings{};
    competition.cdsChybi = false;
    competition.tablesOpen = true;
    // No crews and no course yet: the headings go into the route tables only.
    copyHeadingsToRouteCrews(competition);
    const bool saved = saveCompetition(competition, dialogs);
    competition.PocetZav();
    return saved;
}

} // namespace rd
