#pragma once

#include "data/competition.h"

#include <initializer_list>

// Builds course rows of a route tersely: place type, leg, name, position.
struct Point {
    int place;
    int leg;
    const char* name;
    double lat;
    double lon;
    int circ = 0;
    double arcLat = 0, arcLon = 0;
    int gateAzimuth = 0;
};

inline rd::CourseRecord courseRow(int route, const Point& p)
{
    rd::CourseRecord r;
    r.CisEt = qint16(route);
    r.CisMi = qint16(p.place);
    r.CisUs = qint16(p.leg);
    r.Misto = QString::fromUtf8(p.name);
    r.Latit = p.lat;
    r.Long = p.lon;
    r.CircInt = qint16(p.circ);
    r.LatitKruz = p.arcLat;
    r.LongKruz = p.arcLon;
    r.AzimBr = p.gateAzimuth;
    r.ZadanaVyskaMax = 99999;
    r.MerenyCP = true;
    r.Pl = true;
    return r;
}

// Appends the rows through the edit interface, as an import does.
inline void addRoute(rd::Competition& c, int route, std::initializer_list<Point> points)
{
    rd::ImportingCourse importing(c);
    for (const Point& p : points)
        c.trat.assignComputed(c.trat.insertComputedRow(), courseRow(route, p));
}

// A small valid route before its landing rows: two T/O, SP, three TPs, FP.
inline void addSmallRoute(rd::Competition& c, int route)
{
    addRoute(c, route,
             {{1, 0, "T/O", 50.2531, 15.8452},
              {1, 0, "T/O", 50.2544, 15.8491},
              {2, 0, "SP", 50.3015, 15.9038},
              {4, 1, "TP 01", 50.4328, 15.9476},
              {4, 2, "TP 02", 50.3662, 15.6319},
              {4, 3, "TP 03", 50.2896, 15.5127},
              {5, 4, "FP", 50.2146, 15.8125}});
}
