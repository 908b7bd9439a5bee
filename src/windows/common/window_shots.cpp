/*
 * Opens a competition named on the command line for the picture tools and saves pictures of
 * windows over it. openForShots must succeed first: it fills the competition, selects the route in
 * its settings and returns the directory that shootWindow then writes each picture into.
 */
#include "windows/common/window_shots.h"

#include "data/competition_store.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace rd {

std::optional<ShotTarget> openForShots(int argc, char* argv[], const char* program, Competition& competition,
                                       UserDialogs& dialogs, int* exitCode)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <competition dir> <output dir> [route]\n", program);
        *exitCode = 2;
        return std::nullopt;
    }
    const QString dir = withTrailingSlash(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    if (openCompetition(competition, dir, dialogs) != OpenOutcome::Opened) {
        *exitCode = 1;
        return std::nullopt;
    }
    // Without a fourth argument the route is 1.
    ShotTarget target{QDir(QString::fromLocal8Bit(argv[2])), argc > 3 ? std::atoi(argv[3]) : 1};
    competition.settings.GCisEt = target.route;
    return target;
}

void shootWindow(QWidget& window, const QDir& out, const QString& name)
{
    window.show();
    // Lets the shown window lay out and paint before grab takes its picture.
    QApplication::processEvents();
    const QString path = out.filePath(name + QStringLiteral(".png"));
    window.grab().save(path);
    std::printf("%s\n", qPrintable(path));
    window.hide();
}

} // namespace rd
