#pragma once

// A competition with one route, crews on it, and logger files that fly it,
// for the end-to-end runs of the evaluation with the built programs.
#include "common/day_time.h"
#include "data/competition_store.h"
#include "data/routes.h"
#include "workflows/course_workflows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>
#include <vector>

namespace e2e {

struct Point {
    double lat, lon;
};

constexpr double kEarthRadius = 6371229.0;
constexpr double kSpeed = 90 * 1852.0 / 3600; // 90 kt in m/s

inline double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

inline double metresBetween(Point a, Point b)
{
    const double dLat = radians(b.lat - a.lat), dLon = radians(b.lon - a.lon);
    const double h = std::pow(std::sin(dLat / 2), 2)
                     + std::cos(radians(a.lat)) * std::cos(radians(b.lat)) * std::pow(std::sin(dLon / 2), 2);
    return 2 * kEarthRadius * std::asin(std::sqrt(h));
}

inline Point moved(Point p, double bearingDegrees, double metres)
{
    const double d = metres / kEarthRadius, th = radians(bearingDegrees), p1 = radians(p.lat);
    const double p2 = std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(th));
    const double l2 =
        radians(p.lon)
        + std::atan2(std::sin(th) * std::sin(d) * std::cos(p1), std::cos(d) - std::sin(p1) * std::sin(p2));
    return {p2 * 180 / std::numbers::pi, l2 * 180 / std::numbers::pi};
}

// Two T/O rows, SP, two TPs and the FP; the landing rows follow on import.
struct Course {
    std::vector<Point> points;
    std::vector<QString> names{QStringLiteral("T/O"), QStringLiteral("T/O"), QStringLiteral("SP"),
                               QStringLiteral("TP1"), QStringLiteral("TP2"), QStringLiteral("FP")};
    Course()
    {
        const Point takeOff{50.0, 15.0};
        points = {takeOff, moved(takeOff, 90, 50)};
        points.push_back(moved(points[1], 120, 3 * 1852));
        points.push_back(moved(points[2], 60, 6 * 1852));
        points.push_back(moved(points[3], 150, 6 * 1852));
        points.push_back(moved(points[4], 240, 5 * 1852));
    }

    // Other points with other names: T/O, T/O, SP, TPs, FP.
    Course(std::vector<Point> p, std::vector<QString> n) : points(std::move(p)), names(std::move(n)) {}

    QString text(int route) const
    {
        QString text;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const int kind = i < 2 ? 1 : i == 2 ? 2 : i + 1 == points.size() ? 5 : 4;
            text += QStringLiteral("%1,%2,%3,%4,%5,%6,%7\n")
                        .arg(route)
                        .arg(i < 3 ? 0 : i - 2)
                        .arg(kind)
                        .arg(names[i])
                        .arg(points[i].lat, 0, 'f', 6)
                        .arg(points[i].lon, 0, 'f', 6)
                        .arg(kind == 1 || kind == 5 ? QString() : QStringLiteral("0,500,30000,"));
        }
        return text;
    }

    // The flight: from 300 m before the first T/O row along the take-off
    // line over every point, 2 km on past the FP. With `loop`, half way to
    // TP1 the crew turns back for 400 m and round again (flying outside the
    // course sector).
    struct Flight {
        std::vector<Point> path;
        std::vector<std::size_t> overPoint; // index in path of each course point
    };
    Flight flight(bool loop = false) const
    {
        Flight f{{moved(points[0], 270, 300)}, {}};
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (loop && i == 3) {
                const Point half = moved(points[2], 60, 3 * 1852);
                f.path.insert(f.path.end(), {half, moved(half, 150, 300), moved(half, 240, 400), half});
            }
            f.overPoint.push_back(f.path.size());
            f.path.push_back(points[i]);
        }
        f.path.push_back(moved(points.back(), 240, 2000));
        return f;
    }

    // Seconds after the start at which the flight is over point i.
    double secondsTo(std::size_t i, bool loop = false) const
    {
        const Flight f = flight(loop);
        double metres = 0;
        for (std::size_t k = 0; k < f.overPoint[i]; ++k)
            metres += metresBetween(f.path[k], f.path[k + 1]);
        return metres / kSpeed;
    }
};

// A B record of the loggers' dialect: GNSS metres, speed in tenths of a knot.
inline QByteArray bRecord(int seconds, Point p)
{
    seconds %= 86400;
    const int latDeg = int(p.lat), lonDeg = int(p.lon);
    const long latMin = std::lround((p.lat - latDeg) * 60000), lonMin = std::lround((p.lon - lonDeg) * 60000);
    return QStringLiteral("B%1%2%3%4%5N%6%7EA004600048000900\r\n")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(latDeg, 2, 10, QLatin1Char('0'))
        .arg(latMin, 5, 10, QLatin1Char('0'))
        .arg(lonDeg, 3, 10, QLatin1Char('0'))
        .arg(lonMin, 5, 10, QLatin1Char('0'))
        .toLatin1();
}

// Positions one second apart along a path at 90 kt.
inline std::vector<Point> fixesAlong(const std::vector<Point>& path)
{
    std::vector<double> at{0};
    for (std::size_t k = 0; k + 1 < path.size(); ++k)
        at.push_back(at.back() + metresBetween(path[k], path[k + 1]));
    std::vector<Point> fixes;
    std::size_t leg = 0;
    for (double d = 0; d < at.back(); d += kSpeed) {
        while (at[leg + 1] < d)
            ++leg;
        const double f = (d - at[leg]) / (at[leg + 1] - at[leg]);
        fixes.push_back({path[leg].lat + f * (path[leg + 1].lat - path[leg].lat),
                         path[leg].lon + f * (path[leg + 1].lon - path[leg].lon)});
    }
    return fixes;
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A GAC file of the flight starting at `start` seconds of the day.
inline void writeLoggerFile(const QString& path, const Course& course, int start, bool loop = false)
{
    QByteArray text = "AXXXRALLY\r\nHFDTE010726\r\nI013639GSP\r\n";
    int t = start;
    for (const Point& p : fixesAlong(course.flight(loop).path))
        text += bRecord(t++, p);
    writeFile(path, text);
}

// The same flight as a GPX 1.1 track.
inline void writeGpxFile(const QString& path, const Course& course, int start)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"test\" "
                      "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n";
    int t = start;
    for (const Point& p : fixesAlong(course.flight().path)) {
        text += QStringLiteral("<trkpt lat=\"%1\" lon=\"%2\"><ele>460</ele><time>2026-07-01T%3:%4:%5Z</time></trkpt>\n")
                    .arg(p.lat, 0, 'f', 7)
                    .arg(p.lon, 0, 'f', 7)
                    .arg(t / 3600, 2, 10, QLatin1Char('0'))
                    .arg(t / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(t % 60, 2, 10, QLatin1Char('0'))
                    .toLatin1();
        ++t;
    }
    writeFile(path, text + "</trkseg></trk></gpx>\n");
}

// A new competition whose route holds the course, computed by the built
// evaluator, with crews on it: each crew on the row of its starting number,
// with a detail row per course point (landing rows with 20 minutes to land).
struct RouteCompetition {
    QTemporaryDir parent;
    rd::Competition competition;
    rd::ScriptedDialogs setupDialogs;
    Course course;
    int route;
    QString dir, routeDir;

    explicit RouteCompetition(int route_ = 1, const std::vector<int>& crews = {3, 5, 7}, Course course_ = Course())
        : course(std::move(course_)), route(route_)
    {
        setupDialogs.inputs.push_back(QStringLiteral("Rally"));
        rd::createCompetition(competition, parent.path(), setupDialogs);
        dir = competition.dir;
        routeDir = dir + rd::routeWord(route);
        const QString courseFile = parent.filePath(QStringLiteral("course.txt"));
        writeFile(courseFile, course.text(route).toUtf8());
        competition.settings.GCisEt = route;
        rd::CourseState state;
        rd::CourseContext context{competition, setupDialogs,
                                  rd::EvaluatorProgram::besideProgram(QStringLiteral(RALLYDESK_BIN_DIR)), state};
        rd::importCourseFile(context, courseFile);
        for (int crew : crews)
            addCrew(crew);
        // The route tables are made by hand here: they count as the timetable's.
        competition.clearStale(rd::Stale::Timetable, route);
        competition.clearStale(rd::Stale::RouteCrews);
        rd::saveCompetition(competition, setupDialogs);
    }

    void addCrew(int porSt)
    {
        auto& crews = competition.routeCrews(route);
        for (int row = 0; row < crews.rowCount(); ++row) {
            if (crews[row].PorSt != porSt)
                continue;
            crews.setComputed(row, rd::cdsE::PVR, 90);
            crews.setComputed(row, rd::cdsE::Jmeno, QStringLiteral("Crew %1").arg(porSt));
        }
        auto& details = competition.routeDetails(route);
        int key = 0;
        for (int row : competition.courseRowsOf(route)) {
            const rd::CourseRecord& point = competition.trat[row];
            const int d = details.insertRow().row;
            details.setComputed(d, rd::cdsED::PorSt, porSt);
            details.setComputed(d, rd::cdsED::CisEt, route);
            details.setComputed(d, rd::cdsED::CisMi, int(point.CisMi));
            details.setComputed(d, rd::cdsED::CisUs, point.CisUs);
            details.setComputed(d, rd::cdsED::Mi, point.Misto);
            details.setComputed(d, rd::cdsED::KlicCis6, key++);
            if (point.CisMi == rd::kLandingPoint)
                details.setComputed(d, rd::cdsED::CasDoLnd, 20 * rd::kOneMinute);
        }
    }
};

} // namespace e2e
