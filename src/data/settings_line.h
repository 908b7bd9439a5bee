#pragma once

#include "data/settings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rd {

enum class SettingsReadStatus {
    Read,         // the file was read into the settings
    Missing,      // no file: every setting took its default
    OlderVersion, // another layout: nothing read, the program must end
    Malformed,    // too few fields or a field that does not convert: nothing read
    Unreadable,   // not a regular file (a link, a FIFO ...) or unreadable: nothing read
};

struct SettingsReadResult {
    SettingsReadStatus status;
    QString message; // for OlderVersion, Malformed and Unreadable
};

// The warning shown before the program ends on a settings file of another layout.
QString olderVersionWarning();

// Parses one settings line into `settings`; on failure `settings` keeps
// every previous value.
SettingsReadResult parseSettingsLine(const QString& line, Settings& settings);
QString formatSettingsLine(const Settings& settings);

// NactiGRDat / UlozGRDat over a competition directory.
SettingsReadResult readSettingsFile(const QString& competitionDir, Settings& settings);
// The bytes of the file: the line in Windows-1250, ended by CR LF.
QByteArray settingsFileBytes(const Settings& settings);

// Access by name for scripting: every field as NAME=VALUE in file order, and
// setting one field from its file form.
QStringList settingsAsText(const Settings& settings);
// Empty on success, else the reason.
QString setSettingFromText(Settings& settings, const QString& name, const QString& value);

// What storing a setting sets going besides itself. The data layer only
// names it; the workflows run it (setting_edit in the commands).
enum class SettingEffect {
    None,
    RedrawCourseKml, // a gate or line width: the course drawings are made again
    CopyHeadings,    // a heading, an official or the variation: copied into the route tables
    PropagateWind,   // the time after FP: given to the crews of the route
};

struct SettingEdit {
    QString refusal; // empty when the value was stored
    SettingEffect effect = SettingEffect::None;
    int route = 0; // the route of a setting of a route family
};

// The one way a user's value reaches a setting (the constants windows, the
// command line): the value passes the limits and the mask of the setting's
// box, or is refused with the reason and nothing changes. A gate or line
// width tells its effect only when the width shown changes.
[[nodiscard]] SettingEdit setSetting(Settings& settings, const QString& name, const QString& value);

// A value the program made to fit its setting (a picker's minutes, a
// ticked box, a number of a closed choice): a refusal would be a fault of
// the program and throws. The effect, for the caller to run.
SettingEffect setSettingComputed(Settings& settings, const QString& name, const QString& value);

// The limits of a whole-number setting, for the box that edits it.
struct SettingRange {
    int minimum = 0;
    int maximum = 0;
};
SettingRange settingRange(const QString& name);
// The characters a text setting holds, for the box that edits it.
int settingTextLength(const QString& name);
SettingEffect settingEffect(const QString& name);

// A stored width as its masked box shows it: three digits, or one digit,
// "." and two decimals.
QString maskedSettingText(const QString& stored, bool threeDigits);

inline const QString kSettingsFileName = QStringLiteral("7GR.dat");

} // namespace rd
