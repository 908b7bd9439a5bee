/*
 * Makes, lists and restores backups of a competition folder. makeBackup reads every backed-up file
 * into memory and hashes it. When the newest backup holds identical bytes, it returns that
 * backup's stamp. Otherwise it writes the copies, then contents.txt, into a ".partial-" folder,
 * flushes the file system and renames the folder to a stamp that sorts after the earlier ones.
 * listBackups checks each backup's list and sizes. restoreBackup checks hashes, loads every table
 * and the settings into memory, saves and backs up the present state, and only then swaps the rows
 * in.
 */
#include "data/backups.h"

#include "common/atomic_file.h"
#include "data/competition_store.h"
#include "data/history_log.h"
#include "data/settings_line.h"
#include "data/table_file.h"
#include "data/table_storage.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace rd {

namespace {

const QString kContentsName = QStringLiteral("contents.txt");
// A folder with this prefix is not yet a backup: isStamp never matches it, and removeUnfinished
// deletes it once it is a minute old.
const QString kPartialPrefix = QStringLiteral(".partial-");
// The first line of every contents list; readContents calls a list damaged when its first line
// differs.
const QByteArray kContentsHeader = "RallyDesk backup";
// The largest file read, at 256 MiB, whether copying from the competition or checking a copy.
constexpr qint64 kLargestFile = 256 * 1024 * 1024;

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

bool isStamp(const QString& name)
{
    // Matches the stamps makeBackup gives, yyyy-MM-ddTHH-mm-ss with an optional two-digit suffix
    // such as -02 for further backups within the same second.
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d-\\d\\d-\\d\\d(-\\d\\d)?$"));
    return pattern.match(name).hasMatch();
}

// What is at `path`, without following a link: -1 nothing, else st_mode.
int modeOf(const QString& path)
{
    struct stat info;
    if (::lstat(encoded(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode);
}

// Finds a damaged copy, not a forged one: the fastest of Qt's sound hashes.
QByteArray digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// One line of a contents list: the file's name, its byte count and its SHA-1 in hex.
struct FileCopy {
    QString name;
    qint64 size = 0;
    QByteArray sha;
};
struct Contents {
    QString reason;
    std::vector<FileCopy> files;
};

QByteArray contentsBytes(const Contents& contents)
{
    QByteArray out = kContentsHeader + '\n';
    QString reason = contents.reason;
    // Newlines and tabs become spaces so that the reason stays a single tab-free field on a single
    // line, as readContents expects.
    reason.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
    out += "reason\t" + reason.toUtf8() + '\n';
    for (const FileCopy& file : contents.files)
        out += "file\t" + file.name.toUtf8() + '\t' + QByteArray::number(file.size) + '\t' + file.sha + '\n';
    return out;
}

// The list of a backup folder; empty fault when it is whole and names the
// files a backup holds.
QString readContents(const QString& folder, Contents* contents)
{
    QByteArray bytes;
    QString error;
    // The list is capped at 64 KiB; an unreadable or oversized list counts as missing.
    if (!readRegularFile(QDir(folder).filePath(kContentsName), &bytes, &error, 64 * 1024))
        return QStringLiteral("its list of contents is missing");
    const QList<QByteArray> lines = bytes.split('\n');
    // A list must end with a newline, so one cut off mid-write is damaged. The empty piece after
    // the final newline is passed over below.
    if (lines.value(0) != kContentsHeader || !bytes.endsWith('\n'))
        return QStringLiteral("its list of contents is damaged");
    std::set<QString> names;
    for (const QByteArray& line : lines.mid(1)) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.value(0) == "reason" && parts.size() == 2) {
            contents->reason = QString::fromUtf8(parts[1]);
        } else if (parts.value(0) == "file" && parts.size() == 4) {
            bool ok = false;
            FileCopy file{QString::fromUtf8(parts[1]), parts[2].toLongLong(&ok), parts[3]};
            // Each file line needs a numeric size and a name that a backup holds, and no name may
            // appear twice.
            if (!ok || !backedUpFileNames().contains(file.name) || !names.insert(file.name).second)
                return QStringLiteral("its list of contents is damaged");
            contents->files.push_back(file);
        } else if (!line.isEmpty()) {
            return QStringLiteral("its list of contents is damaged");
        }
    }
    // The reason line may be absent, but every file that is not optional must be listed.
    for (const QString& name : backedUpFileNames())
        if (!mayBeAbsent(name) && !names.count(name))
            return QStringLiteral("the file %1 is missing").arg(name);
    return {};
}

// Empty when every file of the list is there with its size (and, `full`,
// its bytes); else the fault, naming the file.
QString checkFiles(const QString& folder, const Contents& contents, bool full)
{
    for (const FileCopy& file : contents.files) {
        const QString path = QDir(folder).filePath(file.name);
        // lstat is used, so a link in place of a copy fails the regular-file check.
        const int mode = modeOf(path);
        if (mode < 0)
            return QStringLiteral("the file %1 is missing").arg(file.name);
        if (!S_ISREG(mode))
            return QStringLiteral("the file %1 is not a regular file").arg(file.name);
        // The size check is cheap and runs always; reading and hashing run only for a full check,
        // as a restore asks.
        if (QFileInfo(path).size() != file.size)
            return QStringLiteral("the file %1 has the wrong size").arg(file.name);
        if (!full)
            continue;
        QByteArray bytes;
        QString error;
        if (!readRegularFile(path, &bytes, &error, kLargestFile))
            return QStringLiteral("the file %1 cannot be read").arg(file.name);
        if (digest(bytes) != file.sha)
            return QStringLiteral("the file %1 is damaged").arg(file.name);
    }
    return {};
}

// The "backup" folder of `dir`; empty with a refusal when it is a link or
// no folder. Made when missing and `create`.
QString backupRoot(const QString& dir, bool create, QString* error)
{
    const QString root = QDir(dir).filePath(kBackupFolderName);
    const int mode = modeOf(root);
    if (mode < 0) {
        if (!create)
            return root;
        // EEXIST is accepted because the folder may have appeared since the lstat; the recursive
        // call then checks what is really there.
        if (::mkdir(encoded(root).constData(), 0777) != 0 && errno != EEXIST) {
            *error = QStringLiteral("The backup folder %1 cannot be made: %2.").arg(shown(root), systemError(errno));
            return {};
        }
        // With create false, a folder that is still missing is returned as a path; listBackups
        // reads that as no backups.
        return backupRoot(dir, false, error);
    }
    if (S_ISLNK(mode)) {
        *error =
            QStringLiteral("The backup folder %1 is a symbolic link; nothing is written through it.").arg(shown(root));
        return {};
    }
    if (!S_ISDIR(mode)) {
        *error = QStringLiteral("The backup folder %1 is not a folder.").arg(shown(root));
        return {};
    }
    return root;
}

// Removes a folder of plain files; one holding a folder is left alone. Links
// are removed, never followed.
void removeFolder(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = dir.filePath(name);
        const int mode = modeOf(path);
        if (mode >= 0 && S_ISDIR(mode))
            return;
        ::unlink(encoded(path).constData());
    }
    ::rmdir(encoded(folder).constData());
}

// Stamp-named entries of the backup folder, oldest first.
QStringList stampsIn(const QString& root)
{
    QStringList stamps;
    for (const QString& name : QDir(root).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (isStamp(name))
            stamps << name;
    // The stamps are zero-padded, so string order is time order. A suffixed stamp sorts after the
    // bare one of the same second because it is longer with the same prefix.
    std::sort(stamps.begin(), stamps.end());
    return stamps;
}

bool writeNewFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // O_EXCL with O_NOFOLLOW fails when any entry, a link included, already has this name, so
    // nothing existing is overwritten or followed.
    const int fd = ::open(encoded(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        *error = QStringLiteral("%1 cannot be saved: %2.").arg(shown(path), systemError(errno));
        return false;
    }
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    int code = 0;
    // Short writes continue from where they stopped and EINTR retries; a write of zero bytes is
    // reported as ENOSPC so that the loop cannot spin.
    while (left > 0 && code == 0) {
        const ssize_t written = ::write(fd, data, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            code = written < 0 ? errno : ENOSPC;
            break;
        }
        data += written;
        left -= written;
    }
    // Written out now, flushed with the others at the end.
    if (code == 0)
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    // A failed close is reported only when no earlier error is being reported.
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code != 0) {
        *error = QStringLiteral("%1 cannot be saved: %2.").arg(shown(path), systemError(code));
        return false;
    }
    return true;
}

bool syncFileSystemOf(const QString& folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // syncfs flushes the whole file system that holds the folder, which includes every file
    // written into it.
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}

// Renames a finished folder to its stamp; an entry of that name is never replaced.
bool renameNoReplace(const QString& from, const QString& to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, encoded(from).constData(), AT_FDCWD, encoded(to).constData(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL or ENOSYS means the kernel or file system does not support the flag; the code then
    // checks for the target itself before a plain rename.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    if (modeOf(to) >= 0)
        return false;
    return std::rename(encoded(from).constData(), encoded(to).constData()) == 0;
}

// Folders a killed backup left behind; a minute old, so a backup being
// made by another program is spared.
void removeUnfinished(const QString& root)
{
    // Only folders last changed over 60 seconds ago are removed. NoSymLinks skips a link that
    // carries the prefix.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
    for (const QFileInfo& entry :
         QDir(root).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        if (entry.fileName().startsWith(kPartialPrefix) && entry.lastModified() < before)
            removeFolder(entry.filePath());
}

void keepNewest(const QString& root)
{
    QStringList stamps = stampsIn(root);
    // With kBackupsKept at 30 and 32 stamps, the two oldest are removed. A stamp-named entry that
    // is not a folder is unlinked.
    while (stamps.size() > kBackupsKept) {
        const QString path = QDir(root).filePath(stamps.takeFirst());
        const int mode = modeOf(path);
        if (S_ISDIR(mode))
            removeFolder(path);
        else
            ::unlink(encoded(path).constData());
    }
}

// The stamp of the newest sound backup that holds exactly `files` (whose
// bytes are `bytes`); empty if none.
QString sameAsNewest(const QString& root, const std::vector<FileCopy>& files, const std::vector<QByteArray>& bytes)
{
    const QStringList stamps = stampsIn(root);
    if (stamps.isEmpty())
        return {};
    const QString folder = QDir(root).filePath(stamps.last());
    // Only the newest backup is compared; an older identical one is not looked for.
    if (!S_ISDIR(modeOf(folder)))
        return {};
    Contents contents;
    if (!readContents(folder, &contents).isEmpty() || contents.files.size() != files.size())
        return {};
    // Files are compared by position, which matches because both lists follow backedUpFileNames
    // order, skipping the same absent files.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (contents.files[i].name != files[i].name || contents.files[i].sha != files[i].sha)
            return {};
    // Its copies must still be whole: compared with the bytes they were made of.
    for (std::size_t i = 0; i < files.size(); ++i) {
        QByteArray copy;
        QString error;
        // Each copy is read back in full, so a copy damaged since it was written is not reused.
        if (!readRegularFile(QDir(folder).filePath(files[i].name), &copy, &error, kLargestFile) || copy != bytes[i])
            return {};
    }
    return stamps.last();
}

} // namespace

bool mayBeAbsent(const QString& name)
{
    // Built once from a default Competition's schemas: the settings file plus every table file
    // that Competition::mayBeAbsent allows to be missing.
    static const QStringList names = [] {
        static const Competition layouts;
        QStringList list{kSettingsFileName};
        for (TableId id : Competition::storedTableIds())
            if (Competition::mayBeAbsent(id))
                list << layouts.table(id).schema().fileName;
        return list;
    }();
    return names.contains(name);
}

QStringList backedUpFileNames()
{
    // Table files come in storedTableIds order with the settings file last; the list is built once
    // and reused.
    static const QStringList names = [] {
        static const Competition layouts;
        QStringList list;
        for (TableId id : Competition::storedTableIds())
            list << layouts.table(id).schema().fileName;
        list << kSettingsFileName;
        return list;
    }();
    return names;
}

QString makeBackup(const QString& dir, const QString& reason, QString* error)
{
    // Every refusal returns an empty stamp with the reason prefixed.
    const auto refuse = [&](const QString& why) {
        *error = QStringLiteral("No backup was made: %1").arg(why);
        return QString();
    };
    Contents contents;
    contents.reason = reason;
    std::vector<QByteArray> bytes;
    for (const QString& name : backedUpFileNames()) {
        const QString path = QDir(dir).filePath(name);
        if (mayBeAbsent(name) && modeOf(path) < 0)
            continue; // a competition without one runs on the defaults, or an empty table
        QByteArray data;
        QString why;
        // Any read failure refuses before the backup folder is touched, so nothing has been
        // written yet.
        if (!readRegularFile(path, &data, &why, kLargestFile))
            return refuse(why);
        contents.files.push_back({name, data.size(), digest(data)});
        bytes.push_back(std::move(data));
    }
    QString why;
    const QString root = backupRoot(dir, true, &why);
    if (root.isEmpty())
        return refuse(why);
    // Old partial folders are cleared first so that they do not pile up across killed runs.
    removeUnfinished(root);
    const QString same = sameAsNewest(root, contents.files, bytes);
    if (!same.isEmpty())
        return same;

    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss"));
    // Later than every backup of the same second, so that the names keep their order.
    const QStringList stamps = stampsIn(root);
    const QString newest = stamps.isEmpty() || !stamps.last().startsWith(now) ? QString() : stamps.last();
    QString stamp = now;
    // Example: now is …T07-20-05 and the newest is …T07-20-05-03. The bare stamp and -02 sort at
    // or before the newest, -03 exists, so the loop ends on -04. Suffixes run up to -99.
    for (int n = 2; (modeOf(QDir(root).filePath(stamp)) >= 0 || (!newest.isEmpty() && stamp <= newest)); ++n) {
        if (n > 99)
            return refuse(QStringLiteral("too many backups within one second."));
        stamp = now + QStringLiteral("-%1").arg(n, 2, 10, QLatin1Char('0'));
    }
    const QString partial = QDir(root).filePath(kPartialPrefix + stamp);
    // mkdir fails when the partial folder already exists, so two runs cannot share one.
    if (::mkdir(encoded(partial).constData(), 0777) != 0)
        return refuse(QStringLiteral("%1 cannot be made: %2.").arg(shown(partial), systemError(errno)));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!writeNewFile(QDir(partial).filePath(contents.files[i].name), bytes[i], &why)) {
            removeFolder(partial);
            return refuse(why);
        }
    }
    // The list last: a backup without it is not whole.
    if (!writeNewFile(QDir(partial).filePath(kContentsName), contentsBytes(contents), &why)) {
        removeFolder(partial);
        return refuse(why);
    }
    // One flush for all the files: a flush each would cost more than the copying.
    if (!syncFileSystemOf(partial)) {
        removeFolder(partial);
        return refuse(QStringLiteral("%1 cannot be flushed to disk.").arg(shown(partial)));
    }
    const QString final = QDir(root).filePath(stamp);
    if (!renameNoReplace(partial, final)) {
        // errno is taken before removeFolder, whose calls may change it.
        const int code = errno;
        removeFolder(partial);
        return refuse(QStringLiteral("%1 cannot be made: %2.").arg(shown(final), systemError(code)));
    }
    syncDirectory(root);
    // Pruning runs only after the new backup is in place, so the newest backups are the ones kept.
    keepNewest(root);
    return stamp;
}

bool listBackups(const QString& dir, std::vector<BackupInfo>* backups, QString* error)
{
    backups->clear();
    // With create false, a missing backup folder is not made; the next check reports it as an
    // empty list.
    const QString root = backupRoot(dir, false, error);
    if (root.isEmpty())
        return false;
    if (modeOf(root) < 0)
        return true;
    for (const QString& stamp : stampsIn(root)) {
        const QString folder = QDir(root).filePath(stamp);
        // Every stamp-named entry is listed, faulty ones too, with the fault saying why it cannot
        // be restored.
        BackupInfo info{stamp, {}, {}};
        if (!S_ISDIR(modeOf(folder))) {
            info.fault = QStringLiteral("it is not a folder");
        } else {
            Contents contents;
            info.fault = readContents(folder, &contents);
            info.reason = contents.reason;
            if (info.fault.isEmpty())
                info.fault = checkFiles(folder, contents, false);
        }
        backups->push_back(info);
    }
    return true;
}

bool restoreBackup(Competition& c, const QString& stamp, UserDialogs& dialogs)
{
    if (!c.tablesOpen || c.cdsChybi || c.dir.isEmpty()) {
        dialogs.error(QStringLiteral("No competition is open; nothing was restored."));
        return false;
    }
    QString error;
    const QString root = backupRoot(c.dir, false, &error);
    if (root.isEmpty()) {
        dialogs.error(error + QStringLiteral(" Nothing was restored."));
        return false;
    }
    const QString folder = QDir(root).filePath(stamp);
    // Only a name matching the stamp pattern is accepted, so the stamp cannot name a path with
    // separators or one outside the backup folder.
    if (!isStamp(stamp) || modeOf(folder) < 0) {
        dialogs.error(QStringLiteral("There is no backup %1 in %2; nothing was restored.").arg(stamp, shown(root)));
        return false;
    }
    const auto damaged = [&](const QString& fault) {
        dialogs.error(QStringLiteral("The backup %1 cannot be restored: %2. Nothing was restored.").arg(stamp, fault));
        return false;
    };
    if (!S_ISDIR(modeOf(folder)))
        return damaged(QStringLiteral("it is not a folder"));
    Contents contents;
    QString fault = readContents(folder, &contents);
    if (fault.isEmpty())
        fault = checkFiles(folder, contents, true);
    if (!fault.isEmpty())
        return damaged(fault);

    // Everything read before anything changes.
    std::vector<std::unique_ptr<TableBase>> loaded;
    for (TableId id : Competition::storedTableIds()) {
        // Each table is read into an empty copy of the open one, so the loaded rows match its
        // layout; an absent optional file is accepted by readOptionalTableFile.
        auto table = TableStorage::emptyCopy(c.table(id));
        if (!readOptionalTableFile(QDir(folder).filePath(table->schema().fileName), *table, &error))
            return damaged(error);
        loaded.push_back(std::move(table));
    }
    Settings settings;
    const SettingsReadResult read = readSettingsFile(withTrailingSlash(folder), settings);
    // A missing settings file is allowed; any other outcome refuses before anything changes.
    if (read.status != SettingsReadStatus::Read && read.status != SettingsReadStatus::Missing)
        return damaged(read.message);

    // What is in memory goes to disk, so the backup of the present state holds it.
    if (!saveChanges(c, dialogs))
        return false;
    // The present state is backed up before the swap; when that fails, nothing is restored.
    const QString present = makeBackup(c.dir, QStringLiteral("before restoring %1").arg(stamp), &error);
    if (present.isEmpty()) {
        dialogs.error(error + QStringLiteral(" The backup %1 was not restored.").arg(stamp));
        return false;
    }

    const Settings before = c.settings;
    // loaded holds one table per storedTableIds entry in that order, which matches the index i.
    // The lambda runs again when the save fails, together with restoring the settings.
    const auto swap = [&] {
        std::size_t i = 0;
        for (TableId id : Competition::storedTableIds())
            TableStorage::takeRows(c.table(id), *loaded[i++]);
    };
    swap();
    c.settings = settings;
    if (!saveCompetition(c, dialogs)) {
        swap();
        c.settings = before;
        c.PocetZav();
        return false;
    }
    c.PocetZav();
    QString logError;
    // Route and crew are 0 here because a restore concerns the whole competition.
    if (!appendHistory(c.dir,
                       {{0,
                         0,
                         {},
                         QStringLiteral("restore of backup %1").arg(stamp),
                         QStringLiteral("the state before is backup %1").arg(present)}},
                       &logError))
        dialogs.warning(logError);
    return true;
}

bool backupBeforeDropping(const Competition& c, const QString& what, UserDialogs& dialogs, int route, int crew,
                          const QString& crewName)
{
    // With no open competition there is nothing to back up, and the command goes on.
    if (!c.tablesOpen || c.cdsChybi || c.dir.isEmpty())
        return true;
    QString error;
    const QString stamp = makeBackup(c.dir, what, &error);
    // When the backup fails, the user may still go on; the history line then says there was no
    // backup.
    if (stamp.isEmpty() && !dialogs.question(QStringLiteral("%1\nGo on with %2 without a backup?").arg(error, what)))
        return false;
    QString logError;
    if (!appendHistory(c.dir,
                       {{route, crew, crewName, what,
                         stamp.isEmpty() ? QStringLiteral("no backup") : QStringLiteral("backup %1").arg(stamp)}},
                       &logError))
        dialogs.warning(logError);
    return true;
}

void backupOncePerDay(const Competition& c, UserDialogs& dialogs)
{
    if (!c.tablesOpen || c.cdsChybi || c.dir.isEmpty())
        return;
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Keyed by the date and the folder, so each folder is tried at most once a day while the
    // program runs, even when the attempt fails.
    static std::set<QString> tried;
    // A competition being made has nothing to back up yet; a file that
    // cannot be read is named by the save itself.
    if (tried.count(today + QLatin1Char('\t') + c.dir) || !missingTableFiles(c.dir).isEmpty())
        return;
    for (const QString& name : backedUpFileNames()) {
        const QString path = QDir(c.dir).filePath(name);
        if (modeOf(path) >= 0 && !unreadableReason(path).isEmpty())
            return;
    }
    // The key is recorded only after the checks above pass, so a skipped day is tried again at a
    // later save.
    tried.insert(today + QLatin1Char('\t') + c.dir);
    std::vector<BackupInfo> backups;
    QString error;
    if (listBackups(c.dir, &backups, &error)) {
        // Any sound backup stamped today, checked only by size, is enough.
        for (const BackupInfo& backup : backups)
            if (backup.stamp.startsWith(today) && backup.fault.isEmpty())
                return;
        if (!makeBackup(c.dir, QStringLiteral("first save of the day"), &error).isEmpty())
            return;
    }
    // Reached when listing or making the backup fails; the key is already recorded, so the warning
    // appears once a day.
    dialogs.warning(error);
}

} // namespace rd
