#pragma once

// Competitions for the results tests: competitors and their route crew rows
// with the sums of a scoring already in place, so the ranking is tested on
// the values it reads.
#include "data/competition.h"
#include "data/competition_store.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

struct Sums {
    int tp = 0, kr = 0, vys = 0, obj = 0, ost = 0, lnd1 = 0, lnd2 = 0;
    int total() const { return tp + kr + vys + obj + ost + lnd1 + lnd2; }
};

struct ResultCrew {
    QString name;
    QString team;
    int pvr = 100;
    bool lowTime = false;
    QString registration = {};
};

class ResultsCompetition {
public:
    ResultsCompetition() { rd::resetToTemplate(c); }

    // A competitor, and its row with these sums on each route given as
    // {route, sums}; its starting number on a route is the next free one.
    int add(const ResultCrew& crew, std::initializer_list<std::pair<int, Sums>> routes = {})
    {
        using namespace rd;
        const int jm = c.jm.insertRow().row;
        c.jm.setComputed(jm, cdsJm::Jmeno, crew.name);
        c.jm.setComputed(jm, cdsJm::AK, crew.team);
        c.jm.setComputed(jm, cdsJm::Imatr, crew.registration);
        c.jm.setComputed(jm, cdsJm::PVR, crew.pvr);
        c.jm.setComputed(jm, cdsJm::Dvoji, crew.lowTime);
        for (const auto& [route, sums] : routes)
            routeRow(route, crew, sums);
        return jm;
    }

    // A crew row of a route as a scoring leaves it; returns its table row.
    int routeRow(int route, const ResultCrew& crew, const Sums& s)
    {
        using namespace rd;
        auto& crews = c.routeCrews(route);
        const int row = used[route - 1]++;
        crews.setComputed(row, cdsE::CisEt, route);
        crews.setComputed(row, cdsE::Jmeno, crew.name);
        crews.setComputed(row, cdsE::AK, crew.team);
        crews.setComputed(row, cdsE::Imatr, crew.registration);
        crews.setComputed(row, cdsE::PVR, crew.pvr);
        crews.setComputed(row, cdsE::Dvoji, crew.lowTime);
        crews.setComputed(row, cdsE::Tisk, true);
        crews.setComputed(row, cdsE::STrbTP, s.tp);
        crews.setComputed(row, cdsE::STrbKrouzeni, s.kr);
        crews.setComputed(row, cdsE::STrbVysky, s.vys);
        crews.setComputed(row, cdsE::STrbObj, s.obj);
        crews.setComputed(row, cdsE::STrbOst, s.ost);
        crews.setComputed(row, cdsE::STrbLnd(1), s.lnd1);
        crews.setComputed(row, cdsE::STrbLnd(2), s.lnd2);
        crews.setComputed(row, cdsE::STrbLndCelk, s.lnd1 + s.lnd2);
        crews.setComputed(row, cdsE::TrbCelk, s.total());
        return row;
    }

    // The result rows by name, in the order given.
    QStringList names(const std::vector<int>& rows) const
    {
        QStringList list;
        for (int row : rows)
            list << c.vys[row].Jmeno;
        return list;
    }
    std::vector<int> places(const std::vector<int>& rows) const
    {
        std::vector<int> list;
        for (int row : rows)
            list.push_back(c.vys[row].Umist);
        return list;
    }
    const rd::ResultRecord& result(const QString& name) const
    {
        for (const rd::ResultRecord& r : c.vys.rows())
            if (r.Jmeno == name)
                return r;
        ADD_FAILURE() << "no result row " << name.toStdString();
        static rd::ResultRecord none;
        return none;
    }

    rd::Competition c;
    int used[rd::kRouteCount] = {};
};
