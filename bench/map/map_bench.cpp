// 99 crews, each a two-hour logger file of one fix a second (7,200 fixes)
// wandering along a 20 NM square course: build the scene, paint it whole at
// "fit route", pan and paint again.
#include "common/day_time.h"
#include "data/competition_store.h"
#include "data/routes.h"
#include "map/flight_map_painter.h"
#include "tests/support/igc_fix_line.h"
#include "windows/map/map_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>

#include <cstring>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>

using namespace rd;

namespace {

// Crews are numbered 1 to kCrews, and their files are named with two-digit zero-padded numbers,
// such as 07_crew.igc.
constexpr int kCrews = 99;
// One fix a second for two hours; the first fix is at 8 * 3600 s, so fixes run from 08:00:00 to
// 09:59:59.
constexpr int kFixes = 7200;

// Resets c to the template and writes a nine-row course for route 1. It empties route 1's crew and
// detail tables and adds kCrews crews. Each crew's IGC file goes under DIR/RED unless it is
// already there, so a rerun with the same DIR reuses the files.
void makeCompetition(Competition& c, const QString& dir)
{
    resetToTemplate(c);
    c.dir = dir + QLatin1Char('/');
    QDir(dir).mkpath(QStringLiteral("RED"));
    const struct {
        int place, leg;
        const char* name;
        double lat, lon;
    } points[] = {{kTakeOff, 0, "T/O", 49.9, 14.9},       {kTakeOff, 0, "T/O", 49.9, 14.905},
                  {kStartPoint, 0, "SP", 50.0, 15.0},     {kTurnPoint, 1, "TP1", 50.3, 15.0},
                  {kTurnPoint, 2, "TP2", 50.3, 15.5},     {kTurnPoint, 3, "TP3", 50.0, 15.5},
                  {kFinishPoint, 4, "FP", 50.0, 15.1},    {kLandingPoint, 5, "LND", 51.9, 16.9},
                  {kLandingPoint, 5, "LND", 51.9, 16.905}};
    ImportingCourse importing(c);
    for (const auto& p : points) {
        const int row = c.trat.insertRow().row;
        c.trat.setComputed(row, cdsTrat::CisEt, 1);
        c.trat.setComputed(row, cdsTrat::CisMi, p.place);
        c.trat.setComputed(row, cdsTrat::CisUs, p.leg);
        c.trat.setComputed(row, cdsTrat::Misto, QString::fromLatin1(p.name));
        c.trat.setComputed(row, cdsTrat::Latit, p.lat);
        c.trat.setComputed(row, cdsTrat::Long, p.lon);
    }
    // The template's crew and detail rows for route 1 are removed, so the crew table then holds
    // exactly the crews added below.
    auto& crews = c.routeCrews(1);
    while (crews.rowCount() > 0)
        crews.deleteRow(0);
    while (c.routeDetails(1).rowCount() > 0)
        c.routeDetails(1).deleteRow(0);
    for (int n = 1; n <= kCrews; ++n) {
        const int row = crews.insertRow().row;
        crews.setComputed(row, cdsE::PorSt, n);
        crews.setComputed(row, cdsE::Jmeno, QStringLiteral("Crew %1").arg(n));
        const QString path = QStringLiteral("%1/RED/%2_crew.igc").arg(dir).arg(n, 2, 10, QLatin1Char('0'));
        // The crew row is still added when the file exists, but its fixes are not rewritten, so
        // changes to kFixes or to the track shape need a fresh DIR.
        if (QFile::exists(path))
            continue;
        QByteArray file = "AXXX001\r\nHFDTE010626\r\n";
        for (int s = 0; s < kFixes; ++s) {
            // Around the square once in two hours, with a wobble per crew.
            const double t = 4.0 * s / kFixes;
            // t runs from 0 to just under 4; side picks an edge of the square and f is the
            // fraction along it. For example, s = 2700 gives t = 1.5, side 1 and f = 0.5, so lat
            // 50.3 and lon 15.25 before the wobble.
            const int side = int(t);
            const double f = t - side;
            double lat = 50.0, lon = 15.0;
            switch (side) {
            case 0: lat += 0.3 * f; break;
            case 1:
                lat += 0.3;
                lon += 0.5 * f;
                break;
            case 2:
                lat += 0.3 * (1 - f);
                lon += 0.5;
                break;
            // Because t stays below 4, only side 3 reaches this branch; it brings lon back toward
            // 15.0 as f nears 1.
            default: lon += 0.5 * (1 - f); break;
            }
            // The sine term wobbles each crew by up to 0.01 degrees with its own phase. The 0.0005
            // * n term shifts crew n north, for example crew 99 by about 0.05 degrees, so the
            // tracks do not coincide.
            lat += 0.01 * std::sin(s / 40.0 + n) + 0.0005 * n;
            lon += 0.01 * std::cos(s / 55.0 + n);
            file += test::igcFixLine(8 * 3600 + s, lat, lon, 500 + (s % 300));
        }
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(file);
    }
}

// getrusage reports ru_maxrss in kilobytes on Linux, so dividing by 1024 gives MiB. Since this is
// a peak, a later call never prints less than an earlier one.
double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

// The map window as the office opens it: scene, base layer, crew list,
// first paint on the screen.
int windowFigures(const Competition& c)
{
    // The timing covers constructing the window through grab(), so the printed figure includes the
    // first paint. The function returns 1 if the grab yields a null pixmap.
    QElapsedTimer timer;
    timer.start();
    MapWindow window(c, 1);
    window.resize(1400, 900);
    window.show();
    QApplication::processEvents();
    const QPixmap first = window.grab();
    std::printf("map window with %d crews open and painted: %.3f s (target < 0.5 s)\n", int(c.routeCrews(1).rowCount()),
                timer.nsecsElapsed() / 1e9);
    std::printf("peak resident with the window: %.1f MiB (target < 300 MiB)\n", peakMiB());
    return first.isNull() ? 1 : 0;
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Accepts exactly DIR, or DIR followed by --window; any other argument list prints the usage
    // and exits with 2.
    const bool window = argc == 3 && std::strcmp(argv[2], "--window") == 0;
    if (argc < 2 || (argc == 3 && !window) || argc > 3) {
        std::fprintf(stderr, "usage: map_bench DIR [--window]\n");
        return 2;
    }
    Competition c;
    // The competition and its IGC files are made before any timer starts, so the writing is left
    // out of every figure.
    makeCompetition(c, QString::fromLocal8Bit(argv[1]));
    std::printf("before the scene: peak %.1f MiB\n", peakMiB());
    if (window)
        return windowFigures(c);

    QElapsedTimer timer;
    timer.start();
    // The timer is not restarted after building, so painted is cumulative: the printed "+ first
    // paint" figure is the build time plus the paint time.
    const map::FlightScene scene = map::buildFlightScene(c, 1);
    const qint64 built = timer.nsecsElapsed();
    map::Viewport view = map::fitRoute(scene, QSizeF(1600, 1200));
    QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The painter lives in its own block and is destroyed before the time is read, so painting
        // has ended when painted is taken.
        QPainter painter(&image);
        map::paintFlightMap(painter, scene, view, {});
    }
    const qint64 painted = timer.nsecsElapsed();
    // Shifts the view by (120, -80) pixels; the restart below means panned measures only the
    // refill and the second paint.
    view.panByPixels(QPointF(120, -80));
    timer.restart();
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        map::paintFlightMap(painter, scene, view, {});
    }
    const qint64 panned = timer.nsecsElapsed();
    // Totals the fixes over every crew in the scene, for the summary line.
    std::size_t fixes = 0;
    for (const auto& crew : scene.crews)
        fixes += crew.fixes.size();
    std::printf("%zu crews, %zu fixes\n", scene.crews.size(), fixes);
    std::printf("scene built: %.3f s; + first paint at fit route: %.3f s (target < 0.5 s)\n", built / 1e9,
                painted / 1e9);
    std::printf("pan repaint: %.3f s\n", panned / 1e9);
    std::printf("peak resident: %.1f MiB (target < 300 MiB)\n", peakMiB());
    return 0;
}
