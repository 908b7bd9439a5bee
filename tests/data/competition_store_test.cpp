/*
 * Tests how a competition directory is created, opened, loaded and saved. Each test first makes a
 * competition in a QTemporaryDir through newCompetition. It then damages, removes or blocks one
 * file, or removes the whole directory, and checks the message that results. It also checks that
 * the in-memory Competition and the files on disk are left as the test expects. ScriptedDialogs
 * supplies the queued inputs and yes/no answers and records every text shown, by kind, so the
 * tests compare exact messages. The last test covers the two path helpers.
 */
#include "data/competition_store.h"

#include "fill.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "data/table_file.h"

using namespace rd;

namespace {

// Queues the name as the one input createCompetition asks for. Returns the new directory, or an
// empty string when creation is refused. Callers append file names straight to the result, so a
// usable dir ends with a slash.
QString newCompetition(Competition& c, const QString& parent, const QString& name, ScriptedDialogs& dialogs)
{
    dialogs.inputs.push_back(name);
    if (!createCompetition(c, parent, dialogs))
        return {};
    return c.dir;
}

// Truncate replaces the whole file with the given bytes. The ASSERT inside this void helper
// returns only from the helper, but the failure still fails the test.
void overwrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

TEST(CompetitionStore, NewCompetitionHasItsFilesAndDefaults)
{
    QTemporaryDir parent;
    Competition c;
    ScriptedDialogs dialogs;
    // A blank inside the name is accepted; blanks are refused only at the start or end (see
    // BadNewNamesCreateNothing).
    const QString dir = newCompetition(c, parent.path(), QStringLiteral("Rally 2026"), dialogs);
    ASSERT_FALSE(dir.isEmpty());
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Information),
              QStringList{QStringLiteral("All necessary directories have been created.")});
    // An empty list means creation wrote every table file, so the new directory opens without the
    // missing-file path.
    EXPECT_TRUE(missingTableFiles(dir).isEmpty());
    for (const char* sub : {"RED", "GREEN", "BLUE", "YELLOW", "Pictures", "AFLOS_Names"})
        EXPECT_TRUE(QDir(dir).exists(QString::fromLatin1(sub))) << sub;

    Competition opened;
    // A fresh dialogs object, so the information text from creation is not counted; opening a new
    // competition must show nothing at all.
    ScriptedDialogs quiet;
    ASSERT_EQ(openCompetition(opened, dir, quiet), OpenOutcome::Opened);
    EXPECT_TRUE(quiet.messages.empty());
    // Route 3 starts with 99 crew rows, numbered from 1, so index 98 carries PorSt 99.
    EXPECT_EQ(opened.routeCrews(3).rowCount(), 99);
    EXPECT_EQ(opened.routeCrews(3)[98].PorSt, 99);
    // The route heading and the settings start with the same default competition name.
    EXPECT_EQ(opened.routeCrews(1)[0].heading.Nazev, QStringLiteral("New Competition - Name"));
    EXPECT_EQ(opened.settings.GNazev, QStringLiteral("New Competition - Name"));
}

TEST(CompetitionStore, BadNewNamesCreateNothing)
{
    QTemporaryDir parent;
    QDir(parent.path()).mkdir(QStringLiteral("Taken"));
    // Each case pairs an input with the single error it must produce. No input and an empty input
    // give the same text. "../escape" gets the '.' message rather than the '/' one, which pins the
    // order in which the rules are checked.
    const std::pair<std::optional<QString>, const char*> cases[] = {
        {std::nullopt, "No new directory created!"},
        {QString(), "No new directory created!"},
        {QStringLiteral("Rally.2026"), "The directory name must not contain a '.'!"},
        {QStringLiteral("Rally,2026"), "The directory name must not contain ',', '/' or '\\'!"},
        {QStringLiteral("../escape"), "The directory name must not contain a '.'!"},
        {QStringLiteral("a/b"), "The directory name must not contain ',', '/' or '\\'!"},
        {QStringLiteral("Rally\t2026"), "The directory name must not contain control characters (tab, line break)!"},
        {QStringLiteral("Rally\n2026"), "The directory name must not contain control characters (tab, line break)!"},
        {QStringLiteral("-rf"), "The directory name must not begin with '-'!"},
        {QStringLiteral(" Rally"), "The directory name must not begin or end with a blank!"},
        {QStringLiteral("Rally "), "The directory name must not begin or end with a blank!"},
        {QStringLiteral("Taken"), "Directory 'Taken' already exists."},
    };
    for (const auto& [name, message] : cases) {
        Competition c;
        ScriptedDialogs dialogs;
        dialogs.inputs.push_back(name);
        EXPECT_FALSE(createCompetition(c, parent.path(), dialogs));
        EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error), QStringList{QString::fromLatin1(message)});
    }
    // Only the directory made beforehand remains, so no refused name left anything behind.
    EXPECT_EQ(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Taken")});
}

TEST(CompetitionStore, IncompleteDirectoryReportsEachMissingFileAndIsNeverSaved)
{
    QTemporaryDir parent;
    Competition c;
    ScriptedDialogs dialogs;
    const QString dir = newCompetition(c, parent.path(), QStringLiteral("Ten"), dialogs);
    // The file is removed after creation, so the directory is complete except for this one table.
    QFile::remove(dir + QStringLiteral("7E3DR.dat"));

    Competition other;
    // Four rows in the target beforehand show whether a failed load clears or replaces what was
    // already there.
    fillEveryField(other.jm, 4);
    ScriptedDialogs messages;
    EXPECT_FALSE(loadTables(other, dir, messages));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("The file 7E3DR.dat is missing!")});
    EXPECT_TRUE(other.cdsChybi);
    EXPECT_EQ(other.jm.rowCount(), 4); // previous contents kept

    // The directory and tablesOpen are set by hand so that saveCompetition runs. The check after
    // it shows that a successful save does not recreate the missing file.
    other.dir = dir;
    other.tablesOpen = true;
    EXPECT_TRUE(saveCompetition(other, messages));
    EXPECT_TRUE(missingTableFiles(dir) == QStringList{QStringLiteral("7E3DR.dat")});
}

TEST(CompetitionStore, DamagedFileLoadsNothingOfTheCompetition)
{
    QTemporaryDir parent;
    Competition c;
    ScriptedDialogs dialogs;
    const QString dir = newCompetition(c, parent.path(), QStringLiteral("Broken"), dialogs);
    // The file exists but holds no table, so the failure is a read error, not a missing file.
    overwrite(dir + QStringLiteral("7E2R.dat"), "not a table");

    Competition open;
    // Two course rows beforehand show that a failed open keeps the previous contents. The empty
    // route table shows that no table of the damaged competition was taken.
    fillEveryField(open.trat, 2);
    ScriptedDialogs messages;
    EXPECT_EQ(openCompetition(open, dir, messages), OpenOutcome::NotFound);
    // First comes the read error naming the file, then the general not-found text.
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts().at(0).startsWith(QStringLiteral("The file 7E2R.dat cannot be read")));
    EXPECT_EQ(messages.texts().at(1), QStringLiteral("No competition found or there is old version of program!"));
    EXPECT_EQ(open.trat.rowCount(), 2);
    EXPECT_EQ(open.routeCrews(1).rowCount(), 0);
}

TEST(CompetitionStore, DamagedSettingsAskBeforeTheDefaultsAreTaken)
{
    QTemporaryDir parent;
    Competition c;
    ScriptedDialogs dialogs;
    const QString dir = newCompetition(c, parent.path(), QStringLiteral("Short"), dialogs);
    // The line keeps the version and a few leading fields, so it is recognised as settings but is
    // cut short.
    overwrite(dir + QStringLiteral("7GR.dat"), "07.00.01_2_Name_\r\n");

    Competition open;
    open.settings.GNazev = QStringLiteral("Previous");
    open.dir = QStringLiteral("/previous/");
    // With no answer queued, the question about defaults is not answered yes. The open then fails
    // and leaves the previous settings and dir untouched.
    ScriptedDialogs no;
    EXPECT_EQ(openCompetition(open, dir, no), OpenOutcome::NotFound);
    EXPECT_TRUE(no.texts().at(0).contains(QStringLiteral("7GR.dat")));
    EXPECT_EQ(no.texts(ScriptedDialogs::Kind::Question), QStringList{kOpenWithDefaultSettings});
    EXPECT_EQ(open.settings.GNazev, QStringLiteral("Previous"));
    EXPECT_EQ(open.dir, QStringLiteral("/previous/"));

    ScriptedDialogs yes;
    // Answering yes takes the default settings. The damaged file is kept aside as 7GR.dat.damaged,
    // and a new settings file is written that reads back cleanly.
    yes.answers.push_back(true);
    ASSERT_EQ(openCompetition(open, dir, yes), OpenOutcome::Opened);
    EXPECT_EQ(open.settings.GNazev, Settings{}.GNazev);
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("7GR.dat.damaged")));
    Settings written;
    EXPECT_EQ(readSettingsFile(dir, written).status, SettingsReadStatus::Read);

    // Only the version's first two digits are changed, to 06, which turns a good file into one of
    // an older version with its own warning.
    overwrite(dir + QStringLiteral("7GR.dat"),
              formatSettingsLine(Settings{}).replace(0, 2, QStringLiteral("06")).toLatin1());
    ScriptedDialogs older;
    EXPECT_EQ(openCompetition(open, dir, older), OpenOutcome::OlderVersion) << older.texts().join(u'\n').toStdString();
    EXPECT_EQ(older.texts(ScriptedDialogs::Kind::Warning), QStringList{olderVersionWarning()});
}

TEST(CompetitionStore, SaveThatCannotBeCompletedChangesNoFile)
{
    QTemporaryDir parent;
    Competition c;
    ScriptedDialogs dialogs;
    const QString dir = newCompetition(c, parent.path(), QStringLiteral("Blocked"), dialogs);
    // A directory in the place of a table file cannot be replaced, not even by root.
    QFile::remove(dir + QStringLiteral("7VitrR.dat"));
    QDir(dir).mkpath(QStringLiteral("7VitrR.dat/inside"));
    // One added row gives the save something new to write.
    c.jm.insertComputedRow();
    ScriptedDialogs messages;
    EXPECT_FALSE(saveCompetition(c, messages));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().at(0).contains(QStringLiteral("7VitrR.dat is a directory")))
        << messages.texts().at(0).toStdString();
    // No temporary file is left beside the tables after the failure.
    EXPECT_EQ(QDir(dir).entryList({QStringLiteral("*.rdtmp-*")}, QDir::Files), QStringList{}); // no leftovers
    Competition reread;
    QString error;
    // The crew table is read back from 7NamesR.dat. Zero rows means the blocked wind file stopped
    // the crew table's file from being replaced as well.
    ASSERT_TRUE(readTableFile(dir + QStringLiteral("7NamesR.dat"), reread.jm, &error));
    EXPECT_EQ(reread.jm.rowCount(), 0) << "all files old, none new";
}

TEST(CompetitionStore, VanishedDirectoryIsReportedOnSave)
{
    QTemporaryDir parent;
    Competition c;
    ScriptedDialogs dialogs;
    const QString dir = newCompetition(c, parent.path(), QStringLiteral("Gone"), dialogs);
    // The directory vanishes after creation; save reports it once, and closing afterwards does not
    // bring it back.
    QDir(dir).removeRecursively();
    ScriptedDialogs messages;
    EXPECT_FALSE(saveCompetition(c, messages));
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().at(0).contains(QStringLiteral("no longer exists")));
    saveAndCloseCompetition(c, messages);
    EXPECT_FALSE(QDir(dir).exists());
}

TEST(CompetitionStore, NajdiDruheLomitkoDropsTheLastComponent)
{
    // The last component is dropped with or without a trailing slash; a lone root has no parent
    // and gives an empty string.
    EXPECT_EQ(NajdiDruheLomitko(QStringLiteral("/apps/prog/")), QStringLiteral("/apps/"));
    EXPECT_EQ(NajdiDruheLomitko(QStringLiteral("/apps/prog")), QStringLiteral("/apps/"));
    EXPECT_EQ(NajdiDruheLomitko(QStringLiteral("/")), QString());
    EXPECT_EQ(withTrailingSlash(QStringLiteral("/a/b")), QStringLiteral("/a/b/"));
    // Repeated trailing slashes collapse to one.
    EXPECT_EQ(withTrailingSlash(QStringLiteral("/a/b//")), QStringLiteral("/a/b/"));
}
