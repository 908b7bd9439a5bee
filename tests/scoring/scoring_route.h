#pragma once

// A route built for scoring tests through the edit interface: its course,
// the crews' competitor rows, their route crew rows (row k-1 holds starting
// number k, as the template tables do) and one detail row per crew and point.
#include "common/day_time.h"
#include "data/competition.h"
#include "data/competition_store.h"

#include <gtest/gtest.h>

#include <vector>

struct RoutePoint {
    int place;
    int leg;
    const char* name;
    bool timed = true;
    bool valid = true;
    int minutes = 0; // planned minutes after 10:00
};

// T/O, T/O, SP, TP 01, TP 02 (not timed), TP 03, FP, LND, LND.
inline std::vector<RoutePoint> standardRoute()
{
    return {{1, 0, "T/O", true, true, 0},    {1, 0, "T/O", true, true, 0},     {2, 0, "SP", true, true, 5},
            {4, 1, "TP 01", true, true, 15}, {4, 2, "TP 02", false, true, 25}, {4, 3, "TP 03", true, true, 35},
            {5, 4, "FP", true, true, 45},    {8, 5, "LND", true, true, 75},    {8, 5, "LND", true, true, 75}};
}

inline double at(int hours, int minutes, int seconds = 0)
{
    return rd::timeFromHms(hours, minutes, seconds);
}

class ScoringRoute {
public:
    explicit ScoringRoute(rd::Competition& competition, int route = 1, std::vector<RoutePoint> points = standardRoute())
        : c(competition), route(route), points(std::move(points))
    {
        if (c.routeCrews(route).rowCount() == 0)
            rd::resetToTemplate(c);
        rd::ImportingCourse importing(c);
        for (const RoutePoint& p : this->points) {
            const int row = c.trat.insertRow().row;
            c.trat.setComputed(row, rd::cdsTrat::CisEt, route);
            c.trat.setComputed(row, rd::cdsTrat::CisUs, p.leg);
            c.trat.setComputed(row, rd::cdsTrat::CisMi, p.place);
            c.trat.setComputed(row, rd::cdsTrat::Misto, QString::fromLatin1(p.name));
            // A position of its own: the route check refuses a point that follows itself.
            c.trat.setComputed(row, rd::cdsTrat::Latit, 49.5 + row / 100.0);
            c.trat.setComputed(row, rd::cdsTrat::Long, 15 + row / 100.0);
            c.trat.setComputed(row, rd::cdsTrat::MerenyCP, p.timed);
            c.trat.setComputed(row, rd::cdsTrat::Pl, p.valid);
        }
    }

    // A crew taking part with this starting number; its detail rows planned
    // from 10:00 plus `offsetMinutes`, with no actual times yet.
    int addCrew(int number, int pvr = 100, bool lowTime = false, int offsetMinutes = 0, const QString& name = {})
    {
        using namespace rd;
        const QString crewName = name.isEmpty() ? QStringLiteral("Crew %1").arg(number) : name;
        const int jm = c.jm.insertRow().row;
        c.jm.setComputed(jm, cdsJm::Jmeno, crewName);
        c.jm.setComputed(jm, cdsJm::PVR, pvr);
        c.jm.setComputed(jm, cdsJm::PorStN(route), number);
        c.jm.setComputed(jm, cdsJm::Dvoji, lowTime);
        return addRouteCrew(number, crewName, pvr, lowTime, offsetMinutes);
    }

    // The route rows of a crew whose competitor row is there already (it
    // flies another route too).
    int addRouteCrew(int number, const QString& crewName, int pvr = 100, bool lowTime = false, int offsetMinutes = 0)
    {
        using namespace rd;
        auto& crews = c.routeCrews(route);
        const int row = number - 1;
        crews.setComputed(row, cdsE::CisEt, route);
        crews.setComputed(row, cdsE::Jmeno, crewName);
        crews.setComputed(row, cdsE::PVR, pvr);
        crews.setComputed(row, cdsE::Dvoji, lowTime);
        crews.setComputed(row, cdsE::Tisk, true);
        auto& details = c.routeDetails(route);
        const double start = at(10, offsetMinutes);
        for (std::size_t k = 0; k < points.size(); ++k) {
            const RoutePoint& p = points[k];
            const int d = details.insertRow().row;
            details.setComputed(d, cdsED::CisEt, route);
            details.setComputed(d, cdsED::PorSt, number);
            details.setComputed(d, cdsED::CisUs, p.leg);
            details.setComputed(d, cdsED::CisMi, p.place);
            details.setComputed(d, cdsED::Mi, QString::fromLatin1(p.name));
            details.setComputed(d, cdsED::KlicCis6, int(k) + 1);
            details.setComputed(d, cdsED::MerenyCP, true);
            details.setComputed(d, cdsED::Pl, true);
            details.setComputed(d, cdsED::CasV, start + p.minutes * kOneMinute);
            details.setComputed(d, cdsED::CasDoLnd, 30 * kOneMinute);
            details.setComputed(d, cdsED::CasLndV, start + 75 * kOneMinute);
        }
        return row;
    }

    // As if the legs and timetables were computed: scoring then runs on the
    // rows as they stand.
    void settle()
    {
        for (int i = 0; i < rd::kRouteCount; ++i) {
            c.clearStale(rd::Stale::Course, i + 1);
            c.clearStale(rd::Stale::Timetable, i + 1);
        }
    }

    // Every crew's first landing entered: its letter only, the penalties stay 0.
    void enterLandingLetters()
    {
        auto& crews = c.routeCrews(route);
        for (int row = 0; row < crews.rowCount(); ++row)
            crews.setComputed(row, rd::cdsE::AreaLetter(1), QStringLiteral("A"));
    }

    // The detail row of the k-th point (from 0) of a crew.
    int point(int number, int k) const { return c.detailRowsOf(route, number).at(std::size_t(k)); }
    const rd::RouteDetailRecord& detail(int number, int k) const { return c.routeDetails(route)[point(number, k)]; }
    const rd::RouteCrewRecord& crew(int number) const { return c.routeCrews(route)[number - 1]; }
    double planned(int number, int k) const { return detail(number, k).CasV; }

    // Actual time of point k, `seconds` off its plan (or an absolute time).
    void passAt(int number, int k, double time) { setDetail(number, k, rd::cdsED::CasA, time); }
    void passOff(int number, int k, int seconds) { passAt(number, k, planned(number, k) + seconds * rd::kOneSecond); }
    // Every point of the crew on time, the landing sheet handed in.
    void flyOnTime(int number)
    {
        for (std::size_t k = 0; k < points.size(); ++k)
            if (points[k].place != rd::kLandingPoint)
                passOff(number, int(k), 0);
    }

    template <class T, class V>
    void setDetail(int number, int k, const rd::Field<rd::RouteDetailRecord, T>& field, const V& value)
    {
        const QString refused = c.routeDetails(route).set(point(number, k), field, value);
        ASSERT_TRUE(refused.isEmpty()) << refused.toStdString();
    }
    template <class T, class V>
    void setCrew(int number, const rd::Field<rd::RouteCrewRecord, T>& field, const V& value)
    {
        const QString refused = c.routeCrews(route).set(number - 1, field, value);
        ASSERT_TRUE(refused.isEmpty()) << refused.toStdString();
    }

    rd::Competition& c;
    int route;
    std::vector<RoutePoint> points;
};

// Points of the standard route by name.
enum StandardPoint { kTakeOff1, kTakeOff2, kSP, kTP1, kTP2Untimed, kTP3, kFP, kLND1, kLND2 };
