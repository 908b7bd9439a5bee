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

inline const QString kSettingsFileName = QStringLiteral("7GR.dat");

} // namespace rd
