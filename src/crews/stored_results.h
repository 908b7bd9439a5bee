#pragma once

#include "data/competition.h"

#include <QString>
#include <QStringList>

namespace rd {

// What evaluation and the judges stored for the crew row `porSt` of a route:
// passage times and findings in its detail rows, penalties entered on its
// crew row. Empty when nothing would be lost by reusing the rows.
QStringList storedResultsOf(const Competition& competition, int route, int porSt);

// "3 (Name)" for a crew row of a route.
QString crewRowLabel(const Competition& competition, int route, int porSt);

} // namespace rd
