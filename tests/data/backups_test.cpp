// Backups of a competition: taking, keeping, listing and restoring them,
// and what is refused without losing anything.
#include "data/backups.h"
#include "data/competition_store.h"
#include "data/history_log.h"

#include "fill.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace rd;

namespace {

// bytesOf returns an empty array when the file cannot be opened, so a missing file compares as
// empty.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// writeBytes truncates, so a shorter write replaces the whole file. A failed assertion here ends
// only this helper, not the test.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class Backups : public ::testing::Test {
protected:
    // SetUp saves a filled competition into a fresh comp folder inside the temporary directory.
    // Every backed-up file therefore exists with known bytes before a test starts.
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        dir = withTrailingSlash(tmp.path() + QStringLiteral("/comp"));
        ASSERT_TRUE(QDir().mkpath(dir));
        resetToTemplate(c);
        fillEveryField(c.jm, 3);
        fillEveryField(c.trat, 4);
        c.dir = dir;
        c.tablesOpen = true;
        ASSERT_TRUE(saveCompetition(c, dialogs));
    }

    // files maps each name from backedUpFileNames to its current bytes, so two snapshots compare
    // with ==.
    std::map<QString, QByteArray> files() const
    {
        std::map<QString, QByteArray> all;
        for (const QString& name : backedUpFileNames())
            all[name] = bytesOf(dir + name);
        return all;
    }

    // backupDir gives a backup's folder by its stamp: under kBackupFolderName in the competition
    // folder, with a trailing slash.
    QString backupDir(const QString& stamp) const
    {
        return dir + kBackupFolderName + QLatin1Char('/') + stamp + QLatin1Char('/');
    }

    std::vector<BackupInfo> listed() const
    {
        std::vector<BackupInfo> backups;
        QString error;
        EXPECT_TRUE(listBackups(dir, &backups, &error)) << error.toStdString();
        return backups;
    }

    QTemporaryDir tmp;
    QString dir;
    Competition c;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(Backups, RestoreGivesTheTablesBackByteForByteAndKeepsThePresentState)
{
    const auto before = files();
    QString error;
    const QString stamp = makeBackup(dir, QStringLiteral("deleting the crew X"), &error);
    ASSERT_FALSE(stamp.isEmpty()) << error.toStdString();
    EXPECT_EQ(makeBackup(dir, QStringLiteral("again"), &error), stamp) << "nothing changed: no second copy";

    // A history line is written before the change, so the test can check what the restore does to
    // the log.
    ASSERT_TRUE(appendHistory(
        dir, {{1, 5, QStringLiteral("Crew 5"), QStringLiteral("TP photos"), QStringLiteral("0 -> 40")}}, &error));
    c.jm.setComputedValue(0, c.jm.schema().field(QStringLiteral("Jmeno")), QStringLiteral("Changed"));
    c.settings.GNazev = QStringLiteral("Changed too");
    ASSERT_TRUE(saveCompetition(c, dialogs));
    const auto changed = files();
    ASSERT_NE(changed, before);

    // The restore returns the files to the first backup's bytes and reloads c. Both c and a
    // freshly reopened competition show the old crew name and title.
    ASSERT_TRUE(restoreBackup(c, stamp, dialogs)) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(files(), before);
    Competition reopened;
    ASSERT_EQ(openCompetition(reopened, dir, dialogs), OpenOutcome::Opened);
    EXPECT_EQ(reopened.jm[0].Jmeno, c.jm[0].Jmeno);
    EXPECT_EQ(c.settings.GNazev, reopened.settings.GNazev);
    EXPECT_NE(c.settings.GNazev, QStringLiteral("Changed too"));

    // The state the restore replaced is a backup of its own; the log kept its lines.
    const auto backups = listed();
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(backups[0].reason, QStringLiteral("deleting the crew X"));
    EXPECT_EQ(backups[1].reason, QStringLiteral("before restoring %1").arg(stamp));
    // The second backup holds the changed save's files byte for byte, so the restore loses
    // nothing.
    for (const auto& [name, bytes] : changed)
        EXPECT_EQ(bytesOf(backupDir(backups[1].stamp) + name), bytes) << name.toStdString();
    QStringList lines;
    ASSERT_TRUE(readHistory(dir, 0, 0, &lines, &error));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\tRED\t5 Crew 5\tTP photos\t0 -> 40")));
    // The log keeps the line written before the restore and gains one for the restore itself.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("restore of backup %1").arg(stamp)));
}

TEST_F(Backups, OnlyTheNewestAreKept)
{
    QString error;
    QStringList stamps;
    for (int i = 0; i < kBackupsKept + 2; ++i) {
        // Each round writes a different settings file, so every backup sees a change and gets its
        // own stamp instead of the previous one.
        writeBytes(dir + kSettingsFileName, QByteArray("settings ") + QByteArray::number(i));
        stamps << makeBackup(dir, QStringLiteral("change %1").arg(i), &error);
        ASSERT_FALSE(stamps.last().isEmpty()) << error.toStdString();
    }
    const auto backups = listed();
    ASSERT_EQ(int(backups.size()), kBackupsKept);
    // After kBackupsKept + 2 backups the two oldest are deleted: the list starts at the third
    // stamp and the first one's folder is gone.
    EXPECT_EQ(backups.front().stamp, stamps.at(2));
    EXPECT_EQ(backups.back().stamp, stamps.last());
    EXPECT_FALSE(QFileInfo::exists(backupDir(stamps.at(0))));
}

TEST_F(Backups, AFolderThatIsALinkOrAFileIsRefusedAndNothingIsWrittenThroughIt)
{
    const QString outside = tmp.path() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    // The backup folder is replaced first by a link to outside, then by a plain file. In both
    // cases making and listing backups fail, and nothing lands in outside.
    for (const bool link : {true, false}) {
        QFile::remove(dir + kBackupFolderName);
        if (link)
            ASSERT_TRUE(QFile::link(outside, dir + kBackupFolderName));
        else
            writeBytes(dir + kBackupFolderName, "not a folder");
        QString error;
        EXPECT_TRUE(makeBackup(dir, QStringLiteral("x"), &error).isEmpty());
        EXPECT_TRUE(error.contains(link ? QStringLiteral("is a symbolic link") : QStringLiteral("is not a folder")))
            << error.toStdString();
        std::vector<BackupInfo> backups;
        EXPECT_FALSE(listBackups(dir, &backups, &error));
        EXPECT_TRUE(QDir(outside).isEmpty());

        // Before a command drops values the user decides; "no" keeps everything.
        ScriptedDialogs asked;
        asked.answers.push_back(false);
        EXPECT_FALSE(backupBeforeDropping(c, QStringLiteral("deleting the crew X"), asked));
        ASSERT_EQ(asked.texts(ScriptedDialogs::Kind::Question).size(), 1);
        EXPECT_TRUE(asked.texts().first().contains(QStringLiteral("without a backup")));
    }
}

TEST_F(Backups, ARestoreOfAMissingOrDamagedBackupChangesNothing)
{
    QString error;
    const QString stamp = makeBackup(dir, QStringLiteral("x"), &error);
    ASSERT_FALSE(stamp.isEmpty());
    const auto before = files();
    // The cases run in order on the same backup, and each damage stays for the later cases. A
    // stamp with no backup, including one that climbs out of the backup folder, is reported as no
    // backup. After every case the competition files are unchanged.
    const struct {
        QString stamp;
        std::function<void()> damage;
        QString message;
    } cases[] = {
        {QStringLiteral("2020-01-01T00-00-00"), [] {}, QStringLiteral("There is no backup 2020-01-01T00-00-00")},
        {QStringLiteral("../comp"), [] {}, QStringLiteral("There is no backup ../comp")},
        {stamp, [&] { writeBytes(backupDir(stamp) + QStringLiteral("7E1R.dat"), "cut"); },
         QStringLiteral("the file 7E1R.dat has the wrong size")},
        {stamp,
         [&] {
             QByteArray bytes = bytesOf(dir + QStringLiteral("7E1R.dat"));
             // One middle byte is XORed with 0x55, which keeps the size. The fault is therefore
             // reported as damage, not as a wrong size.
             bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x55);
             writeBytes(backupDir(stamp) + QStringLiteral("7E1R.dat"), bytes);
         },
         QStringLiteral("the file 7E1R.dat is damaged")},
        {stamp, [&] { QFile::remove(backupDir(stamp) + QStringLiteral("contents.txt")); },
         QStringLiteral("its list of contents is missing")},
    };
    for (const auto& k : cases) {
        k.damage();
        ScriptedDialogs seen;
        EXPECT_FALSE(restoreBackup(c, k.stamp, seen));
        ASSERT_FALSE(seen.texts().isEmpty());
        EXPECT_TRUE(seen.texts().last().contains(k.message)) << seen.texts().last().toStdString();
        EXPECT_EQ(files(), before);
    }
    const auto backups = listed();
    ASSERT_EQ(backups.size(), 1u);
    // The damaged backup is still listed, with its fault filled in.
    EXPECT_FALSE(backups[0].fault.isEmpty());
    // A damaged newest backup is no reason to skip a new one.
    EXPECT_NE(makeBackup(dir, QStringLiteral("y"), &error), stamp);
}

TEST_F(Backups, AFullDiskLeavesNoHalfBackup)
{
    // Files may grow to 1 KB in this process for a moment: every copy fails as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const QString stamp = makeBackup(dir, QStringLiteral("x"), &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The old limit was restored before any assertion, so a failure here cannot leave later tests
    // with the small limit.
    EXPECT_TRUE(stamp.isEmpty());
    EXPECT_TRUE(error.startsWith(QStringLiteral("No backup was made:"))) << error.toStdString();
    // The backup folder holds no entries, hidden ones included, so the failed copy left nothing
    // behind.
    EXPECT_TRUE(
        QDir(dir + kBackupFolderName).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(Backups, TheFirstSaveOfADayBacksUpWhatItReplaces)
{
    const auto before = files();
    c.jm.setComputedValue(1, c.jm.schema().field(QStringLiteral("Jmeno")), QStringLiteral("Changed"));
    // The first saveChanges backs up the files as SetUp saved them, under the reason checked
    // below.
    ASSERT_TRUE(saveChanges(c, dialogs));
    auto backups = listed();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].reason, QStringLiteral("first save of the day"));
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(bytesOf(backupDir(backups[0].stamp) + name), bytes) << name.toStdString();
    c.jm.setComputedValue(1, c.jm.schema().field(QStringLiteral("Jmeno")), QStringLiteral("Again"));
    ASSERT_TRUE(saveChanges(c, dialogs));
    // A later save on the same day adds no further backup.
    EXPECT_EQ(listed().size(), 1u);
}
