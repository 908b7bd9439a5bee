#pragma once

#include "reports/layout.h"

#include <functional>

// Every printed layout of the program. Each builds a fresh layout; callers
// fill the common heading, set the layout's variables, bind the rows and
// size the rows (applyRowHeight) before prepare().
namespace rd::reports::layouts {

// Competitor list over the competitors: PocetZav, Jmeno, AK, Typ, Imatr, PVR, Dvoji.
Layout frxJmena();

// Starting list over the competitors of one route (PorSt, Jmeno, AK, Imatr,
// PVR, CasPrip, CasSt, Skup, Vyb, Dvoji), a group heading per Skup; the
// "CAT." column only on rows with Vyb.
Layout frxPorSt();
// A line of text under the title of a layout with a common title band (a
// note that holds for the whole list); the band grows by its height.
void addTitleNote(Layout& layout, const QString& name, const QString& text);

// Flight plans over the route's crew rows, one page per crew, the point rows
// of each crew as details. Variables: pJmLet (touch-and-go airfield).
Layout frxNP_Zero(bool legTimes);
Layout frxNP_Real(bool legTimes);

// Course of one route over its course rows.
Layout frxTrat();

// Draws a crew's picture (its flight) into a rectangle in report units.
using CrewPainter = std::function<void(QPainter&, const QRectF&, int startNumber)>;
// Below this height a crew's picture on its form is too small to read.
constexpr double kMinCrewPictureHeight = mm(40);

// Debriefing form over the route's crew rows, one page per crew, the crew's
// point rows as details and its sums after them. With a crew painter, the
// room left between the sums and the page footer holds the crew's picture
// (frCrewMap); the form stays one page, and the picture is left out when
// that room is lower than kMinCrewPictureHeight.
Layout frxBL(CrewPainter crewPicture = {});

// Route results over the route's crew rows.
Layout frxVys_E();
// Individual results and trophy over the result rows; route columns chosen
// by the order variables pCisEtR, pCisEtG, pCisEtB, pCisEtY, empty for a
// route whose pTickedR .. pTickedY is "0".
Layout frxVys();
// Landing results; with two landings per route, No.1 and No.2 side by side.
Layout frxVysLnd(bool twoLandings);
// Team results over the result rows ordered by team total.
Layout frxVysTeam();
// Crews with circling or altitude penalties.
Layout frxChyby();

// The chief judge's review sheet over the review items of a route: Id,
// StartNo, Crew, Point, Kind, Value, State, Note; the chief judge signs.
Layout frxReview();

// The route flown k-th (1..4) by the order variables: 1 RED .. 4 YELLOW, or
// 0 when no route has that order.
int routeOfColumn(const RowContext& ctx, int k);

} // namespace rd::reports::layouts
