/*
 * Drives Session through several flows and checks the messages ScriptedDialogs collected and the
 * files left on disk. The flows are start-up opening, switching and creating competitions through
 * the folder chooser, copying edited headings to the route tables, closing the program, and
 * opening read-only while another program writes. Installation supplies a temporary program tree
 * with paths and makeCompetition. The Workflow fixture opens a competition called First and
 * selects route 1 before each test, then clears the start-up messages so each test sees only its
 * own. Chooser flows call beginChoosing, then chooserDirectoryChanged, then confirmOpen,
 * confirmNew or cancelChoosing.
 */
#include "common/atomic_file.h"
#include "shell/session.h"

#include "competition_fixture.h"
#include "data/competition_locks.h"
#include "data/settings_line.h"
#include "gtest_qt.h"
#include "shell/program_settings.h"

#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// Writes the settings file through writeFileAtomically so a test can plant stored settings before
// Session reads them; the error text is dropped and only success is returned.
bool writeSettings(const QString& dir, const Settings& settings)
{
    QString error;
    return writeFileAtomically(QDir(dir).filePath(kSettingsFileName), settingsFileBytes(settings), &error);
}

// Sorted full paths of all regular files below dir, used to show a step added or removed no file.
QStringList filesUnder(const QString& dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace

// The last folder is kept only if it holds a complete competition. Otherwise the fallbacks, in
// order, are the Example under DATA_RallyDesk, then DATA_RallyDesk itself, then rootDefault.
TEST(FirstActivation, KeepsOnlyACompleteLastDirectoryElseFindsTheExample)
{
    Installation inst;
    const QString kept = inst.makeCompetition("races", "Kept");
    const QString example = inst.makeCompetition("DATA_RallyDesk", "Example");
    const QString incomplete = inst.makeCompetition("races", "Broken");
    // Removing one table file makes Broken incomplete.
    QFile::remove(incomplete + "7E3DR.dat");
    // A complete competition in the program's own folder is not reopened.
    for (const QString& name : missingTableFiles(inst.paths.programDir))
        QFile(inst.paths.programDir + name).open(QIODevice::WriteOnly);

    EXPECT_EQ(firstActivationDirectory(kept, inst.paths), kept);
    // A last folder given without its trailing slash is still kept, returned with the slash.
    EXPECT_EQ(firstActivationDirectory(kept.chopped(1), inst.paths), kept);
    EXPECT_EQ(firstActivationDirectory(incomplete, inst.paths), example);
    EXPECT_EQ(firstActivationDirectory(inst.path("gone/"), inst.paths), example);
    EXPECT_EQ(firstActivationDirectory(QString(), inst.paths), example);
    // The program folder is refused even though it now holds every table file.
    EXPECT_EQ(firstActivationDirectory(inst.paths.programDir, inst.paths), example);

    QDir(example).removeRecursively();
    EXPECT_EQ(firstActivationDirectory(QString(), inst.paths), inst.path("DATA_RallyDesk/"));
    QDir(inst.path("DATA_RallyDesk")).removeRecursively();
    EXPECT_EQ(firstActivationDirectory(QString(), inst.paths), inst.paths.rootDefault);
}

TEST(FirstActivation, IncompleteDirectoryLeavesNoCompetitionAndClosingWritesNothingThere)
{
    Installation inst;
    const QString dir = inst.makeCompetition("DATA_RallyDesk", "Example");
    QFile::remove(dir + "7VitrR.dat");
    const QStringList before = filesUnder(dir);

    Competition competition;
    ScriptedDialogs dialogs;
    Session session(competition, dialogs, inst.paths);
    session.firstActivation(QString());
    // Only the missing table is reported, by name.
    EXPECT_EQ(dialogs.texts(), QStringList{"The file 7VitrR.dat is missing!"});
    EXPECT_EQ(session.storeState(), StoreState::NoCompetition);
    // With no competition loaded, no route can be selected.
    EXPECT_FALSE(session.selectRoute(1));

    ProgramSettings program = ProgramSettings::defaults(inst.paths.rootDefault);
    // The ini is written, yet nothing in the incomplete folder changes, and lastDir still records
    // that folder.
    session.closeProgram(program, inst.path("bin/rallydesk.ini"));
    EXPECT_EQ(filesUnder(dir), before);
    EXPECT_EQ(readProgramSettings(inst.path("bin/rallydesk.ini"), "/").lastDir, dir);
}

TEST(FirstActivation, LoadsTablesAndSettingsAndSelectsTheStoredRoute)
{
    Installation inst;
    const QString dir = inst.makeCompetition("races", "Cup");
    Settings stored;
    // GCisEt 3 is the route to press. GPorCisEt gives route 1 number 3 and route 3 number 1, as
    // the captions below show.
    stored.GCisEt = 3;
    stored.GPocetPosDoDr = 5;
    stored.GPorCisEt[2] = 1;
    stored.GPorCisEt[0] = 3;
    ASSERT_TRUE(writeSettings(dir, stored));

    Competition competition;
    ScriptedDialogs dialogs;
    Session session(competition, dialogs, inst.paths);
    session.firstActivation(dir);
    EXPECT_TRUE(dialogs.messages.empty());
    ASSERT_TRUE(session.competitionLoaded());
    // The loaded settings hold 2 here although 5 was stored.
    EXPECT_EQ(competition.settings.GPocetPosDoDr, 2);
    const ActivationView view = session.activationView();
    EXPECT_EQ(view.routeToPress, 3);
    // Two spaces, "Path:", two spaces, then the folder.
    EXPECT_EQ(view.statusPath, "  Path:  " + dir);
    EXPECT_EQ(view.routeButtons[0], QStringLiteral("RE&D route = 3"));
    EXPECT_EQ(view.routeButtons[2], QStringLiteral("&BLUE route = 1"));
    EXPECT_TRUE(session.selectRoute(view.routeToPress));
    // Selecting a route ends the first-load state.
    EXPECT_FALSE(session.firstLoad);
    EXPECT_EQ(session.menuInputs().route, 3);
}

TEST(FirstActivation, OlderLayoutEndsTheProgramAndIsNotReopenedNextTime)
{
    Installation inst;
    const QString dir = inst.makeCompetition("races", "Old");
    QFile file(dir + "7GR.dat");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Overwrites 7GR.dat with content the session reads as an older layout.
    file.write("06.01.00_1_x_");
    file.close();

    Competition competition;
    ScriptedDialogs dialogs;
    Session session(competition, dialogs, inst.paths);
    session.firstActivation(dir);
    EXPECT_TRUE(session.mustQuit);
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Warning), QStringList{olderVersionWarning()});
    ProgramSettings program = ProgramSettings::defaults(inst.paths.rootDefault);
    session.closeProgram(program, inst.path("bin/rallydesk.ini"));
    // lastDir falls back to rootDefault, so the old competition is not opened on the next start.
    EXPECT_EQ(readProgramSettings(inst.path("bin/rallydesk.ini"), "/").lastDir, inst.paths.rootDefault);
}

class Workflow : public ::testing::Test {
protected:
    void SetUp() override
    {
        first = inst.makeCompetition("DATA_RallyDesk", "First");
        session.firstActivation(first);
        ASSERT_TRUE(session.competitionLoaded());
        session.selectRoute(1);
        // Cleared so each test checks only the messages its own steps produced.
        dialogs.messages.clear();
    }

    Installation inst;
    Competition competition;
    ScriptedDialogs dialogs;
    // Built from members declared above it, which C++ constructs first, so competition, dialogs
    // and inst.paths are ready when the session is made.
    Session session{competition, dialogs, inst.paths};
    QString first;
};

TEST_F(Workflow, OpenOkOnADirectoryWithoutCompetitionRestoresThePreviousAndCancelReopensIt)
{
    // An unsaved change that beginChoosing must write out.
    competition.settings.GDekl = 7;
    // Leaving the open competition closes its tables and saves it, and the chooser starts in the
    // competition's parent folder.
    EXPECT_EQ(session.beginChoosing(ChooserMode::Open), inst.path("DATA_RallyDesk/"));
    EXPECT_FALSE(competition.tablesOpen);
    EXPECT_EQ(session.storeState(), StoreState::Choosing);
    Settings saved;
    ASSERT_EQ(readSettingsFile(first, saved).status, SettingsReadStatus::Read);
    EXPECT_EQ(saved.GDekl, 7); // switching saved the competition

    const QString partial = inst.makeCompetition("DATA_RallyDesk", "Partial");
    QFile::remove(partial + "7NamesR.dat");
    QFile::remove(partial + "7E4R.dat");
    session.chooserDirectoryChanged(partial);
    // Each missing file gets its own message, then one summary. The previous folder is put back
    // but left unopened, so the state is NoCompetition.
    EXPECT_FALSE(session.confirmOpen());
    EXPECT_EQ(dialogs.texts(), (QStringList{"The file 7NamesR.dat is missing!", "The file 7E4R.dat is missing!",
                                            "No competition found or there is old version of program!"}));
    EXPECT_EQ(competition.dir, first);
    EXPECT_EQ(session.storeState(), StoreState::NoCompetition);

    dialogs.messages.clear();
    session.beginChoosing(ChooserMode::Open);
    // Cancel reopens First silently, with the GDekl value saved earlier.
    session.cancelChoosing();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(session.competitionLoaded());
    EXPECT_EQ(competition.dir, first);
    EXPECT_EQ(competition.settings.GDekl, 7);
}

TEST_F(Workflow, OpenOkSwitchesToTheChosenCompetition)
{
    const QString second = inst.makeCompetition("elsewhere", "Second");
    Settings settings;
    settings.GNazev = QStringLiteral("Second cup");
    writeSettings(second, settings);
    session.beginChoosing(ChooserMode::Open);
    // Given without a trailing slash; currentDirectory returns it with one.
    session.chooserDirectoryChanged(second.chopped(1));
    EXPECT_EQ(session.currentDirectory(), second);
    ASSERT_TRUE(session.confirmOpen());
    EXPECT_EQ(competition.dir, second);
    EXPECT_EQ(competition.settings.GNazev, QStringLiteral("Second cup"));
    EXPECT_EQ(session.storeState(), StoreState::Open);
}

TEST_F(Workflow, CancelOnTheVeryFirstChoiceTellsNothingWasSelected)
{
    Installation fresh;
    Competition empty;
    ScriptedDialogs messages;
    Session start(empty, messages, fresh.paths);
    start.firstActivation(QString()); // the root default holds nothing
    EXPECT_EQ(messages.messages.size(), 11u);
    messages.messages.clear();
    start.beginChoosing(ChooserMode::Open);
    // With no earlier competition, cancelling reports that none was chosen, and in New mode that
    // no folder was made.
    start.cancelChoosing();
    EXPECT_EQ(messages.texts(), QStringList{"No competition selected!"});
    EXPECT_EQ(start.storeState(), StoreState::NoCompetition);

    messages.messages.clear();
    start.beginChoosing(ChooserMode::New);
    start.cancelChoosing();
    EXPECT_EQ(messages.texts(), QStringList{"No new directory created!"});
}

TEST_F(Workflow, NewRefusesBadNamesAndCreatesACompleteCompetition)
{
    session.beginChoosing(ChooserMode::New);
    session.chooserDirectoryChanged(inst.path("DATA_RallyDesk"));
    // One queued answer per confirmNew call: a name with '.', a cancelled prompt (nullopt), a name
    // that already exists, then a valid one.
    dialogs.inputs = {QStringLiteral("Cup.2026"), std::nullopt, QStringLiteral("First"), QStringLiteral("Cup 2026")};
    EXPECT_FALSE(session.confirmNew());
    EXPECT_FALSE(session.confirmNew());
    EXPECT_FALSE(session.confirmNew());
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error),
              (QStringList{"The directory name must not contain a '.'!", "No new directory created!",
                           "Directory 'First' already exists."}));
    // Nothing was created for the refused "Cup.2026", not even the part before the dot.
    EXPECT_FALSE(QFileInfo::exists(inst.path("DATA_RallyDesk/Cup")));
    // Refused names leave the chooser open for another try.
    EXPECT_EQ(session.storeState(), StoreState::Choosing);

    ASSERT_TRUE(session.confirmNew());
    const QString created = inst.path("DATA_RallyDesk/Cup 2026/");
    EXPECT_EQ(competition.dir, created);
    EXPECT_TRUE(missingTableFiles(created).isEmpty());
    EXPECT_TRUE(QFileInfo(created + "7GR.dat").isFile());
    for (const char* sub : {"RED", "GREEN", "BLUE", "YELLOW", "Pictures", "AFLOS_Names"})
        EXPECT_TRUE(QFileInfo(created + sub).isDir()) << sub;
    EXPECT_EQ(session.storeState(), StoreState::Open);
}

TEST_F(Workflow, EditedHeadingsAndOfficialsReachEveryRouteTableOnce)
{
    session.setHeadingLine(0, QStringLiteral("Czech Open 2026"));
    session.setOfficial(Official::Judge, QStringLiteral("J. Novak"));
    // True once, while edits are pending; the second call finds nothing left to copy and returns
    // false.
    EXPECT_TRUE(session.copyHeadingsIfEdited());
    for (int route = 1; route <= 4; ++route) {
        for (const RouteCrewRecord& row : competition.routeCrews(route).rows()) {
            ASSERT_EQ(row.heading.Nazev, QStringLiteral("Czech Open 2026"));
            ASSERT_EQ(row.Judge, QStringLiteral("J. Novak"));
        }
    }
    EXPECT_FALSE(session.copyHeadingsIfEdited());
}

TEST_F(Workflow, ClosingSavesTablesAndSettingsEvenWhenTheIniCannotBeWritten)
{
    competition.settings.GTrbLate = 123;
    // Sets the PVR value of the first crew row on route 2.
    competition.routeCrews(2).setComputed(0, cdsE::PVR, 90);
    ProgramSettings program = ProgramSettings::defaults(inst.paths.rootDefault);
    // /dev/null cannot hold a folder, so only the ini write fails. One message is shown and the
    // competition is still saved.
    session.closeProgram(program, QStringLiteral("/dev/null/rallydesk.ini"));
    EXPECT_EQ(dialogs.texts(), QStringList{"It is not possible save the IniFile!"});

    Competition reopened;
    ScriptedDialogs quiet;
    // A separate Competition reads the folder back, proving the values reached disk.
    ASSERT_EQ(openCompetition(reopened, first, quiet), OpenOutcome::Opened);
    EXPECT_EQ(reopened.settings.GTrbLate, 123);
    EXPECT_EQ(reopened.routeCrews(2)[0].PVR, 90);
}

TEST_F(Workflow, RouteCheckDecidesFlightPlansUntilTheNextRouteButton)
{
    // No route check result exists right after selecting route 1.
    EXPECT_FALSE(session.menuInputs().routeCheckPassed.has_value());
    session.course.GZkTr = false;
    // With GZkTr false and the check marked as done, FlightPlansMenu must be off.
    session.routeCheckedSinceSelection = true; // as the course window leaves it
    EXPECT_FALSE(menuEnabling(session.menuInputs()).isEnabled(MenuCommand::FlightPlansMenu));
    session.selectRoute(2);
    // Selecting another route forgets the check result.
    EXPECT_FALSE(session.menuInputs().routeCheckPassed.has_value());
}

TEST(ReadOnlyOpening, BesideAnotherWriterTheProgramOffersReadOnlyWithEveryEditingCommandOff)
{
    Installation inst;
    const QString dir = inst.makeCompetition("races", "Held");
    // Another program holds it for writing.
    DirectoryLock other;
    QString error;
    // Holds the competition's writer lock exclusively, as another program would.
    ASSERT_EQ(other.take(dir + kWriterLockName, DirectoryLock::Mode::Exclusive, 0, &error), LockStatus::Taken);
    // The holder's description is what the question shown to the user is expected to contain.
    other.writeHolder({QStringLiteral("rallydesk-cli landing"), QStringLiteral("petr"), thisHostName(), 99,
                       QDateTime::currentDateTime()});

    // false declines the read-only offer and nothing loads; true opens the competition read-only.
    for (const bool answer : {false, true}) {
        Competition competition;
        ScriptedDialogs dialogs;
        dialogs.answers.push_back(answer);
        Session session(competition, dialogs, inst.paths);
        session.firstActivation(dir);
        // Exactly one question, the read-only offer, is asked.
        ASSERT_EQ(dialogs.texts(ScriptedDialogs::Kind::Question).size(), 1);
        EXPECT_TRUE(dialogs.texts().at(0).contains(QStringLiteral("rallydesk-cli landing")));
        EXPECT_EQ(session.competitionLoaded(), answer);
        if (!answer)
            continue;
        EXPECT_TRUE(session.activationView().caption.contains(QStringLiteral("read-only")));
        ASSERT_TRUE(session.selectRoute(1));
        const MenuEnabling enabling = menuEnabling(session.menuInputs());
        for (MenuCommand command : {MenuCommand::Competitors, MenuCommand::PenaltiesMenu, MenuCommand::ResultsMenu,
                                    MenuCommand::RenameCompetition, MenuCommand::ConstantsMenu})
            EXPECT_FALSE(enabling.isEnabled(command)) << int(command);
        EXPECT_TRUE(enabling.isEnabled(MenuCommand::Open));
        // Closing saves nothing into the competition another program writes.
        const QByteArray before = [&] {
            QFile f(dir + kSettingsFileName);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        ProgramSettings programSettings;
        session.closeProgram(programSettings, inst.path("rallydesk.ini"));
        QFile f(dir + kSettingsFileName);
        f.open(QIODevice::ReadOnly);
        EXPECT_EQ(f.readAll(), before);
    }
}
