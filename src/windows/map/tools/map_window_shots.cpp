// Development aid: pictures of the map window and the review window over a
// competition's route, to check how they read.
// Usage: rd_map_shots <competition dir> <output dir> [route]
#include "windows/common/window_shots.h"
#include "windows/map/map_panel.h"
#include "windows/map/map_window.h"
#include "windows/map/review_window.h"

#include <QApplication>
#include <QDir>
#include <QTableWidget>

#include <cstdio>

using namespace rd;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Competition c;
    StderrDialogs dialogs;
    int exitCode = 0;
    const auto target = openForShots(argc, argv, "rd_map_shots", c, dialogs, &exitCode);
    if (!target)
        return exitCode;
    const QDir& out = target->out;
    const int route = target->route;
    {
        MapWindow window(c, route);
        window.resize(1400, 900);
        shootWindow(window, out, QStringLiteral("map-window"));
    }
    {
        ReviewWindow window(c, route, dialogs);
        window.resize(1200, 1000);
        if (window.grid()->rowCount() > 0)
            window.selectItem(0);
        shootWindow(window, out, QStringLiteral("review-window"));
    }
    return 0;
}
