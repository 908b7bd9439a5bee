/*
 * Sets competition settings by name from text values. A table of rules, built once, maps each
 * settable name to a check. The check parses the value, writes it into a Settings copy through
 * setSettingFromText or the constants-window logic, and reports a follow-up effect. applySettings
 * applies every pair to one copy, so a single refusal leaves the competition untouched. It then
 * checks that route numbers are distinct, stores the copy, runs each collected effect once, and
 * saves.
 */
#include "commands/setting_edit.h"
#include "crews/route_tables.h"

#include "commands/constants.h"
#include "commands/route_numbers.h"
#include "common/day_time.h"
#include "course/course_exports.h"
#include "crews/wind_propagation.h"
#include "data/competition_store.h"
#include "data/settings_line.h"

#include <QRegularExpression>

#include <functional>
#include <map>
#include <set>

namespace rd {

namespace {

// Effects are only collected while checking. They run after every value has passed and the
// settings are stored.
enum class Effect { None, RedrawCourseKml, CopyHeadings, PropagateWind };

// Checks a value given for a setting; stores it into `settings` and tells
// its effect, or returns the reason it is refused.
using Rule = std::function<QString(Settings& settings, const QString& value, Effect* effect)>;

// Wraps the pattern as ^(?:pattern)$, so it must match the whole value. A new expression is
// compiled on each call.
bool matches(const QString& pattern, const QString& value)
{
    return QRegularExpression(QStringLiteral("^(?:%1)$").arg(pattern)).match(value).hasMatch();
}

QString storeAsFile(Settings& settings, const QString& name, const QString& value)
{
    return setSettingFromText(settings, name, value);
}

// At most nine digits, so toInt cannot overflow. The normalized number is stored, so "007" is
// stored as "7". The effect is reported only when the value is accepted.
Rule wholeNumber(const QString& name, int minimum, int maximum, Effect effect = Effect::None)
{
    return [=](Settings& settings, const QString& value, Effect* out) -> QString {
        bool ok = matches(QStringLiteral("-?[0-9]{1,9}"), value);
        const int number = value.toInt();
        if (!ok || number < minimum || number > maximum)
            return QStringLiteral("%1 takes a whole number from %2 to %3; '%4' was not stored.")
                .arg(name)
                .arg(minimum)
                .arg(maximum)
                .arg(value);
        *out = effect;
        return storeAsFile(settings, name, QString::number(number));
    };
}

// Only exactly "0" or "1" is accepted; "true" or " 1" is refused.
Rule flag(const QString& name)
{
    return [=](Settings& settings, const QString& value, Effect*) -> QString {
        if (value != QLatin1String("0") && value != QLatin1String("1"))
            return QStringLiteral("%1 takes 0 or 1; '%2' was not stored.").arg(name, value);
        return storeAsFile(settings, name, value);
    };
}

// parseHms gives a fraction of a day, so anything at or above 1.0 is 24 hours or more: "23:59:59"
// passes and "24:00:00" is refused. The value is stored as typed.
Rule time(const QString& name)
{
    return [=](Settings& settings, const QString& value, Effect*) -> QString {
        const auto parsed = parseHms(value);
        if (!matches(QStringLiteral("[0-9]{1,2}:[0-9]{2}:[0-9]{2}"), value) || !parsed || *parsed >= 1.0)
            return QStringLiteral("%1 takes a time h:mm:ss below 24 hours; '%2' was not stored.").arg(name, value);
        return storeAsFile(settings, name, value);
    };
}

// The time pickers of the starting-list windows: whole minutes below an
// hour, the technical time hours and minutes.
Rule pickerTime(const QString& name, bool hours, Effect effect)
{
    // Seconds may only be ":00". Without hours, the time must be below 1/24 of a day: "0:45"
    // passes and "1:00" is refused. formatHms stores the parsed time in its own form.
    return [=](Settings& settings, const QString& value, Effect* out) -> QString {
        const auto parsed = parseHms(value);
        const bool fits = matches(QStringLiteral("[0-9]{1,2}:[0-9]{2}(:00)?"), value) && parsed && *parsed < 1.0
                          && (hours || *parsed < 1.0 / 24);
        if (!fits)
            return QStringLiteral("%1 takes %2 (h:mm); '%3' was not stored.")
                .arg(name,
                     hours ? QStringLiteral("hours and whole minutes") : QStringLiteral("whole minutes below an hour"),
                     value);
        *out = effect;
        return storeAsFile(settings, name, formatHms(*parsed));
    };
}

// The length is counted in QString units (UTF-16). Any control character, such as a tab or a
// newline, is refused.
Rule text(const QString& name, int maximum, Effect effect)
{
    return [=](Settings& settings, const QString& value, Effect* out) -> QString {
        if (value.size() > maximum)
            return QStringLiteral("%1 takes at most %2 characters; it was not stored.").arg(name).arg(maximum);
        for (QChar c : value)
            if (c.category() == QChar::Other_Control)
                return QStringLiteral("%1 must not hold control characters; it was not stored.").arg(name);
        *out = effect;
        return storeAsFile(settings, name, value);
    };
}

// A masked box of the constants window: the value must fill its mask (three
// digits, or a digit, "." and two digits), since the course file for the
// evaluator takes it in fixed columns.
Rule maskedBox(const TextConstant& constant)
{
    // Drops the two-letter control prefix and adds "G": "meSirBrTO" becomes "GSirBrTO".
    const QString name = QStringLiteral("G") + constant.control.mid(2);
    // Keeps a reference to the entry; it stays valid because textConstants() returns a table built
    // once for the whole run.
    return [=, &constant](Settings& settings, const QString& value, Effect* out) -> QString {
        const bool threeDigits = constant.kind == TextConstant::Kind::ThreeDigits;
        // Stricter than the window itself: the box must be full and use '.'. "1.5" is refused and
        // "1.50" accepted; "7" is refused and "007" accepted.
        if (!matches(threeDigits ? QStringLiteral("[0-9]{3}") : QStringLiteral("[0-9]\\.[0-9]{2}"), value))
            return QStringLiteral("%1 takes %2 as its box shows them; '%3' was not stored.")
                .arg(name, threeDigits ? QStringLiteral("three digits") : QStringLiteral("a digit, '.' and two digits"),
                     value);
        // The current value in the box's shown form serves as the remembered text, so the course
        // drawing is redrawn only when the value really changes.
        const QString before = displayText(constant, settings, QLatin1Char('.'));
        const TextLeaveResult left = leaveTextConstant(constant, settings, value, before, QLatin1Char('.'));
        if (!left.error.isEmpty())
            return QStringLiteral("%1: %2").arg(name, left.error);
        if (left.refreshCourseDrawings)
            *out = Effect::RedrawCourseKml;
        // An empty answer means accepted. leaveTextConstant has already written the value into
        // settings.
        return {};
    };
}

// Later assignments to the same name replace earlier ones. Among the boxes, only GDekl reports
// CopyHeadings.
std::map<QString, Rule> makeRules()
{
    std::map<QString, Rule> rules;
    const auto addBoxes = [&](const ConstantGroup& group) {
        for (const ConstantRow& row : group.rows)
            for (const IntConstant& box : row.boxes)
                rules[box.setting] =
                    wholeNumber(box.setting, box.minimum, box.maximum,
                                box.setting == QLatin1String("GDekl") ? Effect::CopyHeadings : Effect::None);
    };
    for (const ConstantGroup& group : flightConstantGroups())
        addBoxes(group);
    addBoxes(landingPenaltyGroup());
    addBoxes(landingAreaGroup());
    for (const TextConstant& constant : textConstants())
        rules[QStringLiteral("G") + constant.control.mid(2)] = maskedBox(constant);

    for (const char* name : {"GUkaz_2_Cat", "GKmlCasy", "GDvePrist", "GShowPrnDialog", "GLinieInbTrack", "GcbRed",
                             "GcbGreen", "GcbBlue", "GcbYellow", "GZmJmDoEx", "GZmPVR"})
        rules[QString::fromLatin1(name)] = flag(QString::fromLatin1(name));
    // Per-route names end in the route number ("GZmTr1", "GIntSt2"). "GPorCisEt" is the exception:
    // it ends in routeLetter(route).
    for (int route = 1; route <= kRouteCount; ++route) {
        for (const char* family : {"GZmCasy", "GZmTr", "GZmTrPl", "GZmVitr", "GZmCisUsMi"}) {
            const QString name = QString::fromLatin1(family) + QString::number(route);
            rules[name] = flag(name);
        }
        for (const char* family : {"GIntSt%1", "GCasNaPrip%1", "GCasNaPrip%1B"}) {
            const QString name = QString::fromLatin1(family).arg(route);
            rules[name] = pickerTime(name, false, Effect::None);
        }
        const QString technical = QStringLiteral("GCasNavic%1").arg(route);
        rules[technical] = pickerTime(technical, true, Effect::None);
        // A new time after FP goes to the crews at once.
        const QString afterFp = QStringLiteral("GCasDoLND%1").arg(route);
        rules[afterFp] = pickerTime(afterFp, false, Effect::PropagateWind);
        const QString afterFpLowTime = QStringLiteral("GCasDoLND%1B").arg(route);
        rules[afterFpLowTime] = time(afterFpLowTime);
        const QString airfield = QStringLiteral("GJmenoLet%1").arg(route);
        rules[airfield] = text(airfield, 20, Effect::None);
        const QString length = QStringLiteral("GDelkaTr%1").arg(route);
        rules[length] = wholeNumber(length, 0, 32767);
        const QString number = QStringLiteral("GPorCisEt") + routeLetter(route);
        rules[number] = wholeNumber(number, 1, 4);
    }
    rules[QStringLiteral("GCisEt")] = wholeNumber(QStringLiteral("GCisEt"), 1, kRouteCount);
    rules[QStringLiteral("GPorSt")] = wholeNumber(QStringLiteral("GPorSt"), 0, 99);
    rules[QStringLiteral("GPocetPosDoDr")] = wholeNumber(QStringLiteral("GPocetPosDoDr"), 2, 3);
    for (const char* heading : {"GNazev", "GNazev1", "GNazev2", "GNazev3"})
        rules[QString::fromLatin1(heading)] = text(QString::fromLatin1(heading), 60, Effect::CopyHeadings);
    rules[QStringLiteral("GDirector")] = text(QStringLiteral("GDirector"), 40, Effect::CopyHeadings);
    rules[QStringLiteral("GJudge")] = text(QStringLiteral("GJudge"), 40, Effect::CopyHeadings);
    rules[QStringLiteral("GJury")] = text(QStringLiteral("GJury"), 20, Effect::CopyHeadings);
    return rules;
}

const std::map<QString, Rule>& rules()
{
    static const std::map<QString, Rule> all = makeRules();
    return all;
}

} // namespace

bool applySettings(Competition& competition, const std::vector<std::pair<QString, QString>>& settings,
                   UserDialogs& dialogs)
{
    Settings changed = competition.settings;
    bool redrawKml = false;
    bool copyHeadings = false;
    std::set<int> windRoutes;
    for (const auto& [name, value] : settings) {
        const auto rule = rules().find(name);
        if (rule == rules().end()) {
            dialogs.error(QStringLiteral("There is no setting named %1 that can be set.").arg(name));
            return false;
        }
        Effect effect = Effect::None;
        const QString refusal = rule->second(changed, value, &effect);
        if (!refusal.isEmpty()) {
            dialogs.error(refusal);
            return false;
        }
        redrawKml = redrawKml || effect == Effect::RedrawCourseKml;
        // The route is read from the last character of the name, so "GCasDoLND3" gives 3. Only
        // GCasDoLND names report this effect, and they end in the route number.
        if (effect == Effect::PropagateWind)
            windRoutes.insert(name.right(1).toInt());
        copyHeadings = copyHeadings || effect == Effect::CopyHeadings;
    }
    // Checked on the copy after all values, so changing two route numbers at once is judged by the
    // final state. Every route whose number is shared with another is listed.
    if (!routesWithRepeatedNumber(changed).empty()) {
        QStringList sharing;
        for (int route = 1; route <= kRouteCount; ++route)
            for (int other = 1; other <= kRouteCount; ++other)
                if (other != route && changed.GPorCisEt[route - 1] == changed.GPorCisEt[other - 1]) {
                    sharing << QStringLiteral("GPorCisEt") + routeLetter(route);
                    break;
                }
        dialogs.error(kWrongRouteNumber + QStringLiteral(" %1 may not share a number.").arg(sharing.join(u", ")));
        return false;
    }
    // The competition changes only here, after every check has passed. Effects run in a fixed
    // order (headings, KML, wind), whatever order the values came in, and each route's wind is
    // copied once.
    competition.settings = changed;
    if (copyHeadings)
        DoplnDoEx(competition, dialogs);
    if (redrawKml)
        refreshCourseKml(competition, dialogs);
    for (int route : windRoutes)
        VitrDoJm(competition, route, dialogs);
    return saveChanges(competition, dialogs);
}

} // namespace rd
