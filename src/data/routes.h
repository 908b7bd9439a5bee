#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace rd {

constexpr int kRouteCount = 4;

// Route 1..4 (RED, GREEN, BLUE, YELLOW): the colour word, which also names
// the route's directory; the letter of its exchange files (R G B Y). The
// colour the windows paint it in is routeColour() of the windows.
QString routeWord(int route);
QChar routeLetter(int route);

// "RED", "red", "Green" ... or the colour index "1".."4".
std::optional<int> parseRoute(const QString& text);

bool isRoute(int route);

// "1st", "2nd", "3rd", "4th": a route's place in the order the routes are
// flown (GPorCisEt); empty for any other order.
QString flownOrderOrdinal(int order);

// The place types of course rows (CisMi).
enum PlaceKind : int {
    kTakeOff = 1,      // T/O: every route begins with two
    kStartPoint = 2,   // SP
    kLegPoint = 3,     // a point on a leg, not a turning point
    kTurnPoint = 4,    // TP
    kFinishPoint = 5,  // FP
    kInterFinish = 6,  // iFP
    kInterStart = 7,   // iSP
    kLandingPoint = 8, // LND: made by the program after the FP
};

} // namespace rd
