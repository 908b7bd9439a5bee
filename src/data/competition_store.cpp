/*
 * Opens, loads, saves and creates a competition kept as a directory of table files beside a
 * settings file. Opening takes a StoreAccess first (a writer lock, or a read-only or reader
 * opening). Then, under the save lock, it finishes any interrupted save and reads everything into
 * a ReadStore, which is moved into the Competition only after the settings and every table prove
 * readable. Each save builds one StoreTransaction from the table writers, the settings file and a
 * save record. The commit refuses when the save stamp on disk no longer matches the one the
 * StoreAccess recorded at load. That shared StoreAccess also carries the conflict flag that
 * saveConflictPending reports.
 */
#include "data/competition_store.h"

#include "data/backups.h"
#include "data/route_headings.h"
#include "data/routes.h"
#include "data/store_access.h"
#include "data/store_transaction.h"
#include "data/table_file.h"
#include "data/table_storage.h"

#include <QDir>
#include <QFileInfo>

namespace rd {

namespace {

// Joins the directory with the file name from the table's schema; no slash handling is needed
// because QDir::filePath adds the separator.
QString tablePath(const QString& dir, const Competition& competition, TableId id)
{
    return QDir(dir).filePath(competition.table(id).schema().fileName);
}

// The states in which a table save does nothing: tables not open, cdsChybi set, no directory, a
// bulk edit running, or a read-only opening; saveAsOne then reports success, so callers show no
// message.
bool mayBeSaved(const Competition& competition)
{
    return competition.tablesOpen && !competition.cdsChybi && !competition.dir.isEmpty() && !competition.inBulkEdit()
           && !competition.readOnly();
}

// The access this competition holds on its directory; null when it was
// never opened there (a competition put together in memory).
StoreAccess* accessOf(Competition& competition)
{
    // An access left from another directory counts as none, so commitSave falls back to the stamp
    // on disk and sets no conflict check.
    StoreAccess* access = competition.access.get();
    return access && access->dir == competition.dir ? access : nullptr;
}

// Writes the files as one with the save record, after checking under the
// save lock that nobody else saved since this competition was loaded.
bool commitSave(Competition& competition, StoreTransaction& transaction, QStringList files, QString* error)
{
    StoreAccess* access = accessOf(competition);
    const QString dir = competition.dir;
    // The record carries the next stamp count: loaded count 7 gives 8; without an access the count
    // read from disk is used instead.
    const qint64 next = (access ? access->loaded.count : currentSaveStamp(dir).count) + 1;
    const QByteArray record = saveRecordBytes(next, files);
    transaction.add(
        kSaveRecordName,
        [record](const QString& path, QString* error) {
            QFile file(path);
            // A short write or a failed flush both fail the transaction, so a partial save record
            // is never taken as written.
            if (!file.open(QIODevice::WriteOnly) || file.write(record) != record.size() || !file.flush()) {
                *error = QStringLiteral("The file %1 cannot be saved: %2").arg(kSaveRecordName, file.errorString());
                return false;
            }
            return true;
        },
        false);
    // Only with an access: the check compares the disk stamp with the one loaded here, stores the
    // outcome in access->conflict and fails the commit on any non-empty reason. The after-step
    // re-reads the stamp, so the next save counts on from the one just written.
    if (access) {
        transaction.setCheck([access, dir](QString* why) {
            *why = saveConflict(dir, access->loaded);
            access->conflict = !why->isEmpty();
            return !access->conflict;
        });
        transaction.setAfter([access, dir] { access->loaded = currentSaveStamp(dir); });
    }
    return transaction.commit(error);
}

void addTable(StoreTransaction& transaction, const Competition& competition, TableId id)
{
    const TableBase& table = competition.table(id);
    // The writer holds the table by reference, so the table must outlive the commit; saveAsOne
    // commits before it returns.
    transaction.add(
        table.schema().fileName,
        [&table](const QString& path, QString* error) { return writeTableDatabase(table, path, error); }, true);
}

void addSettings(StoreTransaction& transaction, const Competition& competition)
{
    // The settings are turned into bytes now and captured by value, so later edits before the
    // commit do not reach this save.
    const QByteArray bytes = settingsFileBytes(competition.settings);
    transaction.add(
        kSettingsFileName,
        [bytes](const QString& path, QString* error) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
                *error = QStringLiteral("The file %1 cannot be saved: %2").arg(kSettingsFileName, file.errorString());
                return false;
            }
            // Closing may still flush buffered data and fail, so the error is checked again after
            // close.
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
    // A save the competition does not allow counts as success, leaving the change flags as they
    // are.
    if (!mayBeSaved(competition))
        return true;
    if (!QFileInfo(competition.dir).isDir()) {
        *error = QStringLiteral("The competition directory %1 no longer exists; the competition was not saved.")
                     .arg(QDir::toNativeSeparators(competition.dir));
        return false;
    }
    StoreTransaction transaction(competition.dir);
    QStringList files;
    for (TableId id : tables) {
        addTable(transaction, competition, id);
        // The record lists each file written, in the order of `tables`.
        files << competition.table(id).schema().fileName;
    }
    addSettings(transaction, competition);
    // The settings file is appended to the list and always written with the tables, even when
    // `tables` is empty.
    if (!commitSave(competition, transaction, files << kSettingsFileName, error))
        return false;
    // Change flags are cleared only after a successful commit, so after a failure saveChanges
    // picks up the same tables again.
    for (TableId id : tables)
        competition.markSaved(id);
    competition.markSettingsSaved();
    return true;
}

// The daily backup runs before every dialog-driven save; on failure the reason from the error
// variant becomes one error message.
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

// Drops the last character, then chops back to the previous '/': "/apps/prog/" becomes
// "/apps/prog", then "/apps/". A path with no '/' before its end gives an empty string.
QString NajdiDruheLomitko(const QString& path)
{
    QString result = path;
    if (!result.isEmpty())
        result.chop(1);
    while (!result.isEmpty() && !result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

// Strips every trailing '/' except a lone "/" (size stays above 1), then adds exactly one: "a//"
// gives "a/", "/" stays "/" and "" gives "/".
QString withTrailingSlash(const QString& dir)
{
    QString result = dir;
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result.endsWith(QLatin1Char('/')) ? result : result + QLatin1Char('/');
}

// Only tables that may be absent are skipped when missing; a dangling symlink still goes to
// readTableFile and reports its error.
bool readOptionalTableFile(const QString& path, TableBase& table, QString* error)
{
    if (Competition::mayBeAbsent(table.id()) && !QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return true;
    return readTableFile(path, table, error);
}

QStringList missingTableFiles(const QString& dir)
{
    // A default Competition built once, used only for the schema file names of each table.
    static const Competition layouts;
    QStringList missing;
    for (TableId id : Competition::storedTableIds()) {
        const QString name = layouts.table(id).schema().fileName;
        // Only existence is checked here; whether a file can be read is left to readStore.
        if (!Competition::mayBeAbsent(id) && !QFileInfo::exists(QDir(dir).filePath(name)))
            missing << name;
    }
    return missing;
}

namespace {

// What the opening read from the directory under the save lock; the
// messages and questions come after the lock is given back.
struct ReadStore {
    QStringList missing;
    QString damaged; // the first table file that cannot be read
    std::vector<std::unique_ptr<TableBase>> tables;
    SettingsReadResult settingsRead;
    Settings settings;
    SaveStamp stamp;
};

// The settings are read even when table files are missing, so the caller can still report them.
// The save stamp is taken only after every table has been read.
void readStore(const Competition& competition, const QString& dir, ReadStore& read, bool withSettings)
{
    if (withSettings)
        read.settingsRead = readSettingsFile(dir, read.settings);
    read.missing = missingTableFiles(dir);
    if (!read.missing.isEmpty())
        return;
    // Read everything first: a damaged file must not leave a mix of two competitions.
    for (TableId id : Competition::storedTableIds()) {
        // Each table is read into an empty copy, so the competition's own rows stay untouched
        // until takeTables. A damaged file stops the loop with the reason in read.damaged and
        // read.tables only partly filled.
        auto table = TableStorage::emptyCopy(competition.table(id));
        if (!readOptionalTableFile(tablePath(dir, competition, id), *table, &read.damaged))
            return;
        read.tables.push_back(std::move(table));
    }
    read.stamp = currentSaveStamp(dir);
}

// Under the save lock: finishes a save that was cut short, removes what
// killed writers left (writers only) and reads. False after the message.
bool readUnderSaveLock(const Competition& competition, const QString& dir, bool writer, ReadStore& read,
                       bool withSettings, UserDialogs& dialogs)
{
    DirectoryLock saveLock;
    QString error;
    // A writer holds the lock exclusively; readers share it and may read together.
    const auto mode = writer ? DirectoryLock::Mode::Exclusive : DirectoryLock::Mode::Shared;
    const LockStatus status = saveLock.take(QDir(dir).filePath(kSaveLockName), mode, kSaveLockWaitMs, &error);
    // A directory nobody can write needs no lock: nothing changes there.
    if (status == LockStatus::ReadOnly) {
        // With no lock possible on a read-only medium, reading goes ahead unless an interrupted
        // save would need writing to finish.
        if (hasUnfinishedSave(dir)) {
            dialogs.error(QStringLiteral("A save that was cut short in %1 cannot be finished on a read-only medium; "
                                         "the competition was not opened.")
                              .arg(QDir::toNativeSeparators(dir)));
            return false;
        }
    } else if (status != LockStatus::Taken) {
        dialogs.error(error);
        return false;
    }
    if (hasUnfinishedSave(dir)) {
        // A save running holds the lock exclusively: this journal is a dead writer's.
        if (!writer && saveLock.change(DirectoryLock::Mode::Exclusive, kSaveLockWaitMs, &error) != LockStatus::Taken) {
            dialogs.error(error);
            return false;
        }
        if (!finishInterruptedSave(dir, &error)) {
            dialogs.error(error);
            return false;
        }
        if (!writer)
            saveLock.change(DirectoryLock::Mode::Shared, kSaveLockWaitMs, &error);
    }
    // Leftover temporaries are removed by writers only; a reader never changes the directory
    // unless it must finish a save.
    if (writer)
        removeLeftoverTemporaries(dir);
    readStore(competition, dir, read, withSettings);
    return true;
}

// Shows what reading the tables found; true when they can be taken.
bool tablesReadable(Competition& competition, const ReadStore& read, UserDialogs& dialogs)
{
    // Each missing file gets its own message; read.damaged already holds the reader's error text
    // and is shown as it is.
    for (const QString& name : read.missing)
        dialogs.error(QStringLiteral("The file %1 is missing!").arg(name));
    if (!read.damaged.isEmpty())
        dialogs.error(read.damaged);
    if (!read.missing.isEmpty() || !read.damaged.isEmpty()) {
        // Setting cdsChybi blocks every later table save through mayBeSaved.
        competition.cdsChybi = true;
        return false;
    }
    return true;
}

// Relies on read.tables holding one table per stored id in storedTableIds order. That is true only
// after tablesReadable returned true, because the read loop then ran to its end.
void takeTables(Competition& competition, ReadStore& read)
{
    std::size_t i = 0;
    for (TableId id : Competition::storedTableIds()) {
        TableStorage::takeRows(competition.table(id), *read.tables[i++]);
        competition.markSaved(id);
    }
    competition.cdsChybi = false;
    competition.tablesOpen = true;
    // Called only after every table holds its new rows.
    competition.PocetZav();
}

// Read and Missing keep the settings read.settings holds. A malformed file is offered the defaults
// only when no table file is missing; declining gives NotFound. Accepting marks the damaged file
// to be set aside when the settings are taken.
SettingsForOpening settingsForOpening(const QString& dir, const ReadStore& read, UserDialogs& dialogs)
{
    SettingsForOpening result;
    result.settings = read.settings;
    switch (read.settingsRead.status) {
    case SettingsReadStatus::Read:
    case SettingsReadStatus::Missing: break;
    case SettingsReadStatus::OlderVersion:
        dialogs.warning(read.settingsRead.message);
        result.outcome = OpenOutcome::OlderVersion;
        break;
    case SettingsReadStatus::Unreadable:
        dialogs.error(read.settingsRead.message);
        result.outcome = OpenOutcome::NotFound;
        break;
    case SettingsReadStatus::Malformed:
        dialogs.error(read.settingsRead.message);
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

// The writer lock of `dir` for this process, or a read-only opening, or a
// refusal (after its message): nullopt.
std::optional<std::shared_ptr<StoreAccess>> takeAccess(const QString& dir, const OpenRequest& request,
                                                       UserDialogs& dialogs)
{
    // A reader returns at once without any lock; openCompetition marks it read-only.
    auto access = std::make_shared<StoreAccess>();
    access->dir = dir;
    if (request.access == StoreAccessMode::Reader)
        return access;
    // A writer lock this process already holds on the directory is shared rather than taken a
    // second time.
    if (auto held = writerLockHeldHere(dir)) {
        access->writerLock = held;
        return access;
    }
    auto lock = std::make_shared<DirectoryLock>();
    const QString lockPath = QDir(dir).filePath(kWriterLockName);
    QString error;
    switch (lock->take(lockPath, DirectoryLock::Mode::Exclusive, request.waitMs, &error)) {
    case LockStatus::Taken: {
        // A previous holder from another host gets a warning; then this process records itself as
        // holder and remembers the lock for later openings of the same directory.
        if (const auto previous = lock->readHolder(); previous && previous->host != thisHostName())
            dialogs.warning(foreignHolderWarning(*previous));
        lock->writeHolder(thisProcess());
        rememberWriterLock(dir, lock);
        access->writerLock = lock;
        return access;
    }
    case LockStatus::Held: {
        const auto holder = recordedHolder(lockPath);
        const QString refusal = writerRefusal(dir, holder);
        // When read-only may be offered, the question already shows the refusal, so a declined
        // offer returns nullopt with no further message.
        if (request.offerReadOnly && dialogs.question(openReadOnlyQuestion(refusal))) {
            access->readOnly = true;
            access->readOnlyReason = QStringLiteral("read-only, %1 writes")
                                         .arg(holder ? holder->program : QStringLiteral("another program"));
            return access;
        }
        if (!request.offerReadOnly)
            dialogs.error(refusal);
        return std::nullopt;
    }
    case LockStatus::ReadOnly:
        // A read-only medium opens read-only only when the request allows it; otherwise the
        // command is refused with one message.
        if (request.offerReadOnly) {
            dialogs.information(error + QStringLiteral(" It is opened read-only."));
            access->readOnly = true;
            access->readOnlyReason = QStringLiteral("read-only medium");
            return access;
        }
        dialogs.error(error + QStringLiteral(" Nothing can be saved there; the command was not run."));
        return std::nullopt;
    case LockStatus::Broken: dialogs.error(error); return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

// Takes the save lock only for a directory that is a complete competition or has an interrupted
// save. Otherwise it only collects the missing names for the messages. Settings are not read here,
// and on failure the competition's rows stay as they were.
bool loadTables(Competition& competition, const QString& dir, UserDialogs& dialogs)
{
    ReadStore read;
    if (QFileInfo(dir).isDir() && (missingTableFiles(dir).isEmpty() || hasUnfinishedSave(dir))) {
        if (!readUnderSaveLock(competition, dir, false, read, false, dialogs)) {
            competition.cdsChybi = true;
            return false;
        }
    } else {
        read.missing = missingTableFiles(dir);
    }
    if (!tablesReadable(competition, read, dialogs))
        return false;
    takeTables(competition, read);
    return true;
}

bool saveCompetition(Competition& competition, UserDialogs& dialogs)
{
    const auto ids = Competition::storedTableIds();
    return saveAsOne(competition, std::vector<TableId>(ids.begin(), ids.end()), dialogs);
}

// With no changed table and unsaved settings, only the settings are written; with nothing changed,
// no backup runs and true is returned.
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

// No daily backup and no dialog: the reason goes to *error.
bool saveTableQuietly(Competition& competition, TableId id, QString* error)
{
    return saveAsOne(competition, {id}, error);
}

// Unlike the table saves, checks neither tablesOpen nor cdsChybi. A missing directory counts as
// success, and the save still passes the conflict check in commitSave.
bool saveSettings(Competition& competition, UserDialogs& dialogs)
{
    if (competition.inBulkEdit() || competition.dir.isEmpty() || !QFileInfo(competition.dir).isDir()
        || competition.readOnly())
        return true;
    StoreTransaction transaction(competition.dir);
    addSettings(transaction, competition);
    QString error;
    if (!commitSave(competition, transaction, {kSettingsFileName}, &error)) {
        dialogs.error(error);
        return false;
    }
    competition.markSettingsSaved();
    return true;
}

// Every stored table is emptied first; then each route's crew table gets 99 rows, with PorSt set
// to 1 through 99.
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

// Reads the settings alone, without any lock, and passes the outcome through the same checks as
// openCompetition.
SettingsForOpening readSettingsForOpening(const QString& dir, UserDialogs& dialogs)
{
    ReadStore read;
    read.settingsRead = readSettingsFile(dir, read.settings);
    return settingsForOpening(dir, read, dialogs);
}

// A read-only opening never sets the damaged file aside. Otherwise any older ".damaged" file is
// removed, so the rename can take its name, and the defaults are saved in its place.
void takeOpenedSettings(Competition& competition, const QString& dir, const SettingsForOpening& read,
                        UserDialogs& dialogs)
{
    competition.settings = read.settings;
    competition.dir = dir;
    if (!read.setAsideDamaged || competition.readOnly()) {
        competition.markSettingsSaved();
        return;
    }
    const QString damaged = QDir(dir).filePath(kSettingsFileName);
    QFile::remove(damaged + QStringLiteral(".damaged"));
    QFile::rename(damaged, damaged + QStringLiteral(".damaged"));
    // The stamp is re-read after the rename, just before saveSettings commits against it.
    if (StoreAccess* access = accessOf(competition))
        access->loaded = currentSaveStamp(dir);
    saveSettings(competition, dialogs);
}

// The directory is normalised to one trailing '/', so the lock files, the stored dir and accessOf
// all use the same string.
OpenOutcome openCompetition(Competition& competition, const QString& dir, UserDialogs& dialogs,
                            const OpenRequest& request)
{
    const QString target = withTrailingSlash(dir);
    auto notFound = [&] {
        if (!request.startUp)
            dialogs.error(QStringLiteral("No competition found or there is old version of program!"));
        return OpenOutcome::NotFound;
    };
    ReadStore read;
    std::shared_ptr<StoreAccess> access;
    // Only a competition gets lock files: not a home directory that merely was the last one.
    if (QFileInfo(target).isDir() && (missingTableFiles(target).isEmpty() || hasUnfinishedSave(target))) {
        auto taken = takeAccess(target, request, dialogs);
        if (!taken)
            return OpenOutcome::Refused;
        access = *taken;
        if (request.access == StoreAccessMode::Reader) {
            access->readOnly = true;
            access->readOnlyReason = QStringLiteral("read-only");
        }
        // A reader, or a writer that fell back to read-only, reads under a shared lock and removes
        // no temporaries.
        const bool writer = !access->readOnly && request.access == StoreAccessMode::Writer;
        if (!readUnderSaveLock(competition, target, writer, read, true, dialogs))
            return OpenOutcome::Refused;
    } else {
        read.settingsRead = readSettingsFile(target, read.settings);
        read.missing = missingTableFiles(target);
    }
    // The settings are judged before the tables, so an older version returns before any table
    // message is shown.
    const SettingsForOpening settings = settingsForOpening(target, read, dialogs);
    if (settings.outcome == OpenOutcome::OlderVersion)
        return OpenOutcome::OlderVersion;
    if (settings.outcome == OpenOutcome::NotFound || !tablesReadable(competition, read, dialogs))
        return notFound();
    takeTables(competition, read);
    // The access is set on the competition before takeOpenedSettings, whose accessOf and
    // saveSettings need it.
    access->loaded = read.stamp;
    competition.access = access;
    takeOpenedSettings(competition, target, settings, dialogs);
    return OpenOutcome::Opened;
}

// Closes even when the save fails. Resetting the access drops this competition's reference to its
// writer lock.
void saveAndCloseCompetition(Competition& competition, UserDialogs& dialogs)
{
    if (!competition.tablesOpen)
        return;
    saveCompetition(competition, dialogs);
    competition.tablesOpen = false;
    competition.access.reset();
}

bool saveConflictPending(const Competition& competition)
{
    return competition.access && competition.access->conflict;
}

// The rules are checked in order and only the first one broken is named: "-a.b" gets the '.'
// message, not the '-' one.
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
    // Checks the name as typed, after the control-character rule, for blanks at either end.
    if (name.trimmed() != name)
        return QStringLiteral("The directory name must not begin or end with a blank!");
    return {};
}

bool createCompetition(Competition& competition, const QString& parentDir, UserDialogs& dialogs)
{
    const std::optional<QString> answer = dialogs.textInput(
        QStringLiteral("Create new directory"), QStringLiteral("Insert new directory name (without dots!): "));
    const QString name = answer.value_or(QString());
    // A cancelled dialog or an all-blank answer both become the empty name, giving "No new
    // directory created!".
    const QString refusal = competitionNameRefusal(name.trimmed().isEmpty() ? QString() : name);
    if (!refusal.isEmpty()) {
        dialogs.error(refusal);
        return false;
    }
    const QDir parent(parentDir);
    // isSymLink catches a dangling link that exists() does not see.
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
    // One subdirectory per route, then the two fixed ones. Creation stops at the first failure and
    // leaves those already made.
    for (const QString& sub : subdirectories) {
        if (!created.mkdir(sub)) {
            dialogs.error(QStringLiteral("The %1/%2 cannot be created !!!").arg(name, sub));
            return false;
        }
    }
    dialogs.information(QStringLiteral("All necessary directories have been created."));

    const QString target = withTrailingSlash(created.absolutePath());
    // Default request: a writer with no wait and no read-only offer, so a held lock ends the
    // creation with one message.
    auto access = takeAccess(target, {}, dialogs);
    if (!access)
        return false;
    (*access)->loaded = currentSaveStamp(target);
    competition.access = *access;
    resetToTemplate(competition);
    competition.dir = target;
    competition.settings = Settings{};
    competition.cdsChybi = false;
    competition.tablesOpen = true;
    // No crews and no course yet: the headings go into the route tables only.
    copyHeadingsToRouteCrews(competition);
    const bool saved = saveCompetition(competition, dialogs);
    // Runs after the save whether or not it succeeded.
    competition.PocetZav();
    return saved;
}

} // namespace rd
