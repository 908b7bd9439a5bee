#pragma once

#include "common/day_time.h"
#include "common/user_dialogs.h"
#include "data/competition.h"
#include "data/competition_store.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>

// A competition in a temporary directory with its route tables as a new
// competition has them, and terse builders for crews and course points.
class CrewsFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        c.dir = tmp.path() + QLatin1Char('/');
        for (const char* sub : {"RED", "GREEN", "BLUE", "YELLOW", "Pictures", "AFLOS_Names"})
            QDir(c.dir).mkpath(QString::fromLatin1(sub));
        rd::resetToTemplate(c);
        c.tablesOpen = true;
        c.settings.GIntSt[0] = 2 * rd::kOneMinute;
    }

    int addCrew(const QString& name, const QString& registration, int tas, bool lowTime = false)
    {
        const int row = c.jm.insertRow().row;
        c.jm.setComputed(row, rd::cdsJm::Jmeno, name);
        c.jm.setComputed(row, rd::cdsJm::Imatr, registration);
        c.jm.setComputed(row, rd::cdsJm::PVR, tas);
        c.jm.setComputed(row, rd::cdsJm::Dvoji, lowTime);
        return row;
    }

    struct Point {
        int place;
        int leg;
        const char* name;
        double length = 0; // NM of the leg ending here
        int track = 0;
    };
    // Course rows of a route as the leg computation leaves them.
    void addCourse(int route, std::initializer_list<Point> points)
    {
        rd::ImportingCourse importing(c);
        for (const Point& p : points) {
            const int row = c.trat.insertRow().row;
            c.trat.setComputed(row, rd::cdsTrat::CisEt, route);
            c.trat.setComputed(row, rd::cdsTrat::CisMi, p.place);
            c.trat.setComputed(row, rd::cdsTrat::CisUs, p.leg);
            c.trat.setComputed(row, rd::cdsTrat::Misto, QString::fromLatin1(p.name));
            // A position of its own: the route check refuses a point that follows itself.
            c.trat.setComputed(row, rd::cdsTrat::Latit, 49.5 + row / 100.0);
            c.trat.setComputed(row, rd::cdsTrat::Long, 15 + row / 100.0);
            c.trat.setComputed(row, rd::cdsTrat::ZadanaVyskaMax, 99999);
            c.trat.setComputed(row, rd::cdsTrat::MerenyCP, true);
            c.trat.setComputed(row, rd::cdsTrat::Pl, true);
            c.trat.setComputed(row, rd::cdsTrat::DelkaUs, p.length);
            c.trat.setComputed(row, rd::cdsTrat::TUZ, p.track);
        }
        c.clearStale(rd::Stale::Course, route);
    }
    // T/O, T/O, SP, TPs of the given legs, FP, two landing rows.
    void addRouteOfLegs(int route, std::initializer_list<std::pair<double, int>> legs)
    {
        addCourse(route, {{1, 0, "T/O"}, {1, 0, "T/O"}, {2, 0, "SP"}});
        int leg = 1;
        const int count = int(legs.size());
        for (const auto& [length, track] : legs) {
            const bool last = leg == count;
            addCourse(route, {{last ? 5 : 4, leg, last ? "FP" : "TP", length, track}});
            ++leg;
        }
        addCourse(route, {{8, leg, "LND"}, {8, leg, "LND"}});
    }

    const rd::CrewRecord& crew(int row) const { return c.jm[row]; }

    QTemporaryDir tmp;
    rd::Competition c;
    rd::ScriptedDialogs dialogs;
};

inline double hm(int hours, int minutes, int seconds = 0)
{
    return rd::timeFromHms(hours, minutes, seconds);
}
