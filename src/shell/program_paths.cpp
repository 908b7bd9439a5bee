/*
 * Works out where the program's data, manual, picture and example live, depending on whether a
 * share folder beside the program marks it as installed. locateProgram fills the paths. The
 * methods then choose between the installed locations and folders derived from the program folder
 * through NajdiDruheLomitko.
 */
#include "shell/program_paths.h"

#include "data/competition_store.h"
#include "shell/program_settings.h"

#include <QDir>
#include <QFileInfo>

namespace rd {

QString ProgramPaths::dataDir() const
{
    return installed() ? userDataDir : NajdiDruheLomitko(programDir) + QStringLiteral("DATA_RallyDesk/");
}

QString ProgramPaths::manualFile() const
{
    const QString folder = installed() ? shareDir : NajdiDruheLomitko(programDir) + QStringLiteral("Manual_RallyDesk/");
    return folder + QStringLiteral("Manual RallyDesk.pdf");
}

QString ProgramPaths::pictureFile() const
{
    return (installed() ? shareDir : programDir) + QStringLiteral("rallydesk.png");
}

QString ProgramPaths::exampleSource() const
{
    // A program that is not installed has no example to copy, so this returns an empty path.
    return installed() ? shareDir + QStringLiteral("Example/") : QString();
}

ProgramPaths locateProgram(const QString& programDir, const QString& home, const QString& userDataRoot)
{
    ProgramPaths paths;
    paths.rootDefault = withTrailingSlash(home);
    // Without a program folder, only rootDefault is set and every other path stays empty.
    if (programDir.isEmpty())
        return paths;
    paths.programDir = withTrailingSlash(programDir);
    const QString share = NajdiDruheLomitko(paths.programDir) + kShareSubdir;
    // shareDir and userDataDir are set only when the share folder exists.
    if (QFileInfo(share).isDir()) {
        paths.shareDir = share;
        // Without an explicit root, user data goes under .local/share in the home folder.
        const QString root = userDataRoot.isEmpty() ? QDir(home).filePath(QStringLiteral(".local/share")) : userDataRoot;
        paths.userDataDir = withTrailingSlash(QDir(root).filePath(kUserDataName));
    }
    return paths;
}

QString settingsPathFor(const ProgramPaths& paths, const QString& userConfigDir)
{
    // An installed program keeps its settings in the user's config folder. Otherwise
    // programSettingsPath chooses between the program folder and that config folder.
    if (paths.installed())
        return QDir(userConfigDir).filePath(kProgramSettingsFileName);
    return programSettingsPath(paths.programDir, userConfigDir);
}

} // namespace rd
