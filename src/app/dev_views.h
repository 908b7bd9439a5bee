#pragma once

#include "data/competition.h"

class QWidget;

namespace rd {

// Development views: read-only grids over the tables, reached by key sequences.
// Routes `first` and `first + 1`, their crews and details.
void showRouteTablesView(QWidget* parent, Competition& competition, int first);
// Course, competitors, wind and results, the per-route values and the change flags.
void showCompetitionTablesView(QWidget* parent, Competition& competition);

} // namespace rd
