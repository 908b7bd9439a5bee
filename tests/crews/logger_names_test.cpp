// The competitor files for the logger download software.
#include "crews/logger_names.h"

#include "common/codepage.h"
#include "crews_fixture.h"

#include <QFile>

using namespace rd;

namespace {

class LoggerNames : public CrewsFixture {
protected:
    // Adds a crew with a registration built from number and sets its PorStN(1) to number, which
    // the file names start with, padded to two digits.
    void numbered(const QString& name, int number)
    {
        const int row = addCrew(name, QStringLiteral("OK-%1").arg(number), 100);
        c.jm.setComputed(row, cdsJm::PorStN(1), number);
    }
    QStringList files(const QString& dir) const
    {
        // System and Hidden make links, broken ones included, and hidden files count too; sorting
        // by name keeps the lists comparable.
        return QDir(dir).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    }
    QString names() const { return c.dir + "AFLOS_Names"; }
};

} // namespace

TEST_F(LoggerNames, OneLinePerCrewInStartingOrder)
{
    // Worked through: the crews are listed by number, 7 before 12, with letters spelled out in
    // plain Latin, Ř as R and ü as ue.
    numbered(QString::fromUtf8("Řehoř Šťastný"), 12);
    numbered(QString::fromUtf8("Jürgen Müller"), 7);
    numbered("No TAS", 3);
    // Row 2 is "No TAS"; a PVR of 0 keeps it out of the list even though its number 3 is the
    // lowest.
    c.jm.setComputed(2, cdsJm::PVR, 0);
    // The folder is removed first to show that the export does not create it.
    QDir(names()).removeRecursively();
    ASSERT_TRUE(FFASkyTraqExport(c, 1, dialogs));
    QFile list(c.dir + "!Competitors.txt");
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(fromWindows1250(list.readAll()), "07_Juergen Mueller\r\n12_Rehor Stastny\r\n");
    EXPECT_FALSE(QFileInfo::exists(names()));
    // The export also writes the number into the crew's own PorSt.
    EXPECT_EQ(crew(0).PorSt, 12);
}

TEST_F(LoggerNames, FilesStayInsideTheirFolderAndReplaceOnlyRegularFiles)
{
    numbered("../../escape", 1);
    numbered("Pilot / Navigator", 2);
    numbered("back\\slash", 3);
    // A folder, a stale .gac file and a link to a file outside are put in the folder before the
    // export.
    QDir(names()).mkpath("kept folder");
    QFile old(names() + "/old.gac");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    QFile outside(tmp.path() + "/outside.txt");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("keep");
    outside.close();
    ASSERT_TRUE(QFile::link(outside.fileName(), names() + "/link.gac"));

    ASSERT_TRUE(FFASkyTraqExport(c, 1, dialogs));
    // old.gac is gone while the link and the folder stay; each slash and backslash became '_', so
    // no name reaches outside the folder.
    EXPECT_EQ(files(names()),
              (QStringList{"01__.__._escape.gac", "02_Pilot _ Navigator.gac", "03_back_slash.gac", "link.gac"}));
    EXPECT_TRUE(QFileInfo(names() + "/kept folder").isDir());
    EXPECT_TRUE(QFileInfo::exists(outside.fileName()));
    EXPECT_EQ(QDir(tmp.path()).entryList({"*.gac"}), QStringList());
    ASSERT_EQ(dialogs.texts(ScriptedDialogs::Kind::Information).size(), 1);
    const QString said = dialogs.texts().front();
    // "/" becomes "_" without a word: only the names that lost more are told.
    EXPECT_TRUE(said.contains("../../escape") && said.contains("back\\slash"));
    EXPECT_FALSE(said.contains("Navigator"));
}

TEST_F(LoggerNames, ARenamedFileIsToldOncePerChange)
{
    numbered("back\\slash", 1);
    numbered("Pilot / Navigator", 2);
    QDir().mkpath(names());
    ASSERT_TRUE(FFASkyTraqExport(c, 1, dialogs));
    ASSERT_EQ(dialogs.texts().size(), 1);
    // Closing the list again changes nothing: nothing to tell.
    ASSERT_TRUE(FFASkyTraqExport(c, 1, dialogs));
    EXPECT_EQ(dialogs.texts().size(), 1);
    // A new crew whose name loses more: told, and only that one.
    numbered("new\\crew", 3);
    // Cleared so that only the third export's message is counted.
    dialogs.messages.clear();
    ASSERT_TRUE(FFASkyTraqExport(c, 1, dialogs));
    const QStringList said = dialogs.texts();
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].contains("03_new_crew.gac")) << said[0];
    EXPECT_FALSE(said[0].contains("back")) << said[0];
}

TEST_F(LoggerNames, PilotSlashNavigatorNamesCloseWithoutAMessage)
{
    for (int k = 1; k <= 40; ++k)
        numbered(QStringLiteral("Pilot %1 / Navigator %1").arg(k), k);
    QDir().mkpath(names());
    ASSERT_TRUE(FFASkyTraqExport(c, 1, dialogs));
    // Forty crews give forty files, one each.
    EXPECT_EQ(files(names()).size(), 40);
    EXPECT_TRUE(files(names()).contains("07_Pilot 7 _ Navigator 7.gac"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(LoggerNames, AFolderThatIsALinkIsLeftAlone)
{
    numbered("A", 1);
    QDir(names()).removeRecursively();
    QDir(tmp.path()).mkpath("elsewhere");
    QFile precious(tmp.path() + "/elsewhere/precious.txt");
    ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
    precious.close();
    ASSERT_TRUE(QFile::link(tmp.path() + "/elsewhere", names()));
    // The export refuses, leaves the linked folder's contents alone and warns once, yet the list
    // file is still written.
    EXPECT_FALSE(FFASkyTraqExport(c, 1, dialogs));
    EXPECT_EQ(files(tmp.path() + "/elsewhere"), QStringList{"precious.txt"});
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Warning).size(), 1);
    EXPECT_TRUE(QFileInfo::exists(c.dir + "!Competitors.txt"));
}
