/*
 * Checks how locateProgram tells a build folder from a packaged installation, and which folders
 * each layout uses for data, manual, picture, example and settings. It also checks how
 * prepareUserDataFolder copies the shipped example competition into the user's data folder. The
 * Installed fixture builds a package-like tree under a temporary root, with a complete example
 * competition made by createCompetition. Its locate() passes that tree's bin, home and XDG data
 * paths to locateProgram. The tests then run prepareUserDataFolder, firstActivationDirectory and
 * chooserStartDirectory against the tree: on repeated starts, with a file blocking the data
 * folder, and with a read-only XDG root.
 */
#include "shell/first_start.h"
#include "shell/program_paths.h"

#include "competition_fixture.h"
#include "gtest_qt.h"
#include "data/settings_line.h"
#include "shell/session.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// An installation under a temporary root, as a package lays it out:
//   usr/bin/, usr/share/rallydesk/Example/ (a complete competition),
//   home/, home/.local/share (the XDG data root), home/.config.
struct Installed {
    // Removed with everything under it when the fixture is destroyed, so each test starts from a
    // fresh tree.
    QTemporaryDir root;

    Installed()
    {
        QDir(root.path()).mkpath(QStringLiteral("usr/bin"));
        QDir(root.path()).mkpath(QStringLiteral("home/.config"));
        Competition competition;
        ScriptedDialogs dialogs;
        // The queued input answers createCompetition's name prompt, giving the Example folder that
        // exampleSource is expected to find.
        dialogs.inputs.push_back(QStringLiteral("Example"));
        // The share folder must exist before the competition is made inside it; the build-layout
        // test has no such folder and is not installed().
        QDir(root.path()).mkpath(QStringLiteral("usr/share/rallydesk"));
        createCompetition(competition, path("usr/share/rallydesk"), dialogs);
    }

    // Joins with one slash and adds none at the end, so expected folder paths write their own
    // trailing slash, as in path("bin/").
    QString path(const QString& relative) const { return root.path() + QLatin1Char('/') + relative; }
    // Arguments go in the order program folder, home directory, XDG data root; a test below passes
    // an empty XDG root instead.
    ProgramPaths locate() const { return locateProgram(path("usr/bin"), path("home"), path("home/.local/share")); }
};

// Lists every file and folder below dir as sorted paths relative to dir, so two trees in different
// places can be compared entry by entry whatever order the iterator visits them in.
QStringList entriesUnder(const QString& dir)
{
    QStringList entries;
    // Hidden is needed because a leftover staging folder starts with a dot, as the ".rallydesk-"
    // filter below expects.
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(dir).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

} // namespace

TEST(ProgramPaths, BuildFolderKeepsEverythingBesideTheProgram)
{
    Installation build; // <root>/bin, no share/rallydesk
    const ProgramPaths paths = locateProgram(build.path("bin"), build.path("home"), build.path("xdg"));
    EXPECT_FALSE(paths.installed());
    EXPECT_EQ(paths.programDir, build.path("bin/"));
    EXPECT_EQ(paths.rootDefault, build.path("home/"));
    // In the build layout the data and manual folders sit beside bin under the root, not in the
    // home folder.
    EXPECT_EQ(paths.dataDir(), build.path("DATA_RallyDesk/"));
    EXPECT_EQ(paths.manualFile(), build.path("Manual_RallyDesk/Manual RallyDesk.pdf"));
    EXPECT_EQ(paths.pictureFile(), build.path("bin/rallydesk.png"));
    EXPECT_TRUE(paths.exampleSource().isEmpty());
    // The config folder passed in is ignored here; the ini stays beside the program.
    EXPECT_EQ(settingsPathFor(paths, build.path("config")), build.path("bin/rallydesk.ini"));
    // Paths made by hand, as the tools and tests do, mean the build layout.
    EXPECT_EQ(build.paths.dataDir(), paths.dataDir());
    // Nothing is made in the build folder.
    EXPECT_TRUE(prepareUserDataFolder(paths).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(build.path("DATA_RallyDesk")));
}

TEST(ProgramPaths, InstalledUsesTheSharedFilesAndTheUsersFolders)
{
    Installed inst;
    const ProgramPaths paths = inst.locate();
    // ASSERT stops the test, so the path checks never run against a build layout.
    ASSERT_TRUE(paths.installed());
    EXPECT_EQ(paths.shareDir, inst.path("usr/share/rallydesk/"));
    EXPECT_EQ(paths.dataDir(), inst.path("home/.local/share/rallydesk/"));
    EXPECT_EQ(paths.manualFile(), inst.path("usr/share/rallydesk/Manual RallyDesk.pdf"));
    EXPECT_EQ(paths.pictureFile(), inst.path("usr/share/rallydesk/rallydesk.png"));
    EXPECT_EQ(paths.exampleSource(), inst.path("usr/share/rallydesk/Example/"));
    // Even where the program's folder is writable (root), settings stay out of it.
    EXPECT_EQ(settingsPathFor(paths, inst.path("home/.config/RallyDesk")),
              inst.path("home/.config/RallyDesk/rallydesk.ini"));
    // Without an XDG data root the usual one under the home directory is taken.
    EXPECT_EQ(locateProgram(inst.path("usr/bin"), inst.path("home"), QString()).dataDir(),
              inst.path("home/.local/share/rallydesk/"));
}

TEST(FirstStart, CopiesTheExampleOnceAndNeverOverIt)
{
    Installed inst;
    const ProgramPaths paths = inst.locate();
    // The copy is expected in an Example folder directly under dataDir().
    const QString copy = paths.dataDir() + QStringLiteral("Example/");
    ASSERT_TRUE(prepareUserDataFolder(paths).isEmpty());
    // Same relative entries on both sides means the whole example tree was copied.
    EXPECT_EQ(entriesUnder(copy), entriesUnder(paths.exampleSource()));
    EXPECT_TRUE(missingTableFiles(copy).isEmpty());
    // The copy must be writable so the user can save into it.
    EXPECT_TRUE(QFileInfo(copy + kSettingsFileName).isWritable());
    // No staging folder is left beside the data folder.
    EXPECT_EQ(entriesUnder(inst.path("home/.local/share")).filter(QStringLiteral(".rallydesk-")), QStringList());

    // The user's changes survive later starts, and so does a removed example.
    QFile changed(copy + kSettingsFileName);
    ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
    // Any bytes other than the copied ones mark the file as changed by the user.
    changed.write("mine");
    changed.close();
    ASSERT_TRUE(prepareUserDataFolder(paths).isEmpty());
    QFile reread(copy + kSettingsFileName);
    ASSERT_TRUE(reread.open(QIODevice::ReadOnly));
    EXPECT_EQ(reread.readAll(), QByteArray("mine"));
    // Only the copy goes; the data folder itself stays, and the next call must not bring the
    // example back.
    QDir(copy).removeRecursively();
    ASSERT_TRUE(prepareUserDataFolder(paths).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST(FirstStart, AFileInTheWayIsToldAndKept)
{
    Installed inst;
    const ProgramPaths paths = inst.locate();
    QDir().mkpath(inst.path("home/.local/share"));
    QFile blocker(inst.path("home/.local/share/rallydesk"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("x");
    blocker.close();
    // The message names the blocking path and the reason, built with the same exampleNotCopied
    // text.
    EXPECT_EQ(prepareUserDataFolder(paths),
              exampleNotCopied(inst.path("home/.local/share/rallydesk"), QStringLiteral("it is not a folder")));
    EXPECT_EQ(entriesUnder(inst.path("home/.local/share")), QStringList{"rallydesk"});
    // Still one byte long, so the blocker was neither replaced nor rewritten.
    EXPECT_EQ(QFileInfo(blocker).size(), 1);
}

TEST(FirstStart, AReadOnlyPlaceIsToldLeavesNothingHalfMadeAndIsTriedAgain)
{
    // The superuser ignores folder permissions, so the copy would succeed and the checks would not
    // hold.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    Installed inst;
    const ProgramPaths paths = inst.locate();
    const QString root = inst.path("home/.local/share");
    QDir().mkpath(root);
    // The owner may list and enter the XDG root but not create in it, so making the data folder
    // fails.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_TRUE(prepareUserDataFolder(paths).startsWith(QStringLiteral("The example competition could not be copied")));
    // Write permission comes back before listing, so the retry below can succeed and the temporary
    // tree can be removed.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Nothing half-made stays behind: no data folder and no staging folder.
    EXPECT_EQ(entriesUnder(root), QStringList());
    // The next start tries again.
    EXPECT_TRUE(prepareUserDataFolder(paths).isEmpty());
    EXPECT_TRUE(QFileInfo(paths.dataDir() + QStringLiteral("Example")).isDir());
}

TEST(FirstStart, InstalledProgramOpensTheUsersCopyOfTheExample)
{
    Installed inst;
    const ProgramPaths paths = inst.locate();
    // Before the data folder exists: home, never the read-only installation.
    EXPECT_EQ(chooserStartDirectory(paths), inst.path("home/"));
    EXPECT_EQ(firstActivationDirectory(QString(), paths), inst.path("home/"));
    ASSERT_TRUE(prepareUserDataFolder(paths).isEmpty());
    const QString copy = paths.dataDir() + QStringLiteral("Example/");
    // Once the copy exists, it becomes the folder opened first and the chooser starts in the data
    // folder.
    EXPECT_EQ(firstActivationDirectory(QString(), paths), copy);
    EXPECT_EQ(chooserStartDirectory(paths), paths.dataDir());

    Competition competition;
    ScriptedDialogs dialogs;
    // The session gets these installed paths, so firstActivation with no last folder reaches the
    // user's copy.
    Session session(competition, dialogs, paths);
    session.firstActivation(QString());
    EXPECT_TRUE(session.competitionLoaded());
    EXPECT_EQ(competition.dir, copy);
    EXPECT_TRUE(manualPath(paths).isEmpty()); // not shipped in this fixture
}
