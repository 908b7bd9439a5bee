/*
 * Builds the tables that describe each editable competition constant. Whole-number boxes are
 * grouped by topic (flight, landing penalties, landing areas). Masked text boxes hold the rest.
 * Each entry carries its control name, caption, range, default, and a getter and setter into
 * Settings. Each table is built once on first use and returned by reference. The text-box helpers
 * convert between the stored form, which uses '.', and the shown form, which uses the locale's
 * decimal character. leaveTextConstant checks a typed value before it reaches Settings, and
 * closeConstantsWindow saves the settings when the window closes.
 */
#include "commands/constants.h"
#include "crews/route_tables.h"

#include "data/competition_store.h"

#include <QRegularExpression>

namespace rd {

namespace {

// #member turns the member expression into the setting name, so a box for GDekl has the setting
// "GDekl". For an array element such as GArea[7], that name would keep the brackets, which is why
// RD_AREA replaces it. The setter converts through decltype(s.member), so members of other integer
// or bool types accept the int value.
#define RD_INT(control, label, min, max, def, ltc, member)                                                             \
    IntConstant                                                                                                        \
    {                                                                                                                  \
        QStringLiteral(control), QStringLiteral(#member), QStringLiteral(label), min, max, def, ltc,                   \
            [](const Settings& s) { return int(s.member); },                                                           \
            [](Settings& s, int v) { s.member = decltype(s.member)(v); }                                               \
    }
// RD_PLAIN gives a box with no label and the ltc flag false. RD_LTC gives the second box of a row,
// labelled "LTC category:", with the flag true.
#define RD_PLAIN(control, min, max, def, member) RD_INT(control, "", min, max, def, false, member)
#define RD_LTC(control, min, max, def, member) RD_INT(control, "LTC category:", min, max, def, true, member)

// Captions come as a list of pieces: one() gives a single piece, and three() splits the caption
// into three.
QStringList one(const char* text)
{
    return {QString::fromUtf8(text)};
}

QStringList three(const char* a, const char* b, const char* c)
{
    return {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c)};
}

// Each group is a title plus rows, and each row is a caption plus one or more boxes. The spaces
// around some group titles are part of the title text.
std::vector<ConstantGroup> buildFlightGroups()
{
    return {
        {QStringLiteral("General"),
         {
             {one("Time diff. [hrs]:"), {RD_PLAIN("seDifCas", -12, 12, 0, GDifCas)}},
             {one("Variation:"), {RD_PLAIN("seDekl", -30, 30, 0, GDekl)}},
         }},
        {QStringLiteral("  Take Off  "),
         {
             {one("Time slot, after T/O time [sec]:"),
              {RD_PLAIN("seTolTOPlus", 0, 1000, 60, GTolTOPlus), RD_LTC("seTolTOPlusB", 0, 1000, 60, GTolTOPlusB)}},
             {one("Time slot, before T/O time [sec]:"),
              {RD_PLAIN("seTolTOMinus", 0, 1000, 0, GTolTOMinus), RD_LTC("seTolTOMinusB", 0, 1000, 0, GTolTOMinusB)}},
             {one("Maximum penalties for T/O:"),
              {RD_PLAIN("seTrbMaxTO", 0, 1000, 100, GTrbMaxTO), RD_LTC("seTrbMaxTOB", 0, 1000, 100, GTrbMaxTOB)}},
             {one("Penalties - more than time slot - advance/delay per second:"),
              {RD_PLAIN("seTrbSecTO", 0, 1000, 3, GTrbSecTO), RD_LTC("seTrbSecTOB", 0, 1000, 3, GTrbSecTOB)}},
         }},
        {QStringLiteral("  Passing CP  "),
         {
             {one("Limit + or - second:"),
              {RD_PLAIN("seCasTolNaCP", 0, 100, 2, GCasTolNaCP), RD_LTC("seCasTolNaCPB", 0, 100, 2, GCasTolNaCPB)}},
             {one("Additional error per full second:"),
              {RD_PLAIN("seTrbSec", 0, 100, 3, GTrbSec), RD_LTC("seTrbSecB", 0, 100, 3, GTrbSecB)}},
             {three("Penalties - passing a ", "timed ", "CP - outside time g.:"),
              {RD_PLAIN("seOutCP_Mer", 0, 1000, 100, GTrbOutCP_Mer),
               RD_LTC("seOutCP_MerB", 0, 100, 100, GTrbOutCP_MerB)}},
             {one("Maximum penalties - passing a timed CP:"),
              {RD_PLAIN("seTrbMaxCP", 0, 1000, 100, GTrbMaxCP), RD_LTC("seTrbMaxCPB", 0, 1000, 100, GTrbMaxCPB)}},
             {three("Penalties - passing a ", "not timed ", "CP - outside time g.:"),
              {RD_PLAIN("seOutCP_Nemer", 0, 1000, 100, GTrbOutCP_Nemer),
               RD_LTC("seOutCP_NemerB", 0, 1000, 100, GTrbOutCP_NemerB)}},
         }},
        {QStringLiteral("  Other penalties  "),
         {
             {three("Flying below the ", "minimum", " GPS altitude (each time):"),
              {RD_PLAIN("seTrbVyskaMin", 0, 1000, 200, GTrbVyskaMin),
               RD_INT("seTrbVyskaMinZaLet", "Max.per flight:", 0, 9999, 200, false, GTrbVyskaMinZaLet)}},
             {three("Flying above the ", "maximum", " GPS altitude (each time):"),
              {RD_PLAIN("seTrbVyskaMax", 0, 1000, 200, GTrbVyskaMax),
               RD_INT("seTrbVyskaMaxZaLet", "Max.per flight:", 0, 9999, 200, false, GTrbVyskaMaxZaLet)}},
             {one("Circling or backtrack. (each time):"),
              {RD_PLAIN("seTrbKrouzeni", 0, 1000, 100, GTrbKrouzeni),
               RD_INT("SpinEditTrbKrouzeniZaLet", "Max.per flight:", 0, 9999, 1000, false, GTrbKrouzeniZaLet),
               RD_LTC("seTrbKrouzeniB", 0, 1000, 100, GTrbKrouzeniB),
               RD_INT("SpinEditTrbKrouzeniZaLetB", "Max.per flight:", 0, 9999, 1000, true, GTrbKrouzeniZaLetB)}},
             {one("Late submission of competition answer sheet:"), {RD_PLAIN("seTrbLate", 0, 1000, 300, GTrbLate)}},
         }},
    };
}

// Expands to two boxes. The second box's control and member get a B suffix through string-literal
// joining and token pasting: "seOut1"/GOut1 becomes "seOut1B"/GOut1B. Both boxes start with a
// default of 0, which buildLandingPenalties replaces.
#define RD_LANDING(control, member)                                                                                    \
    RD_INT(control, "", 0, 1000, 0, false, member),                                                                    \
        RD_INT(control "B", "Advanced category:", 0, 1000, 0, true, member##B)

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
    // Replaces the macro's 0 with whatever a freshly constructed Settings holds, so the defaults
    // shown here always match those of a new competition.
    for (ConstantRow& row : group.rows)
        for (IntConstant& box : row.boxes)
            box.defaultValue = box.get(defaults);
    return group;
}

// Takes the constant by value and returns the copy with only its setting name changed.
IntConstant namedSetting(IntConstant constant, const char* setting)
{
    constant.setting = QString::fromLatin1(setting);
    return constant;
}

// One row per area letter. The setting name is forced to "GArea" plus the letter, so GArea[7] is
// reached as "GAreaH". For X and Y the forced name matches the member name anyway.
#define RD_AREA(letter, member)                                                                                        \
    ConstantRow                                                                                                        \
    {                                                                                                                  \
        one("Area  " letter),                                                                                          \
        {                                                                                                              \
            namedSetting(RD_INT("se" letter, "", 0, 1000, 0, false, member), "GArea" letter)                           \
        }                                                                                                              \
    }

ConstantGroup buildLandingAreas()
{
    // The rows run from H (index 7) down to A (index 0), followed by X and Y.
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
    // Same default replacement as for the landing penalties: every area box starts from the value
    // in a new Settings.
    const Settings defaults;
    for (ConstantRow& row : group.rows)
        for (IntConstant& box : row.boxes)
            box.defaultValue = box.get(defaults);
    return group;
}

// Each entry names the box, its caption, whether it holds three digits or a decimal, what storing
// does on leave, a flag, and the Settings QString member that holds it.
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

// Trims the text and turns the locale decimal character into '.': with ',' as decimal, " 1,50 "
// becomes "1.50". With '.' as decimal, the text is only trimmed.
QString decimalToStored(const QString& text, QChar decimal)
{
    QString result = text.trimmed();
    result.replace(decimal, QLatin1Char('.'));
    return result;
}

} // namespace

// Each accessor builds its table once and returns a reference that stays valid for the whole run.
// Rules in other files can therefore keep references to entries.
const std::vector<ConstantGroup>& flightConstantGroups()
{
    static const std::vector<ConstantGroup> groups = buildFlightGroups();
    return groups;
}

const ConstantGroup& landingPenaltyGroup()
{
    static const ConstantGroup group = buildLandingPenalties();
    return group;
}

const ConstantGroup& landingAreaGroup()
{
    static const ConstantGroup group = buildLandingAreas();
    return group;
}

const std::vector<TextConstant>& textConstants()
{
    static const std::vector<TextConstant> constants = buildTextConstants();
    return constants;
}

// In a Qt input mask, '9' requires a digit and ";_" shows blanks as '_'. The decimal kind becomes
// "9,99;_" when the decimal character is ','.
QString inputMask(TextConstant::Kind kind, QChar decimal)
{
    if (kind == TextConstant::Kind::ThreeDigits)
        return QStringLiteral("999;_");
    return QStringLiteral("9") + decimal + QStringLiteral("99;_");
}

// For the three-digit kind, a stored whole number from 0 to 999 is zero-padded: "7" shows as
// "007". For the decimal kind, a number shows with two decimals and the locale character: "0.5"
// with ',' shows as "0,50". Text that does not parse is shown as stored, though a decimal box
// still has its '.' replaced.
QString displayText(const TextConstant& constant, const Settings& settings, QChar decimal)
{
    const QString stored = (settings.*constant.member).trimmed();
    if (constant.kind == TextConstant::Kind::ThreeDigits) {
        bool ok = false;
        const int value = stored.toInt(&ok);
        return ok && value >= 0 && value <= 999 ? QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0')) : stored;
    }
    bool ok = false;
    const double value = stored.toDouble(&ok);
    QString text = ok ? QString::number(value, 'f', 2) : stored;
    return text.replace(QLatin1Char('.'), decimal);
}

// display is always filled. After a refusal it shows the value still in Settings, so the box can
// revert. remembered is the text the box showed before editing.
TextLeaveResult leaveTextConstant(const TextConstant& constant, Settings& settings, const QString& typed,
                                  const QString& remembered, QChar decimal)
{
    TextLeaveResult result;
    QString& target = settings.*constant.member;
    const QString text = typed.trimmed();
    // Called before target is written, so display comes from the previous value.
    auto refuse = [&](const QString& error) {
        result.error = error;
        result.display = displayText(constant, settings, decimal);
        return result;
    };

    if (constant.kind == TextConstant::Kind::ThreeDigits) {
        static const QRegularExpression threeDigits(QStringLiteral("^\\d{3}$"));
        // Three digits are required: a box left as "12_" trims to "12" and is refused.
        if (!threeDigits.match(text).hasMatch())
            return refuse(
                QStringLiteral("\"%1\" needs all three digits; the previous value is kept.").arg(constant.caption));
        target = text;
    } else {
        // A box left with its last digits blank reads as the number typed so far.
        const QString number = decimalToStored(text, decimal);
        bool ok = false;
        const double value = number.toDouble(&ok);
        // A leading '.' means the first digit was left blank. ",50" becomes ".50", which parses as
        // 0.5 but is refused; "1," becomes "1." and is stored as 1.00.
        if (!ok || number.startsWith(QLatin1Char('.')))
            return refuse(QStringLiteral("'%1' is not a valid floating point value.").arg(text));
        // StoreAsTyped keeps the normalized text, such as "1.5". The other modes store two
        // decimals, such as "1.50". For three-digit boxes the typed digits are stored whatever
        // their onLeave is.
        target = constant.onLeave == TextConstant::OnLeave::StoreAsTyped ? number : QString::number(value, 'f', 2);
    }
    result.stored = true;
    result.display = displayText(constant, settings, decimal);
    // Only Store boxes ask for a course-drawing refresh, and only when the shown value changed.
    // Comparing shown forms means retyping "1.50" for "1.5" is no change.
    result.refreshCourseDrawings =
        constant.onLeave == TextConstant::OnLeave::Store && result.display != remembered.trimmed();
    return result;
}

// The category choice is written before saving, so the saved settings include it. DoplnDoEx runs
// only when variationLeft is set.
void closeConstantsWindow(Competition& competition, bool ltcCategory, bool variationLeft, UserDialogs& dialogs)
{
    competition.settings.GUkaz_2_Cat = ltcCategory;
    saveSettings(competition, dialogs);
    if (variationLeft)
        DoplnDoEx(competition, dialogs);
}

} // namespace rd
