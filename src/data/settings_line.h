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
};

struct SettingsReadResult {
    SettingsReadStatus status;
    QString message; // for OlderVersion and Malformed
};

// The warning shown before the program ends on a settings file of another layout.
QString olderVersionWarning();

// Parses one settings line into `settings`; on failure `settings` keeps
// every previous value.
SettingsReadResult parseSettingsLine(const QString& line, Settings& settings);
QString formatSettingsLine(const Settings& settings);

// NactiGRDat / UlozGRDat over a competition directory.
SettingsReadResult readSettingsFile(const QString& competitionDir, Settings& settings);
// Writes nothing (and reports success) when the directory does not exist.
bool writeSettingsFile(const QString& competitionDir, const Settings& settings, QString* error);

// Access by name for scripting: every field as NAME=VALUE in file order, and
// setting one field from its file form.
QStringList settingsAsText(const Settings& settings);
// Empty on success, else the reason.
QString setSettingFromText(Settings& settings, const QString& name, const QString& value);

inline const QString kSettingsFileName = QStringLiteral("7GR.dat");

} // namespace rd
