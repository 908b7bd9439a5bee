/*
 * Holds the tables of integer and text constants for the settings window, and the rules for
 * storing what is typed into them. The builders list groups of rows of IntConstant boxes; each box
 * ties a control name to its setting, caption, default, LTC flag and a getter. takeLimits then
 * copies each box's minimum and maximum from settingRange, and each public accessor builds its
 * table once into a function-local static. leaveTextConstant checks a typed text constant, stores
 * it through setSetting and reports whether the course drawings need redrawing. Integer values go
 * through storeConstant, which shows any refusal.
 */
#include "workflows/constant_workflows.h"

#include "common/time_zones.h"
#include "workflows/setting_workflows.h"

#include "data/competition_store.h"
#include "data/settings_line.h"

#include <QRegularExpression>

#include <stdexcept>

namespace rd {

namespace {

// The limits of a box are those of its setting (settings_line.cpp).
#define RD_INT(control, label, def, ltc, member)                                                                       \
    IntConstant                                                                                                        \
    {                                                                                                                  \
        QStringLiteral(control), QStringLiteral(#member), QStringLiteral(label), 0, 0, def, ltc,                       \
            [](const Settings& s) { return int(s.member); }                                                            \
    }
// The setting name is the member name as text: RD_PLAIN("seDekl", 0, GDekl) names setting "GDekl".
// Minimum and maximum start at 0 and are filled by takeLimits.
#define RD_PLAIN(control, def, member) RD_INT(control, "", def, false, member)
// An LTC box differs from a plain one by its "LTC category:" label and its ltc flag.
#define RD_LTC(control, def, member) RD_INT(control, "LTC category:", def, true, member)

QStringList one(const char* text)
{
    return {QString::fromUtf8(text)};
}

QStringList three(const char* a, const char* b, const char* c)
{
    return {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c)};
}

// The flight group defaults are written out here, unlike the landing groups, which read theirs
// from a new Settings.
std::vector<ConstantGroup> buildFlightGroups()
{
    return {
        {QStringLiteral("General"),
         {
             {one("Time diff. [hrs]:"), {RD_PLAIN("seDifCas", 0, GDifCas)}},
             {one("Variation:"), {RD_PLAIN("seDekl", 0, GDekl)}},
         }},
        {QStringLiteral("  Take Off  "),
         {
             {one("Time slot, after T/O time [sec]:"),
              {RD_PLAIN("seTolTOPlus", 60, GTolTOPlus), RD_LTC("seTolTOPlusB", 60, GTolTOPlusB)}},
             {one("Time slot, before T/O time [sec]:"),
              {RD_PLAIN("seTolTOMinus", 0, GTolTOMinus), RD_LTC("seTolTOMinusB", 0, GTolTOMinusB)}},
             {one("Maximum penalties for T/O:"),
              {RD_PLAIN("seTrbMaxTO", 100, GTrbMaxTO), RD_LTC("seTrbMaxTOB", 100, GTrbMaxTOB)}},
             {one("Penalties - more than time slot - advance/delay per second:"),
              {RD_PLAIN("seTrbSecTO", 3, GTrbSecTO), RD_LTC("seTrbSecTOB", 3, GTrbSecTOB)}},
         }},
        {QStringLiteral("  Passing CP  "),
         {
             {one("Limit + or - second:"),
              {RD_PLAIN("seCasTolNaCP", 2, GCasTolNaCP), RD_LTC("seCasTolNaCPB", 2, GCasTolNaCPB)}},
             {one("Additional error per full second:"),
              {RD_PLAIN("seTrbSec", 3, GTrbSec), RD_LTC("seTrbSecB", 3, GTrbSecB)}},
             {three("Penalties - passing a ", "timed ", "CP - outside time g.:"),
              {RD_PLAIN("seOutCP_Mer", 100, GTrbOutCP_Mer), RD_LTC("seOutCP_MerB", 100, GTrbOutCP_MerB)}},
             {one("Maximum penalties - passing a timed CP:"),
              {RD_PLAIN("seTrbMaxCP", 100, GTrbMaxCP), RD_LTC("seTrbMaxCPB", 100, GTrbMaxCPB)}},
             {three("Penalties - passing a ", "not timed ", "CP - outside time g.:"),
              {RD_PLAIN("seOutCP_Nemer", 100, GTrbOutCP_Nemer), RD_LTC("seOutCP_NemerB", 100, GTrbOutCP_NemerB)}},
         }},
        {QStringLiteral("  Other penalties  "),
         {
             {three("Flying below the ", "minimum", " GPS altitude (each time):"),
              {RD_PLAIN("seTrbVyskaMin", 200, GTrbVyskaMin),
               RD_INT("seTrbVyskaMinZaLet", "Max.per flight:", 200, false, GTrbVyskaMinZaLet)}},
             {three("Flying above the ", "maximum", " GPS altitude (each time):"),
              {RD_PLAIN("seTrbVyskaMax", 200, GTrbVyskaMax),
               RD_INT("seTrbVyskaMaxZaLet", "Max.per flight:", 200, false, GTrbVyskaMaxZaLet)}},
             {one("Circling or backtrack. (each time):"),
              {RD_PLAIN("seTrbKrouzeni", 100, GTrbKrouzeni),
               RD_INT("SpinEditTrbKrouzeniZaLet", "Max.per flight:", 1000, false, GTrbKrouzeniZaLet),
               RD_LTC("seTrbKrouzeniB", 100, GTrbKrouzeniB),
               RD_INT("SpinEditTrbKrouzeniZaLetB", "Max.per flight:", 1000, true, GTrbKrouzeniZaLetB)}},
             {one("Late submission of competition answer sheet:"), {RD_PLAIN("seTrbLate", 300, GTrbLate)}},
         }},
    };
}

// Each row gets a pair of boxes. RD_LANDING("sePWR", GPWR) makes sePWR for GPWR and sePWRB for
// GPWRB, the second labelled "Advanced category:" and marked LTC.
#define RD_LANDING(control, member)                                                                                    \
    RD_INT(control, "", 0, false, member), RD_INT(control "B", "Advanced category:", 0, true, member##B)

ConstantGroup buildLandingPenalties()
{
    ConstantGroup group{
        QStringLiteral("Landing"),
        {
            {one("Landig out of landing box, rolling out of the box (left/right):"), {RD_LANDING("seOut1", GOut1)}},
            {one("Applying power after touchdown, within the landing box:"), {RD_LANDING("sePWR", GPWR)}},
            {one("Go around without touching ground, (without being forced):"), {RD_LANDING("seNo_TaG", GNo_TaG)}},
            {one("Go around instead of full stop:"), {RD_LANDING("seAfter_TaG", GAfter_TaG)}},
            {one("No attempt to land at designated landing field:"), {RD_LANDING("seNo_LND", GNo_LND)}},
            {one("Abnormal landing:"), {RD_LANDING("seAbn", GAbn)}},
            {one("Maximum penalties per landing:"), {RD_LANDING("seMax_Lnd", GMax_Lnd)}},
        }};
    // The defaults are those of a new competition.
    const Settings defaults;
    // Each box's default is read through its getter from a default-constructed Settings, replacing
    // the 0 given in RD_LANDING.
    for (ConstantRow& row : group.rows)
        for (IntConstant& box : row.boxes)
            box.defaultValue = box.get(defaults);
    return group;
}

// Replaces the setting name that RD_INT took from the member text, because text such as "GArea[7]"
// does not name a setting.
IntConstant namedSetting(IntConstant constant, const char* setting)
{
    constant.setting = QString::fromLatin1(setting);
    return constant;
}

// RD_AREA("H", GArea[7]) gives control "seH" and setting "GAreaH", read from GArea[7].
#define RD_AREA(letter, member)                                                                                        \
    ConstantRow                                                                                                        \
    {                                                                                                                  \
        one("Area  " letter),                                                                                          \
        {                                                                                                              \
            namedSetting(RD_INT("se" letter, "", 0, false, member), "GArea" letter)                                    \
        }                                                                                                              \
    }

ConstantGroup buildLandingAreas()
{
    // Rows run from H (GArea[7]) down to A (GArea[0]), then X and Y.
    ConstantGroup group{QStringLiteral("Area penalties"),
                        {
                            RD_AREA("H", GArea[7]),
                            RD_AREA("G", GArea[6]),
                            RD_AREA("F", GArea[5]),
                            RD_AREA("E", GArea[4]),
                            RD_AREA("D", GArea[3]),
                            RD_AREA("C", GArea[2]),
                            RD_AREA("B", GArea[1]),
                            RD_AREA("A", GArea[0]),
                            RD_AREA("X", GAreaX),
                            RD_AREA("Y", GAreaY),
                        }};
    // As for the landing penalties, the defaults are those of a new Settings.
    const Settings defaults;
    for (ConstantRow& row : group.rows)
        for (IntConstant& box : row.boxes)
            box.defaultValue = box.get(defaults);
    return group;
}

// Each entry gives the control, caption, input kind, the rule for storing on leave, a flag and the
// Settings member shown.
std::vector<TextConstant> buildTextConstants()
{
    using K = TextConstant::Kind;
    using L = TextConstant::OnLeave;
    return {
        {QStringLiteral("meSirBrTO"), QStringLiteral("TO gate width [m]:"), K::ThreeDigits, L::Store, false,
         &Settings::GSirBrTO},
        {QStringLiteral("meSirBrLet"), QStringLiteral("\"Timegate\" width [NM]:"), K::Decimal, L::Store, false,
         &Settings::GSirBrLet},
        {QStringLiteral("meSirLinSP"), QStringLiteral("\"Ext. line\" at SP width [NM]:"), K::Decimal, L::Store, false,
         &Settings::GSirLinSP},
        {QStringLiteral("meSirLinTP"), QStringLiteral("\"Ext.line\"at TPs' width [NM]:"), K::Decimal,
         L::StoreTwoDecimals, false, &Settings::GSirLinTP},
        {QStringLiteral("meCasPoCP"), QString::fromUtf8("Čas bez TrB po CP [sec]"), K::ThreeDigits, L::StoreAsTyped,
         true, &Settings::GCasPoCP},
        {QStringLiteral("mePolomerTP"), QString::fromUtf8("Poloměr kr.naTP [NM]"), K::Decimal, L::StoreTwoDecimals,
         true, &Settings::GPolomerTP},
    };
}

// Every box takes its limits from the range of its setting name, so a setting name must be right
// for its box to get its limits.
ConstantGroup takeLimits(ConstantGroup group)
{
    for (ConstantRow& row : group.rows)
        for (IntConstant& box : row.boxes) {
            const SettingRange range = settingRange(box.setting);
            box.minimum = range.minimum;
            box.maximum = range.maximum;
        }
    return group;
}

// With ',' as separator, " 1,25 " becomes "1.25".
QString decimalToStored(const QString& text, QChar decimal)
{
    QString result = text.trimmed();
    result.replace(decimal, QLatin1Char('.'));
    return result;
}

} // namespace

const std::vector<ConstantGroup>& flightConstantGroups()
{
    // The groups are built and given their limits on the first call only, and later calls return
    // the same table.
    static const std::vector<ConstantGroup> groups = [] {
        std::vector<ConstantGroup> built = buildFlightGroups();
        for (ConstantGroup& group : built)
            group = takeLimits(std::move(group));
        return built;
    }();
    return groups;
}

const ConstantGroup& landingPenaltyGroup()
{
    static const ConstantGroup group = takeLimits(buildLandingPenalties());
    return group;
}

const ConstantGroup& landingAreaGroup()
{
    static const ConstantGroup group = takeLimits(buildLandingAreas());
    return group;
}

const std::vector<TextConstant>& textConstants()
{
    static const std::vector<TextConstant> constants = buildTextConstants();
    return constants;
}

// ThreeDigits boxes take three digits; decimal boxes take one digit, the separator and two digits,
// so ',' gives "9,99;_". Blanks show as '_'.
QString inputMask(TextConstant::Kind kind, QChar decimal)
{
    if (kind == TextConstant::Kind::ThreeDigits)
        return QStringLiteral("999;_");
    return QStringLiteral("9") + decimal + QStringLiteral("99;_");
}

// The two-letter prefix of the control is dropped: "meSirBrTO" gives "GSirBrTO".
QString settingOf(const TextConstant& constant)
{
    return QStringLiteral("G") + constant.control.mid(2);
}

// Decimal kinds show the given separator in place of '.', while three-digit values show as stored.
QString displayText(const TextConstant& constant, const Settings& settings, QChar decimal)
{
    const bool threeDigits = constant.kind == TextConstant::Kind::ThreeDigits;
    QString text = maskedSettingText(settings.*constant.member, threeDigits);
    return threeDigits ? text : text.replace(QLatin1Char('.'), decimal);
}

TextLeaveResult leaveTextConstant(const TextConstant& constant, Settings& settings, const QString& typed,
                                  const QString& remembered, QChar decimal)
{
    TextLeaveResult result;
    QString target;
    const QString text = typed.trimmed();
    // A refusal stores nothing and redisplays the value still in the settings, so the box returns
    // to its previous value.
    auto refuse = [&](const QString& error) {
        result.error = error;
        result.display = displayText(constant, settings, decimal);
        return result;
    };

    if (constant.kind == TextConstant::Kind::ThreeDigits) {
        // Exactly three digits: "045" is accepted and "45" is refused.
        static const QRegularExpression threeDigits(QStringLiteral("^\\d{3}$"));
        if (!threeDigits.match(text).hasMatch())
            return refuse(
                QStringLiteral("\"%1\" needs all three digits; the previous value is kept.").arg(constant.caption));
        target = text;
    } else {
        // A box left with its last digits blank reads as the number typed so far.
        const QString number = decimalToStored(text, decimal);
        bool ok = false;
        const double value = number.toDouble(&ok);
        if (!ok || number.startsWith(QLatin1Char('.')))
            return refuse(QStringLiteral("'%1' is not a valid floating point value.").arg(text));
        // StoreAsTyped keeps "1.5" as typed; both other leave rules store it as "1.50".
        target = constant.onLeave == TextConstant::OnLeave::StoreAsTyped ? number : QString::number(value, 'f', 2);
    }
    // setSetting may still refuse the text; its refusal is shown the same way as the checks above.
    const SettingEdit edit = setSetting(settings, settingOf(constant), target);
    if (!edit.refusal.isEmpty())
        return refuse(edit.refusal);
    result.stored = true;
    result.display = displayText(constant, settings, decimal);
    // The box compares with what it showed when entered.
    result.refreshCourseDrawings =
        settingEffect(settingOf(constant)) == SettingEffect::RedrawCourseKml && result.display != remembered.trimmed();
    return result;
}

// The value is stored as text through setSetting; a refusal is shown and also returned so callers
// can stop.
SettingEdit storeConstant(Settings& settings, const QString& setting, int value, UserDialogs& dialogs)
{
    const SettingEdit edit = setSetting(settings, setting, QString::number(value));
    if (!edit.refusal.isEmpty())
        dialogs.error(edit.refusal);
    return edit;
}

// The zone's offset from UTC is taken for the given date and stored as GDifCas. Either failure
// shows its message and returns nullopt.
std::optional<int> storeTimeDifferenceOfZone(Settings& settings, const QByteArray& zoneId, const QDate& date,
                                             UserDialogs& dialogs)
{
    const ZoneHours zone = hoursFromUtc(zoneId, date);
    if (!zone.hours) {
        dialogs.error(zone.refusal);
        return std::nullopt;
    }
    if (!storeConstant(settings, QStringLiteral("GDifCas"), *zone.hours, dialogs).refusal.isEmpty())
        return std::nullopt;
    return zone.hours;
}

// A tick is stored as 1 and no tick as 0.
SettingEdit storeTick(Settings& settings, const QString& setting, bool on, UserDialogs& dialogs)
{
    return storeConstant(settings, setting, on ? 1 : 0, dialogs);
}

// The LTC choice is stored as "1" or "0", and a refusal of it is thrown as a logic error rather
// than shown. The settings are saved afterwards.
void closeConstantsWindow(Competition& competition, bool ltcCategory, bool variationLeft, UserDialogs& dialogs)
{
    const SettingEdit edit = setSetting(competition.settings, QStringLiteral("GUkaz_2_Cat"),
                                        ltcCategory ? QStringLiteral("1") : QStringLiteral("0"));
    if (!edit.refusal.isEmpty())
        throw std::logic_error(edit.refusal.toStdString());
    saveSettings(competition, dialogs);
    // Only when the variation box was left are the headings copied, through the setting effects.
    if (variationLeft)
        runSettingEffects(competition, SettingEffects{.copyHeadings = true}, dialogs);
}

} // namespace rd
