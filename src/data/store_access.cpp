/*
 * Tracks the writer locks this process holds, one per directory, and tells whether another program
 * saved a competition since it was loaded here. A stamp joins the save counter from 7Saves.txt
 * with the lstat identity of each stored table file and of 7GR.dat. saveConflict takes a fresh
 * stamp, compares it with the one kept at load, and words the refusal. saveRecordBytes writes the
 * record that readSaveRecord parses back. Locks are kept as weak pointers, so this map never keeps
 * a lock alive.
 */
#include "data/store_access.h"

#include "common/atomic_file.h"
#include "data/competition.h"
#include "data/settings_line.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace rd {

namespace {

std::map<QString, std::weak_ptr<DirectoryLock>>& heldWriterLocks()
{
    static std::map<QString, std::weak_ptr<DirectoryLock>> locks;
    return locks;
}

// canonicalFilePath is empty for a path that does not exist, and the cleaned absolute path is used
// then; an existing directory reached as "/a/b/../c" or as "/a/c" gets one key.
QString key(const QString& dir)
{
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(dir).absoluteFilePath()) : canonical;
}

QStringList storedFileNames()
{
    // Built once from a default Competition, which serves only for the file names in its table
    // schemas.
    static const QStringList names = [] {
        const Competition layouts;
        QStringList all;
        for (TableId id : Competition::storedTableIds())
            all << layouts.table(id).schema().fileName;
        all << kSettingsFileName;
        return all;
    }();
    return names;
}

// Any change of device, inode, size or nanosecond mtime changes the text. A path that lstat cannot
// reach gives "missing", so a file appearing or vanishing counts as a change.
QByteArray identityOf(const QString& path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QByteArrayLiteral("missing");
    return QByteArray::number(quint64(info.st_dev)) + ':' + QByteArray::number(quint64(info.st_ino)) + ':'
           + QByteArray::number(qint64(info.st_size)) + ':' + QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.'
           + QByteArray::number(qint64(info.st_mtim.tv_nsec));
}

struct SaveRecord {
    qint64 count = 0;
    QString files;
    std::optional<LockHolder> by;
};

// An absent, unreadable or over-64 KiB record leaves count 0. A count that does not convert also
// reads as 0, and unknown lines are ignored.
SaveRecord readSaveRecord(const QString& dir)
{
    SaveRecord record;
    QByteArray bytes;
    QString error;
    if (!readRegularFile(QDir(dir).filePath(kSaveRecordName), &bytes, &error, 64 * 1024))
        return record;
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.startsWith("count="))
            record.count = line.mid(6).toLongLong();
        else if (line.startsWith("files="))
            record.files = QString::fromUtf8(line.mid(6));
    }
    record.by = LockHolder::fromBytes(bytes);
    return record;
}

} // namespace

std::shared_ptr<DirectoryLock> writerLockHeldHere(const QString& dir)
{
    const auto found = heldWriterLocks().find(key(dir));
    // lock() is null once every holder has let go, which counts the same as no entry.
    return found == heldWriterLocks().end() ? nullptr : found->second.lock();
}

void rememberWriterLock(const QString& dir, const std::shared_ptr<DirectoryLock>& lock)
{
    heldWriterLocks()[key(dir)] = lock;
}

SaveStamp currentSaveStamp(const QString& dir)
{
    SaveStamp stamp;
    stamp.count = readSaveRecord(dir).count;
    for (const QString& name : storedFileNames())
        stamp.files[name] = identityOf(QDir(dir).filePath(name));
    return stamp;
}

QString saveConflict(const QString& dir, const SaveStamp& loaded)
{
    const SaveStamp now = currentSaveStamp(dir);
    QStringList changed;
    for (const auto& [name, identity] : now.files) {
        const auto before = loaded.files.find(name);
        // A name missing from the loaded stamp counts as changed.
        if (before == loaded.files.end() || before->second != identity)
            changed << name;
    }
    if (now.count == loaded.count && changed.isEmpty())
        return {};
    const SaveRecord record = readSaveRecord(dir);
    QString who;
    // The last saver is named only when the counter moved.
    if (now.count != loaded.count && record.by)
        who = QStringLiteral(" The last save was made by %1 (user %2, host %3, at %4).")
                  .arg(record.by->program, record.by->user, record.by->host,
                       record.by->since.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    return QStringLiteral("The competition in %1 was saved by another program since it was loaded here (%2 changed)."
                          "%3 Nothing was saved, so as not to overwrite that work: open the competition again and "
                          "repeat the change.")
        .arg(QDir::toNativeSeparators(dir),
             changed.isEmpty() ? QStringLiteral("its save counter") : changed.join(QStringLiteral(", ")), who);
}

QByteArray saveRecordBytes(qint64 count, const QStringList& files)
{
    // The layout is "count=N", then the process lines, then "files=a,b". readSaveRecord finds the
    // count and files by their prefixes.
    return "count=" + QByteArray::number(count) + '\n' + thisProcess().toBytes()
           + "files=" + files.join(QLatin1Char(',')).toUtf8() + '\n';
}

} // namespace rd
