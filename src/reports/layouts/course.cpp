/*
 * Builds the route description list, one row per point of the route. Each row shows the leg
 * number, the place name, a short label for the place type, latitude and longitude in degrees and
 * decimal minutes, and the altitudes. Rows with a positive leg number also show the leg distance
 * and true track. The inbound track shows whenever AzimBr is positive. The page header is 48 high,
 * which leaves room for three-line headings. The list has no signature block.
 */
#include "data/routes.h"
#include "reports/layouts/columns.h"
#include "reports/layouts/layouts.h"

#include <cmath>

namespace rd::reports::layouts {

namespace {

// 49.2057 -> N 49°12.342'
QString coordinate(const QVariant& v, QChar positive, QChar negative)
{
    // Only an invalid value is blank. A valid value that does not convert to a number prints as "N
    // 0°00.000'" (or the given positive letter).
    if (!v.isValid())
        return {};
    const double d = v.toDouble();
    const double a = std::abs(d);
    int degrees = int(a);
    // Minutes are rounded to three decimals before the carry. For example, 49.999999 gives
    // 59.99994 minutes, which rounds to 60.000 and carries to 50°00.000'.
    double minutes = std::round((a - degrees) * 60.0 * 1000.0) / 1000.0;
    if (minutes >= 60.0) {
        ++degrees;
        minutes -= 60.0;
    }
    // The letter comes from the sign, and the degrees are taken from the absolute value, so -0.5
    // gives "S 0°30.000'". The minutes are padded to width 6, as in "05.500".
    return QStringLiteral("%1 %2°%3'")
        .arg(d < 0 ? negative : positive)
        .arg(degrees)
        .arg(minutes, 6, 'f', 3, QLatin1Char('0'));
}

// Turns a route place code into its short label; an unknown code prints blank.
QString placeType(int code)
{
    switch (code) {
    case kTakeOff: return QStringLiteral("T/O");
    case kStartPoint: return QStringLiteral("SP");
    case kLegPoint: return QStringLiteral("CP");
    case kTurnPoint: return QStringLiteral("TP");
    case kFinishPoint: return QStringLiteral("FP");
    case kInterFinish: return QStringLiteral("iFP");
    case kInterStart: return QStringLiteral("iSP");
    case kLandingPoint: return QStringLiteral("LND");
    default: return {};
    }
}

} // namespace

Layout frxTrat()
{
    // A legged row is one with a positive leg number; only such rows show the leg distance and the
    // true track.
    const auto legged = [](const RowContext& c) { return c.intField("CisUs") > 0; };
    return listLayout(QStringLiteral("frxTrat"),
                      {
                          {"frCisUs", "Leg\nNo.", 45, "CisUs", TextFormat::Integer, kCentre},
                          {"frMisto", "Place\nname", 70, "Misto"},
                          {"frCisMi",
                           "Place\ntype",
                           55,
                           {},
                           TextFormat::Plain,
                           kCentre,
                           [](const RowContext& c) { return placeType(c.intField("CisMi")); }},
                          {"frLatit",
                           "Latitude",
                           105,
                           {},
                           TextFormat::Plain,
                           kCentre,
                           [](const RowContext& c) { return coordinate(c.field("Latit"), u'N', u'S'); }},
                          {"frLong",
                           "Longitude",
                           115,
                           {},
                           TextFormat::Plain,
                           kCentre,
                           [](const RowContext& c) { return coordinate(c.field("Long"), u'E', u'W'); }},
                          {"frVyskaTP",
                           "TP\naltitude\n[ft]",
                           60,
                           {},
                           TextFormat::Plain,
                           kCentre,
                           intIf("VyskaTP", [](const RowContext& c) { return c.intField("VyskaTP") > 0; })},
                          {"frVyskaMin", "Altitude\nMin.\n[ft]", 60, "ZadanaVyskaMinPrint", TextFormat::Plain, kCentre},
                          {"frVyskaMax", "Altitude\nMax.\n[ft]", 60, "ZadanaVyskaMaxPrint", TextFormat::Plain, kCentre},
                          {"frDelkaUs",
                           "Distance\n[NM]",
                           50,
                           {},
                           TextFormat::Plain,
                           kCentre,
                           [legged](const RowContext& c) {
                               // On a legged row, a missing DelkaUsOK still prints blank, because
                               // formatValue blanks invalid values.
                               return legged(c) ? formatValue(c.field("DelkaUsOK"), TextFormat::OneDecimal) : QString();
                           }},
                          {"frTUZ",
                           "True\ntrack",
                           48,
                           {},
                           TextFormat::Plain,
                           kCentre,
                           [legged](const RowContext& c) {
                               return legged(c) ? formatValue(c.field("TUZ_OK"), TextFormat::ThreeDigits) : QString();
                           }},
                          {"frAzimBr",
                           "Inbound\ntrack",
                           50,
                           {},
                           TextFormat::Plain,
                           kCentre,
                           [](const RowContext& c) {
                               // AzimBr 45 prints "045"; zero or negative prints blank.
                               return c.intField("AzimBr") > 0 ? formatValue(c.field("AzimBr"), TextFormat::ThreeDigits)
                                                               : QString();
                           }},
                      },
                      Signatures::None, 48);
}

} // namespace rd::reports::layouts
