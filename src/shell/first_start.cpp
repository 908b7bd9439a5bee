/*
 * On an installed program's first start, creates the user's data folder holding a copy of the
 * shipped example. The copy is built in a temporary folder beside the target and is renamed into
 * place only once it is complete. A failure therefore leaves no data folder, and the next start
 * tries again. Every failure comes back as a message built by exampleNotCopied.
 */
#include "shell/first_start.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace rd {

namespace {

// Copies the files and folders under `from` into the new folder `to`; the
// copies are the user's own, so they are made writable.
bool copyTree(const QString& from, const QString& to, QString* error)
{
    // The target is made first, so an empty source still leaves an Example folder.
    if (!QDir().mkpath(to)) {
        *error = QStringLiteral("cannot make %1").arg(to);
        return false;
    }
    const QDir source(from);
    // Walks every level below `from`, including hidden entries, and skips symbolic links.
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        // For example, from/a/b.txt is copied to to/a/b.txt.
        const QString target = QDir(to).filePath(source.relativeFilePath(entry.filePath()));
        if (entry.isDir()) {
            if (!QDir().mkpath(target)) {
                *error = QStringLiteral("cannot make %1").arg(target);
                return false;
            }
            continue;
        }
        // QFile::copy does not overwrite, so a name that already exists in the target fails the
        // whole copy.
        if (!QFile::copy(entry.filePath(), target)) {
            *error = QStringLiteral("cannot copy %1").arg(entry.filePath());
            return false;
        }
        // Shipped files may be read-only, so the owner gets read and write access on each copy.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

} // namespace

QString prepareUserDataFolder(const ProgramPaths& paths)
{
    // A program run from its own folder keeps its data beside it, so there is nothing to prepare.
    if (!paths.installed())
        return {};
    const QString dataDir = QDir::cleanPath(paths.dataDir());
    const QFileInfo existing(dataDir);
    // Any existing entry stops the copy, even a dangling link. Only an existing folder counts as
    // success; anything else is reported.
    if (existing.exists() || existing.isSymLink())
        return existing.isDir() ? QString() : exampleNotCopied(dataDir, QStringLiteral("it is not a folder"));

    const QString parent = existing.absolutePath();
    if (!QDir().mkpath(parent))
        return exampleNotCopied(dataDir, QStringLiteral("cannot make %1").arg(parent));
    // Made beside the data folder and renamed into place, so a copy cut
    // short never passes for the data folder.
    QTemporaryDir staging(QDir(parent).filePath(QStringLiteral(".rallydesk-XXXXXX")));
    if (!staging.isValid())
        return exampleNotCopied(dataDir, staging.errorString());
    // QTemporaryDir makes its folder for the owner alone. The permissions are widened here before
    // the folder becomes the data folder.
    QFile::setPermissions(staging.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const QString example = paths.exampleSource();
    QString error;
    // Without a shipped example folder, the data folder is still created, empty.
    if (QFileInfo(example).isDir() && !copyTree(example, staging.filePath(QStringLiteral("Example")), &error))
        return exampleNotCopied(dataDir, error);
    // After the rename the staging path no longer exists, so QTemporaryDir has nothing to remove.
    // If the rename fails, the staging folder is removed when it goes out of scope.
    if (!QDir().rename(staging.path(), dataDir))
        return exampleNotCopied(dataDir, QStringLiteral("cannot rename %1").arg(staging.path()));
    return {};
}

} // namespace rd
