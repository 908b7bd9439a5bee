#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"
#include "data/settings.h"
#include "data/settings_line.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace rd {

// One whole-number constant edited in a spin box.
struct IntConstant {
    QString control; // seTolTOPlus ...
    QString setting; // its field of 7GR.dat: GTolTOPlus ...
    QString label;   // shown before the box; empty for the first box of a row
    int minimum = 0;
    int maximum = 1000;
    int defaultValue = 0;
    bool ltc = false;                      // a Low Time Crew value: hidden while that category is off
    int (*get)(const Settings&) = nullptr; // a box stores through setSetting(setting)
};

// A row of a constants window: its caption (a part in the middle may be
// emphasised) and its boxes from left to right.
struct ConstantRow {
    QStringList caption; // one part, or three with the middle one emphasised
    std::vector<IntConstant> boxes;
};

struct ConstantGroup {
    QString title;
    std::vector<ConstantRow> rows;
};

// The "Constants" window's spin boxes: general, take-off, check points, other penalties.
const std::vector<ConstantGroup>& flightConstantGroups();
// The "Landing" window: the seven penalty pairs, then the area boxes H..A, X, Y.
const ConstantGroup& landingPenaltyGroup();
const ConstantGroup& landingAreaGroup();

// The masked text boxes of gate and line widths and the development values.
struct TextConstant {
    enum class Kind { ThreeDigits, Decimal };
    enum class OnLeave {
        Store,            // store the text with two decimals
        StoreTwoDecimals, // read as a number and store it with two decimals
        StoreAsTyped,     // store the text as it stands
    };
    QString control;
    QString caption;
    Kind kind;
    OnLeave onLeave;
    bool development = false;
    QString Settings::*member = nullptr;
};

const std::vector<TextConstant>& textConstants();

// The input mask of a box under a decimal separator.
QString inputMask(TextConstant::Kind kind, QChar decimal);
// A stored text (with ".") as the box shows it.
QString displayText(const TextConstant& constant, const Settings& settings, QChar decimal);

struct TextLeaveResult {
    bool stored = false;
    bool refreshCourseDrawings = false;
    QString error;   // shown to the user; the previous value is kept
    QString display; // what the box shows afterwards
};

// Leaving a text box: `typed` is the box's text, `remembered` the text it had when entered.
TextLeaveResult leaveTextConstant(const TextConstant& constant, Settings& settings, const QString& typed,
                                  const QString& remembered, QChar decimal);

// A spin box or a tick of the constants windows left with a value: stored
// through setSetting; a refusal is shown and the setting keeps its value.
SettingEdit storeConstant(Settings& settings, const QString& setting, int value, UserDialogs& dialogs);
SettingEdit storeTick(Settings& settings, const QString& setting, bool on, UserDialogs& dialogs);

// "From time zone…": the time difference (GDifCas) of a zone on the date
// of the competition, summer time included, stored as a box would store it.
// Nullopt after a message (an unknown zone, a half-hour zone).
std::optional<int> storeTimeDifferenceOfZone(Settings& settings, const QByteArray& zoneId, const QDate& date,
                                             UserDialogs& dialogs);

// Closing the "Constants" window: the category tick is taken, 7GR.dat is
// written, and the headings, officials and variation are copied into the
// route tables when the variation box was left.
void closeConstantsWindow(Competition& competition, bool ltcCategory, bool variationLeft, UserDialogs& dialogs);

// The development build shows its hidden controls and views directly.
constexpr bool kDevelopmentBuild = false;

} // namespace rd
