// Backing up and restoring a competition at its largest (as store_bench
// prepare writes it).
//
//   backup_bench DIR RUNS   times RUNS backups of DIR (each into an empty
//                           backup folder), then one restore of the last, and
//                           checks that the restore gave the files back byte
//                           for byte
#include "data/backups.h"
#include "data/competition_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace rd;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: backup_bench DIR RUNS\n");
        return 2;
    }
    const QString dir = withTrailingSlash(QDir(args.at(1)).absolutePath());
    const int runs = std::max(1, args.at(2).toInt());
    StderrDialogs dialogs;
    Competition c;
    if (openCompetition(c, dir, dialogs) != OpenOutcome::Opened)
        return 1;

    std::vector<qint64> times;
    QString stamp;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        QDir(QDir(dir).filePath(kBackupFolderName)).removeRecursively();
        QString error;
        timer.start();
        stamp = makeBackup(dir, QStringLiteral("bench"), &error);
        times.push_back(timer.nsecsElapsed() / 1000);
        if (stamp.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    qint64 bytes = 0;
    for (const QString& name : backedUpFileNames())
        bytes += QFileInfo(QDir(dir).filePath(name)).size();
    std::printf("backup of %.1f MB: median %.1f ms, slowest %.1f ms over %d runs\n", bytes / 1e6,
                times[times.size() / 2] / 1000.0, times.back() / 1000.0, runs);

    // The live files changed by hand, then the backup put back.
    Competition changed;
    openCompetition(changed, dir, dialogs);
    changed.jm.setComputedValue(0, changed.jm.schema().field(QStringLiteral("Jmeno")), QStringLiteral("changed"));
    saveCompetition(changed, dialogs);
    timer.start();
    const bool restored = restoreBackup(changed, stamp, dialogs);
    std::printf("restore: %.1f ms\n", timer.nsecsElapsed() / 1e6);
    bool same = restored;
    const QString folder = QDir(QDir(dir).filePath(kBackupFolderName)).filePath(stamp);
    for (const QString& name : backedUpFileNames())
        if (bytesOf(QDir(dir).filePath(name)) != bytesOf(QDir(folder).filePath(name))) {
            std::printf("differs after the restore: %s\n", qPrintable(name));
            same = false;
        }
    std::printf("backup -> restore byte for byte: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
