// Flight plans: zero time (one per group and airspeed) and real time (per crew).
#include "reports/layouts/columns.h"
#include "reports/layouts/layouts.h"

#include "reports/row_source.h"

namespace rd::reports::layouts {

namespace {

// Zero prints a group's timetable from a take-off at 0:00:00 with the CasNaCPZero schedule; Real
// prints one crew with its own take-off time and the CasV schedule.
enum class PlanKind { Zero, Real };

const TextStyle kInfo{10, false, kLeft};
const TextStyle kCell{9, false, kCentre};
const TextStyle kHead{8, true, kCentre, true};

// With no wind the direction prints as 000 whatever SmerVetru holds; for example, speed 0 and
// direction 270 give "Wind: 000 deg / 0 Kts".
QString wind(const RowContext& c)
{
    const int speed = c.intField("RychlVetru");
    const QString direction =
        speed == 0 ? QStringLiteral("000") : formatValue(c.intField("SmerVetru"), TextFormat::ThreeDigits);
    return QStringLiteral("Wind: %1 deg / %2 Kts").arg(direction).arg(speed);
}

// The crew row holds no take-off time of its own; every point row carries it.
QString takeOffTime(const RowContext& c)
{
    // The crew row's own CasSt is used when it is present; otherwise the first point row under
    // this crew supplies it. With no point rows, the invalid value is passed on to formatting.
    QVariant t = c.field("CasSt");
    if (!t.isValid() && c.rows)
        if (const RowSource* points = c.rows->detailRows(c.row); points && points->rowCount() > 0)
            t = points->value(0, QStringLiteral("CasSt"));
    return formatValue(t, TextFormat::Time);
}

// Point rows get lower as a route has more points, down to this.
constexpr double kMinPointRow = 14;

// Column positions of the plan, left to right.
struct Col {
    // x is the left edge and w the width in report units. The columns abut (kPlace ends at 100,
    // where kLegTime starts), with a 5-unit gap before the remark column.
    double x, w;
};
constexpr Col kLegNo{0, 40}, kPlace{40, 60}, kLegTime{100, 80}, kSchedule{180, 80}, kInbound{260, 60}, kSpeed{320, 60},
    kTpAlt{380, 60}, kMin{440, 60}, kMax{500, 60}, kRemark{565, 153};

// Insets one unit on each side so that neighbouring cells don't touch; kInbound at top 4 gives x
// 261 and width 58.
QRectF cell(Col c, double top, double height = kRowTextHeight)
{
    return QRectF(c.x + 1, top, c.w - 2, height);
}

Layout flightPlan(PlanKind kind, bool legTimes)
{
    Layout l(kind == PlanKind::Zero ? QStringLiteral("frxNP_Zero") : QStringLiteral("frxNP_Real"));
    const double w = l.contentWidth();
    addCommonTitle(l, BandKind::PageHeader); // every plan is a page of its own

    // The height given here is replaced at the end of this band by y + 24. That gives 146 for a
    // zero-time plan and 190 for a real-time one, which has two more info lines.
    Band& crew = l.addBand(BandKind::MasterData, QStringLiteral("MasterData1"), kind == PlanKind::Zero ? 150 : 190);
    crew.newPagePerRow = true;
    double y = 4;
    // info and infoComputed place at the current y, captured by reference; the caller advances y
    // by 22 after each pair of half-width entries.
    const auto info = [&](const QString& name, double x, const QString& text) {
        crew.addText(name, QRectF(x, y, w / 2 - 10, 20), text, kInfo);
    };
    const auto infoComputed = [&](const QString& name, double x, std::function<QString(const RowContext&)> f) {
        crew.addComputed(name, QRectF(x, y, w / 2 - 10, 20), std::move(f), kInfo);
    };
    if (kind == PlanKind::Zero) {
        info(QStringLiteral("frSkp"), 0, QStringLiteral("Group No.  [Skp]"));
        info(QStringLiteral("frPVR"), w / 2, QStringLiteral("Declared TAS: [PVR] Kts"));
        y += 22;
    } else {
        info(QStringLiteral("frJmeno"), 0, QStringLiteral("Crew: [Jmeno]"));
        info(QStringLiteral("frAK"), w / 2, QStringLiteral("Team: [AK]"));
        y += 22;
        info(QStringLiteral("frTyp"), 0, QStringLiteral("Type: [Typ]"));
        info(QStringLiteral("frImatr"), w / 2, QStringLiteral("Registration: [Imatr]"));
        y += 22;
        info(QStringLiteral("frPorSt"), 0, QStringLiteral("Start sequence: [PorSt]"));
        info(QStringLiteral("frPVR"), w / 2, QStringLiteral("Declared TAS: [PVR] Kts"));
        y += 22;
    }
    infoComputed(QStringLiteral("frWind"), 0, wind);
    info(QStringLiteral("frDekl"), w / 2, QStringLiteral("Magnetic variation: [Dekl] deg"));
    // Wind and magnetic variation form the last info line, and the 30 leaves extra room before the
    // headings.
    y += 30;

    // Column headings, the leg-time heading in three named parts.
    const double h = 62;
    crew.addLabel(QStringLiteral("hLegNo"), cell(kLegNo, y, h), QStringLiteral("Leg\nNo."), kHead);
    // The leg-time heading is three separately named labels so that legTimes can hide them by name
    // at the end; together they fill 58 of the 62-unit heading height.
    crew.addLabel(QStringLiteral("frMemoLeg"), cell(kLegTime, y, 18), QStringLiteral("Leg"), kHead);
    crew.addLabel(QStringLiteral("frMemoTime"), cell(kLegTime, y + 18, 16), QStringLiteral("time"), kHead);
    crew.addLabel(QStringLiteral("frMemoHMS"), cell(kLegTime, y + 34, 24), QStringLiteral("Hrs:Min:Sec"), kHead);
    crew.addLabel(QStringLiteral("hSchedule"), cell(kSchedule, y, h), QStringLiteral("Time\nschedule\nHrs:Min:Sec"),
                  kHead);
    crew.addLabel(QStringLiteral("hInbound"), cell(kInbound, y, h), QStringLiteral("Inbound\ntrack\n[deg]"), kHead);
    crew.addLabel(QStringLiteral("hSpeed"), cell(kSpeed, y, h), QStringLiteral("Ground\nspeed\n[Kts]"), kHead);
    crew.addLabel(QStringLiteral("hTpAlt"), cell(kTpAlt, y, h), QStringLiteral("TP\naltitude\n[fts]"), kHead);
    // The altitude heading spans both the Min and Max columns (width 118), above the two
    // sub-headings that start 32 units lower.
    crew.addLabel(QStringLiteral("hAltitude"), QRectF(kMin.x + 1, y, kMin.w + kMax.w - 2, 30),
                  QStringLiteral("Altitude\non the next leg"), kHead);
    crew.addLabel(QStringLiteral("hMin"), cell(kMin, y + 32, 26), QStringLiteral("Min. [fts]"), kHead);
    crew.addLabel(QStringLiteral("hMax"), cell(kMax, y + 32, 26), QStringLiteral("Max. [fts]"), kHead);
    y += h;
    crew.addLine(QStringLiteral("frHeadLine"), QLineF(0, y, w, y));
    y += 4;
    crew.addText(QStringLiteral("frTakeOff"), QRectF(0, y, kLegTime.x - 2, 20), QStringLiteral("Take - Off"),
                 TextStyle{9, true, kLeft});
    // A zero-time plan always shows 0:00:00; a real-time plan takes the crew's take-off time.
    if (kind == PlanKind::Zero)
        crew.addText(QStringLiteral("frCasSt"), cell(kSchedule, y), QStringLiteral("0:00:00"), kCell);
    else
        crew.addComputed(QStringLiteral("frCasSt"), cell(kSchedule, y), takeOffTime, kCell);
    crew.height = y + 24;

    Band& point = l.addBand(BandKind::DetailData, QStringLiteral("DetailData1"), 26);
    point.centredTexts = true;
    point.minHeight = kMinPointRow;
    // Only rows with a leg number (CisUs above 0) show a leg time and a ground speed.
    const auto legged = [](const RowContext& c) { return c.intField("CisUs") > 0; };
    point.addField(QStringLiteral("frCisUs"), cell(kLegNo, 4), QStringLiteral("CisUs"), TextFormat::Integer, kCell);
    point.addField(QStringLiteral("frMi"), cell(kPlace, 4), QStringLiteral("Mi"), TextFormat::Plain,
                   TextStyle{9, true, kLeft});
    point.addComputed(
        QStringLiteral("frCasNaUs"), cell(kLegTime, 4),
        [legged](const RowContext& c) {
            return legged(c) ? formatValue(c.field("CasNaUs"), TextFormat::Time) : QString();
        },
        kCell);
    // The schedule column binds CasNaCPZero for a zero-time plan and CasV for a real-time one.
    point.addField(QStringLiteral("frCas"), cell(kSchedule, 4),
                   kind == PlanKind::Zero ? QStringLiteral("CasNaCPZero") : QStringLiteral("CasV"), TextFormat::Time,
                   TextStyle{9, true, kCentre});
    point.addComputed(
        QStringLiteral("frAzimBr"), cell(kInbound, 4),
        [](const RowContext& c) {
            // A track of 0 prints empty rather than as a number.
            return c.intField("AzimBr") > 0 ? formatValue(c.field("AzimBr"), TextFormat::ThreeDigits) : QString();
        },
        kCell);
    point.addComputed(
        QStringLiteral("frTR"), cell(kSpeed, 4),
        [legged](const RowContext& c) {
            // Point kind 7 gets no ground speed, even on a leg.
            if (!legged(c) || c.intField("CisMi") == 7)
                return QString();
            // The timetable leaves a leg that the wind makes unflyable at ground speed 0.
            if (c.field("TR").toDouble() <= 0 && c.field("DelkaUsOK").toDouble() > 0 && c.intField("PVR") > 0)
                return QStringLiteral("no solution");
            // When the leg length or the declared TAS is 0, a zero ground speed prints as a number
            // instead of "no solution".
            return formatValue(c.field("TR"), TextFormat::OneDecimal);
        },
        kCell);
    point.addComputed(QStringLiteral("frVyskaTP"), cell(kTpAlt, 4),
                      intIf("VyskaTP", [](const RowContext& c) { return c.intField("VyskaTP") > 0; }), kCell);
    point.addComputed(QStringLiteral("frVyskaMin"), cell(kMin, 4),
                      intIf("ZadanaVyskaMin", [](const RowContext& c) { return c.intField("ZadanaVyskaMin") > 0; }),
                      kCell);
    point.addComputed(QStringLiteral("frVyskaMax"), cell(kMax, 4),
                      intIf("ZadanaVyskaMax",
                            [](const RowContext& c) {
                                // A missing maximum, or one of 99999 or more, prints empty.
                                const QVariant v = c.field("ZadanaVyskaMax");
                                return v.isValid() && v.toInt() < 99999;
                            }),
                      kCell);
    point.addComputed(
        QStringLiteral("frRemark"), cell(kRemark, 1, 24),
        [](const RowContext& c) {
            // A touch-and-go point (CisMi 6) names the airfield from the pJmLet variable; every
            // other point gets a row of 40 dots to write on.
            if (c.intField("CisMi") == 6)
                return QStringLiteral("TOUCH AND GO AIRFIELD - ") + c.variable("pJmLet");
            return QString(40, QLatin1Char('.'));
        },
        TextStyle{7, false, kLeft, true});

    // The footer puts the crew's CasDoLnd time into the sentence on how late the answer sheet may
    // be handed over.
    Band& summary = l.addBand(BandKind::MasterFooter, QStringLiteral("Footer1"), 40);
    summary.addComputed(
        QStringLiteral("frCasDoLnd"), QRectF(0, 14, w, 20),
        [](const RowContext& c) {
            return QStringLiteral("Actual time over FP + %1 = latest time for handing over answer sheet.")
                .arg(formatValue(c.field("CasDoLnd"), TextFormat::Time));
        },
        TextStyle{9, true, kLeft});

    addCommonFooter(l, Signatures::None, false);
    // With legTimes false, the three leg-time heading labels and the leg-time cells are hidden.
    // Objects are looked up by name, so these names must match the ones given above.
    for (const char* name : {"frMemoLeg", "frMemoTime", "frMemoHMS", "frCasNaUs"})
        l.object(QString::fromLatin1(name))->visible = legTimes;
    return l;
}

} // namespace

Layout frxNP_Zero(bool legTimes)
{
    return flightPlan(PlanKind::Zero, legTimes);
}
Layout frxNP_Real(bool legTimes)
{
    return flightPlan(PlanKind::Real, legTimes);
}

} // namespace rd::reports::layouts
