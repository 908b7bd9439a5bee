/*
 * Renames the logger files of one route folder after crews' numbers change. Files are grouped by
 * the number read from their names, and moves are split into renumbered ones and crews that left
 * (to below 1). Files already holding a target number that no moving crew vacates are set aside
 * only after the user agrees; otherwise that crew keeps its files. Set-aside files go into
 * kLeftTheRouteFolder, renumbered files are renamed in two passes through a temporary suffix, and
 * every failure is collected into one warning.
 */
#include "crews/logger_file_moves.h"

#include "common/logger_file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <set>

namespace rd {

namespace {

// The files of every crew number in the folder, by name.
std::map<int, QStringList> filesByNumber(const QDir& dir)
{
    std::map<int, QStringList> files;
    // Hidden and system files are included; a name from which no number of 1 or more is read is
    // ignored.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const int number = crewNumberOfLoggerFile(name);
        if (number >= 1)
            files[number] << name;
    }
    return files;
}

// A name in `dir` that is not taken: "x.igc", then "x (2).igc" ...
QString freeName(const QDir& dir, const QString& name)
{
    if (!QFileInfo::exists(dir.filePath(name)))
        return name;
    // completeBaseName keeps all but the last suffix, so a taken "a.b.igc" tries "a.b (2).igc",
    // then "a.b (3).igc", until one is free.
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int k = 2;; ++k) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(k).arg(suffix);
        if (!QFileInfo::exists(dir.filePath(candidate)))
            return candidate;
    }
}

} // namespace

void moveLoggerFiles(const QString& routeDir, const std::vector<NumberMove>& moves, UserDialogs& dialogs)
{
    const QDir dir(routeDir);
    if (moves.empty() || !dir.exists())
        return;
    std::map<int, QStringList> files = filesByNumber(dir);
    std::map<int, const NumberMove*> renumbered;
    std::set<int> setAside;
    for (const NumberMove& move : moves) {
        // Moves whose old number has no files are skipped; of two moves from one number, the later
        // wins.
        if (move.from < 1 || !files.count(move.from))
            continue;
        if (move.to >= 1)
            renumbered[move.from] = &move;
        else
            setAside.insert(move.from);
    }
    QStringList problems;
    // Files of a new number that nobody takes along belong to no crew now.
    for (auto it = renumbered.begin(); it != renumbered.end();) {
        const int to = it->second->to;
        // No question when the target number has no files or when its own files also move or
        // leave; with 3 and 5 swapped, both are renumbered and nothing is asked.
        if (!files.count(to) || renumbered.count(to) || setAside.count(to)) {
            ++it;
            continue;
        }
        if (dialogs.question(QStringLiteral("The %1 folder holds files of starting number %2 that belong to no crew "
                                            "now:\n%3\nThey are moved into \"%4\" so that %5 can take number %2. "
                                            "Go on?")
                                 .arg(dir.dirName())
                                 .arg(to)
                                 .arg(files[to].join(QLatin1Char('\n')), kLeftTheRouteFolder, it->second->crewName))) {
            setAside.insert(to);
            ++it;
        } else {
            problems << QStringLiteral("%1 keeps number %2: %3")
                            .arg(it->second->crewName)
                            .arg(it->second->from)
                            .arg(files[it->second->from].join(QStringLiteral(", ")));
            // The refused move is dropped, so its files stay under the old number; erase returns
            // the next entry.
            it = renumbered.erase(it);
        }
    }

    if (!setAside.empty()) {
        const QDir left(dir.filePath(kLeftTheRouteFolder));
        // Even if the folder cannot be made, each move is still tried and each failure is named.
        if (!dir.mkpath(kLeftTheRouteFolder))
            problems << QStringLiteral("the folder \"%1\" cannot be made").arg(left.path());
        for (int number : setAside)
            for (const QString& name : files[number])
                if (!QFile::rename(dir.filePath(name), left.filePath(freeName(left, name))))
                    problems << QStringLiteral("%1 cannot be moved into \"%2\"").arg(name, kLeftTheRouteFolder);
    }

    // In two steps, so that crews that swapped numbers do not meet.
    const QString step = QStringLiteral(".renumbering");
    std::vector<std::pair<QString, QString>> pending; // temporary name, final name
    for (const auto& [from, move] : renumbered)
        for (const QString& name : files[from]) {
            // A file whose first rename fails keeps its old name and is left out of pending.
            if (QFile::rename(dir.filePath(name), dir.filePath(name + step)))
                pending.emplace_back(name + step, loggerFileNameWithNumber(name, move->to));
            else
                problems << QStringLiteral("%1 cannot be renamed").arg(name);
        }
    for (const auto& [temporary, wanted] : pending) {
        // Runs only after every first rename, so a name vacated by another crew is free here; a
        // name still taken gets a " (k)" form and is reported.
        const QString final = freeName(dir, wanted);
        if (!QFile::rename(dir.filePath(temporary), dir.filePath(final)))
            problems << QStringLiteral("%1 cannot be renamed to %2").arg(temporary, wanted);
        else if (final != wanted)
            problems << QStringLiteral("%1 was taken, the file is now %2").arg(wanted, final);
    }
    if (!problems.isEmpty())
        dialogs.warning(QStringLiteral("Not every logger file of the %1 folder follows its crew's number:\n%2")
                            .arg(dir.dirName(), problems.join(QLatin1Char('\n'))));
}

} // namespace rd
