/*
 * Reads and writes the program's INI settings: the last competition directory, the CSV separator
 * and each window's position and size. ProgramSettings::defaults fills the whole window map first,
 * and readProgramSettings only overwrites entries already in it. programSettingsPath picks where
 * the file lives, and writeProgramSettings writes every key back and reports whether QSettings
 * saved them.
 */
#include "shell/program_settings.h"

#include "publishing/csv_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace rd {

namespace {

const QString kCsvSeparatorKey = QStringLiteral("Obecne/CsvSeparator");

struct GeometryKeys {
    const char* prefix;
    WindowGeometry defaults;
};

// Each window's key prefix with its defaults; a width of -1 means the width is neither read nor
// written, so here only GPX stores one.
const GeometryKeys kGeometryKeys[] = {
    {"JmenaDv", {0, 0, 641, -1}},   {"Trat", {0, 0, 635, -1}}, {"PorStMan", {0, 0, 656, -1}},
    {"PorStSemi", {0, 0, 656, -1}}, {"NP", {0, 0, 641, -1}},   {"BL", {0, 0, 641, -1}},
    {"GPX", {0, 0, 479, 679}},
};

// Only plausible screen numbers are taken; anything else keeps the default.
int readInt(const QSettings& ini, const QString& key, int fallback, int minimum)
{
    bool ok = false;
    // The text is trimmed before toInt, so " 120 " reads as 120; "abc", an empty value, 200000, or
    // -20000 for a left edge whose minimum is -10000 all give the fallback.
    const int value = ini.value(key).toString().trimmed().toInt(&ok);
    return ok && value >= minimum && value <= 100000 ? value : fallback;
}

bool isWritableDirectory(const QString& dir)
{
    const QFileInfo info(dir);
    return info.isDir() && info.isWritable();
}

} // namespace

ProgramSettings ProgramSettings::defaults(const QString& rootDefault)
{
    ProgramSettings settings;
    settings.lastDir = rootDefault;
    for (const GeometryKeys& keys : kGeometryKeys)
        settings.windows[QString::fromLatin1(keys.prefix)] = keys.defaults;
    return settings;
}

QString programSettingsPath(const QString& programDir, const QString& userConfigDir)
{
    const QString besideProgram = QDir(programDir).filePath(kProgramSettingsFileName);
    const QFileInfo file(besideProgram);
    // An existing file decides by its own write permission, a missing one by whether the directory
    // lets it be created; a read-only rallydesk.ini in a writable directory still sends the path
    // to userConfigDir.
    if (file.exists() ? file.isWritable() : isWritableDirectory(programDir))
        return besideProgram;
    return QDir(userConfigDir).filePath(kProgramSettingsFileName);
}

ProgramSettings readProgramSettings(const QString& path, const QString& rootDefault)
{
    ProgramSettings settings = ProgramSettings::defaults(rootDefault);
    if (!QFileInfo(path).isFile())
        return settings;
    const QSettings ini(path, QSettings::IniFormat);
    const QString lastDir = ini.value(QStringLiteral("Obecne/LastDir")).toString().trimmed();
    if (!lastDir.isEmpty())
        settings.lastDir = lastDir;
    if (const auto separator = publishing::csvSeparatorNamed(ini.value(kCsvSeparatorKey).toString()))
        settings.csvSeparator = *separator;
    // Only the prefixes of the default map are read, so keys in the file for other windows are
    // ignored.
    for (auto& [prefix, geometry] : settings.windows) {
        const QString base = QStringLiteral("Rozmery/") + prefix;
        geometry.left = readInt(ini, base + QLatin1Char('L'), geometry.left, -10000);
        geometry.top = readInt(ini, base + QLatin1Char('T'), geometry.top, -10000);
        geometry.height = readInt(ini, base + QLatin1Char('H'), geometry.height, 100);
        if (geometry.width >= 0)
            geometry.width = readInt(ini, base + QLatin1Char('W'), geometry.width, 100);
    }
    return settings;
}

bool writeProgramSettings(const QString& path, const ProgramSettings& settings)
{
    const QFileInfo file(path);
    // The parent folder is made first, so a configuration folder that does not exist yet does not
    // stop the write.
    if (!QDir().mkpath(file.absolutePath()))
        return false;
    if (file.exists() ? !file.isWritable() : !isWritableDirectory(file.absolutePath()))
        return false;
    QSettings ini(path, QSettings::IniFormat);
    QString lastDir = settings.lastDir;
    if (!lastDir.endsWith(QLatin1Char('/')))
        lastDir += QLatin1Char('/');
    ini.setValue(QStringLiteral("Obecne/LastDir"), lastDir);
    ini.setValue(kCsvSeparatorKey, publishing::csvSeparatorName(settings.csvSeparator));
    for (const auto& [prefix, geometry] : settings.windows) {
        const QString base = QStringLiteral("Rozmery/") + prefix;
        ini.setValue(base + QLatin1Char('L'), geometry.left);
        ini.setValue(base + QLatin1Char('T'), geometry.top);
        ini.setValue(base + QLatin1Char('H'), geometry.height);
        if (geometry.width >= 0)
            ini.setValue(base + QLatin1Char('W'), geometry.width);
    }
    // sync writes the file now, so status() tells whether it was really saved.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

} // namespace rd
