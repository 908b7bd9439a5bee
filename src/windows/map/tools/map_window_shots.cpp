// Development aid: pictures of the map window and the review window over a
// competition's route, to check how they read.
// Usage: rd_map_shots <competition dir> <output dir> [route]
#include "data/competition_store.h"
#include "windows/map/map_panel.h"
#include "windows/map/map_window.h"
#include "windows/map/review_window.h"

#include <QApplication>
#include <QDir>
#include <QTableWidget>

#include <cstdio>

using namespace rd;

namespace {

void shoot(QWidget& window, const QDir& out, const QString& name)
{
    window.show();
    QApplication::processEvents();
    const QString path = out.filePath(name + QStringLiteral(".png"));
    window.grab().save(path);
    std::printf("%s\n", qPrintable(path));
    window.hide();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: rd_map_shots <competition dir> <output dir> [route]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    StderrDialogs dialogs;
    Competition c;
    if (openCompetition(c, QDir(QString::fromLocal8Bit(argv[1])).absolutePath(), dialogs) != OpenOutcome::Opened)
        return 1;
    const int route = argc > 3 ? QByteArray(argv[3]).toInt() : 1;
    {
        MapWindow window(c, route);
        window.resize(1400, 900);
        shoot(window, out, QStringLiteral("map-window"));
    }
    {
        ReviewWindow window(c, route, dialogs);
        window.resize(1200, 1000);
        if (window.grid()->rowCount() > 0)
            window.selectItem(0);
        shoot(window, out, QStringLiteral("review-window"));
    }
    return 0;
}
