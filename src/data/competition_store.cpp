#include "data/competition_store.h"

#include "data/table_file.h"

#include <QDir>
#include <QFileInfo>

namespace rd {

namespace {

QString tablePath(const QString& dir, const Competition& competition, TableId id)
{
    return QDir(dir).filePath(competition.table(id).schema().fileName);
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
    for (TableId id : layouts.storedTableIds()) {
        const QString name = layouts.table(id).schema().fileName;
        if (!QFileInfo(QDir(dir).filePath(name)).isFile())
            missing << name;
    }
    return missing;
}

bool loadTables(Competition& competition, const QString& dir, UserDialogs& dialogs)
{
    const QStringList missing = missingTableFiles(dir);
    for (const QString& name : missing)
        dialogs.error(QStringLiteral("The file %1 is missing!").arg(name));
    if (!missing.isEmpty()) {
        competition.cdsChybi = true;
        return false;
    }

    // Read everything first: a damaged file must not leave a mix of two competitions.
    std::vector<std::unique_ptr<TableBase>> loaded;
    for (TableId id : competition.storedTableIds()) {
        auto table = competition.table(id).makeEmptyCopy();
        QString error;
        if (!readTableFile(tablePath(dir, competition, id), *table, &error)) {
            dialogs.error(error);
            competition.cdsChybi = true;
            return false;
        }
        loaded.push_back(std::move(table));
    }
    std::size_t i = 0;
    for (TableId id : competition.storedTableIds())
        competition.table(id).swapRows(*loaded[i++]);
    competition.cdsChybi = false;
    competition.tablesOpen = true;
    competition.PocetZav();
    return true;
}

bool saveTable(Competition& competition, TableId id, UserDialogs& dialogs)
{
    if (competition.cdsChybi)
        return true;
    QString error;
    if (!writeTableFile(competition.table(id), tablePath(competition.dir, competition, id), &error)) {
        dialogs.error(error);
        return false;
    }
    return true;
}

bool saveTables(Competition& competition, UserDialogs& dialogs)
{
    if (competition.cdsChybi || !competition.tablesOpen)
        return true;
    if (!QFileInfo(competition.dir).isDir()) {
        dialogs.error(QStringLiteral("The competition directory %1 no longer exists; the competition was not saved.")
                          .arg(competition.dir));
        return false;
    }
    bool ok = true;
    for (TableId id : competition.storedTableIds()) {
        QString error;
        if (!writeTableFile(competition.table(id), tablePath(competition.dir, competition, id), &error)) {
            dialogs.error(error);
            ok = false;
        }
    }
    return ok;
}

bool saveSettings(Competition& competition, UserDialogs& dialogs)
{
    QString error;
    if (!writeSettingsFile(competition.dir, competition.settings, &error)) {
        dialogs.error(error);
        return false;
    }
    return true;
}

void resetToTemplate(Competition& competition)
{
    for (TableId id : competition.storedTableIds())
        competition.table(id).resizeRows(0);
    for (int route = 1; route <= kRouteCount; ++route) {
        auto& crews = competition.routeCrews(route);
        crews.resizeRows(99);
        for (int i = 0; i < 99; ++i)
            crews[i].PorSt = i + 1;
    }
}

OpenOutcome openCompetition(Competition& competition, const QString& dir, UserDialogs& dialogs)
{
    const QString target = withTrailingSlash(dir);
    auto notFound = [&] {
        dialogs.error(QStringLiteral("No competition found or there is old version of program!"));
        return OpenOutcome::NotFound;
    };
    Settings settings = competition.settings;
    if (QFileInfo(QDir(target).filePath(kSettingsFileName)).isFile()) {
        const SettingsReadResult read = readSettingsFile(target, settings);
        if (read.status == SettingsReadStatus::OlderVersion) {
            dialogs.warning(read.message);
            return OpenOutcome::OlderVersion;
        }
        if (read.status == SettingsReadStatus::Malformed) {
            dialogs.error(read.message);
            return notFound();
        }
    }
    if (!loadTables(competition, target, dialogs))
        return notFound();
    competition.settings = settings;
    competition.dir = target;
    return OpenOutcome::Opened;
}

void saveAndCloseCompetition(Competition& competition, UserDialogs& dialogs)
{
    if (!competition.tablesOpen)
        return;
    saveTables(competition, dialogs);
    competition.tablesOpen = false;
    if (!competition.cdsChybi)
        saveSettings(competition, dialogs);
}

bool createCompetition(Competition& competition, const QString& parentDir, UserDialogs& dialogs)
{
    const std::optional<QString> answer = dialogs.textInput(
        QStringLiteral("Create new directory"), QStringLiteral("Insert new directory name (without dots!): "));
    const QString name = answer.value_or(QString()).trimmed();
    if (name.isEmpty()) {
        dialogs.error(QStringLiteral("No new directory created!"));
        return false;
    }
    if (name.contains(QLatin1Char('.'))) {
        dialogs.error(QStringLiteral("The directory name must not contain a '.'!"));
        return false;
    }
    // A comma cannot travel in the evaluator's command line; a slash or a
    // backslash would leave the chosen folder.
    if (name.contains(QLatin1Char(',')) || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        dialogs.error(QStringLiteral("The directory name must not contain ',', '/' or '\\'!"));
        return false;
    }
    const QDir parent(parentDir);
    if (parent.exists(name)) {
        dialogs.error(QStringLiteral("Directory '%1' already exists.").arg(name));
        return false;
    }
    if (!parent.mkdir(name)) {
        dialogs.error(QStringLiteral("The '%1' cannot be created !!!").arg(name));
        return false;
    }
    const QDir created(parent.filePath(name));
    for (const QString& sub :
         kRouteDirectories + QStringList{QStringLiteral("Pictures"), QStringLiteral("AFLOS_Names")}) {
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
    competition.copyHeadingsIntoTables();
    bool saved = saveTables(competition, dialogs);
    saved = saveSettings(competition, dialogs) && saved;
    competition.PocetZav();
    return saved;
}

} // namespace rd
