#pragma once

#include "data/competition.h"

namespace rd {

// The wind rules keep a wind record on the current route: a calculation for
// a route makes it the current one while it runs.
class CurrentRoute {
public:
    CurrentRoute(Competition& competition, int route)
        : m_settings(competition.settings), m_previous(competition.settings.GCisEt)
    {
        m_settings.GCisEt = route;
    }
    ~CurrentRoute() { m_settings.GCisEt = m_previous; }
    CurrentRoute(const CurrentRoute&) = delete;
    CurrentRoute& operator=(const CurrentRoute&) = delete;

private:
    Settings& m_settings;
    int m_previous;
};

} // namespace rd
