#include "cli/cli_support.h"

#include "data/competition_store.h"

#include <QFileInfo>

#include <cstdio>

namespace rd::cli {

bool openCompetitionDir(Competition& competition, const QString& dir, UserDialogs& dialogs)
{
    if (!QFileInfo(dir).isDir()) {
        dialogs.error(QStringLiteral("The directory %1 does not exist.").arg(dir));
        return false;
    }
    return openCompetition(competition, QFileInfo(dir).absoluteFilePath(), dialogs) == OpenOutcome::Opened;
}

void printLine(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
}

} // namespace rd::cli
