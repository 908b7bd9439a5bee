// Saving whole or not at all: interrupted saves, refused targets, full disks.
#include "common/atomic_file.h"
#include "data/competition_store.h"
#include "data/store_transaction.h"
#include "data/table_file.h"
#include "fill.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace rd;

namespace {

// Fills the caller's competition rather than a local one, so the tests can change it and save it
// later.
QString newCompetition(Competition& c, const QString& parent, const QString& name)
{
    ScriptedDialogs dialogs;
    dialogs.inputs.push_back(name);
    return createCompetition(c, parent, dialogs) ? c.dir : QString();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Row count of 7NamesR.dat as read into a fresh competition, or -1 if it cannot be read.
int crewsIn(const QString& dir)
{
    Competition c;
    QString error;
    return readTableFile(dir + QStringLiteral("7NamesR.dat"), c.jm, &error) ? c.jm.rowCount() : -1;
}

// A tmpfs of `kilobytes` mounted on `dir` for the test's life; unmounted at the end.
class SmallDisk {
public:
    // Mounts a tmpfs of the given size on dir. For example, 2048 gives the option "size=2048k".
    // mounted() stays false if the mount fails.
    SmallDisk(const QString& dir, int kilobytes) : m_dir(dir)
    {
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        m_mounted = ::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    // Only a disk this object mounted is detached.
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir).constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

private:
    QString m_dir;
    bool m_mounted = false;
};

// Writes 4096-byte blocks to one file until a write comes up short or a flush fails, which on the
// small tmpfs means it is full.
void fillDisk(const QString& dir)
{
    QFile filler(dir + QStringLiteral("/filler"));
    filler.open(QIODevice::WriteOnly);
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

} // namespace

TEST(StoreSafety, OpeningFinishesASaveThatWasCommittedAndClearsWhatWasNot)
{
    QTemporaryDir parent;
    Competition c;
    const QString dir = newCompetition(c, parent.path(), QStringLiteral("Killed"));
    ASSERT_FALSE(dir.isEmpty());

    // A save killed after its journal was written: the new files lie beside the old ones.
    Competition changed;
    fillEveryField(changed.jm, 3);
    QString error;
    const QString temporary = QStringLiteral("7NamesR.dat.rdtmp-abc123");
    ASSERT_TRUE(writeTableDatabase(changed.jm, dir + temporary, &error));
    // A journal line with no identity field, only the temporary and the final name.
    ASSERT_TRUE(writeFileAtomically(dir + kSaveJournalName, temporary.toUtf8() + "\t7NamesR.dat\n", &error));
    // And one killed while writing, before any journal.
    QFile half(dir + QStringLiteral("7TratR.dat.rdtmp-zzz999"));
    ASSERT_TRUE(half.open(QIODevice::WriteOnly));
    // A file cut short while being written: a few bytes, with no journal line naming it.
    half.write("SQLite format 3");
    half.close();
    QFile::copy(dir + QStringLiteral("7TratR.dat"), dir + QStringLiteral("RED/RED.kml.rdtmp-qqq111"));
    // And the evaluator's folder of a run killed with it; a link of that
    // name is no folder of ours and stays.
    ASSERT_TRUE(QDir(dir).mkpath(QStringLiteral("gateeval.rdtmp-k1ll3d/sub")));
    QFile::copy(dir + QStringLiteral("7GR.dat"), dir + QStringLiteral("gateeval.rdtmp-k1ll3d/files.txt"));
    // A link with an rdtmp name, pointing at the parent folder. It must stay, and nothing must be
    // removed through it.
    ASSERT_TRUE(QFile::link(parent.path(), dir + QStringLiteral("link.rdtmp-lnk000")));

    Competition opened;
    ScriptedDialogs dialogs;
    ASSERT_EQ(openCompetition(opened, dir, dialogs), OpenOutcome::Opened) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(opened.jm.rowCount(), 3);
    EXPECT_FALSE(QFile::exists(dir + kSaveJournalName));
    // The committed temporary was moved into place and the uncommitted one removed, leaving no
    // rdtmp file at the top level or in RED.
    EXPECT_EQ(QDir(dir).entryList({QStringLiteral("*.rdtmp-*")}, QDir::Files), QStringList{});
    EXPECT_EQ(QDir(dir + QStringLiteral("RED")).entryList({QStringLiteral("*.rdtmp-*")}, QDir::Files), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("gateeval.rdtmp-k1ll3d")));
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("link.rdtmp-lnk000")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(parent.path())) << "a link is never followed";
}

// Journal targets may not leave the competition. With a target of ../outside.txt, recovery must
// create no file in the parent.
TEST(StoreSafety, AJournalCannotMoveFilesOutsideItsDirectory)
{
    QTemporaryDir parent;
    Competition c;
    const QString dir = newCompetition(c, parent.path(), QStringLiteral("Tampered"));
    const QString outside = parent.filePath(QStringLiteral("outside.txt"));
    QFile file(dir + QStringLiteral("evil.rdtmp-aaaaaa"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    QString error;
    ASSERT_TRUE(writeFileAtomically(dir + kSaveJournalName, "evil.rdtmp-aaaaaa\t../outside.txt\n", &error));
    recoverInterruptedSave(dir);
    EXPECT_FALSE(QFile::exists(outside));
}

// A settings path that is a link or a FIFO is refused, and the message names its kind.
TEST(StoreSafety, SettingsFileThatIsNotARegularFileIsRefusedByName)
{
    QTemporaryDir parent;
    Competition c;
    const QString dir = newCompetition(c, parent.path(), QStringLiteral("Linked"));
    const QString settings = dir + QStringLiteral("7GR.dat");
    const QString outside = parent.filePath(QStringLiteral("elsewhere.dat"));
    QFile::copy(settings, outside);
    const QByteArray before = contents(outside);

    // A link to a file outside the directory is neither read nor written through.
    QFile::remove(settings);
    ASSERT_TRUE(QFile::link(outside, settings));
    c.settings.GNazev = QStringLiteral("Changed");
    ScriptedDialogs dialogs;
    // Both saves refuse, one message each. The first message names the link, and the file it
    // points to keeps its bytes.
    EXPECT_FALSE(saveSettings(c, dialogs));
    EXPECT_FALSE(saveCompetition(c, dialogs));
    ASSERT_EQ(dialogs.texts().size(), 2);
    EXPECT_TRUE(dialogs.texts().at(0).contains(QStringLiteral("7GR.dat is a symbolic link")))
        << dialogs.texts().at(0).toStdString();
    EXPECT_EQ(contents(outside), before);
    EXPECT_EQ(crewsIn(dir), 0);
    Competition opened;
    ScriptedDialogs openMessages;
    // Opening through the link reports not found, with the same reason.
    EXPECT_EQ(openCompetition(opened, dir, openMessages), OpenOutcome::NotFound);
    EXPECT_TRUE(openMessages.texts().at(0).contains(QStringLiteral("7GR.dat is a symbolic link")));

    // A FIFO is refused at once instead of blocking the program.
    QFile::remove(settings);
    // Opening a FIFO for reading would block until a writer appeared, so it must be refused before
    // any read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
    ScriptedDialogs fifo;
    EXPECT_EQ(openCompetition(opened, dir, fifo), OpenOutcome::NotFound);
    EXPECT_TRUE(fifo.texts().at(0).contains(QStringLiteral("7GR.dat is a FIFO"))) << fifo.texts().at(0).toStdString();
    EXPECT_FALSE(saveSettings(c, fifo));
}

// Without 7GR.dat the settings become the defaults, even though the competition object held
// another competition's values.
TEST(StoreSafety, DirectoryWithoutSettingsOpensWithTheDefaults)
{
    QTemporaryDir parent;
    Competition c;
    const QString dir = newCompetition(c, parent.path(), QStringLiteral("NoSettings"));
    QFile::remove(dir + QStringLiteral("7GR.dat"));
    Competition open;
    open.settings.GNazev = QStringLiteral("Previous competition");
    open.markStale(Stale::Course, 3);
    ScriptedDialogs dialogs;
    ASSERT_EQ(openCompetition(open, dir, dialogs), OpenOutcome::Opened);
    EXPECT_TRUE(open.settings == Settings{});
}

TEST(StoreSafety, FullDiskLeavesEveryFileAsItWas)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small disk needs root";
    QTemporaryDir parent;
    const QString disk = parent.filePath(QStringLiteral("disk"));
    QDir().mkpath(disk);
    // A 2048k tmpfs, small enough for fillDisk to fill it quickly.
    SmallDisk small(disk, 2048);
    if (!small.mounted())
        GTEST_SKIP() << "this machine does not let the test mount a tmpfs";

    Competition c;
    const QString dir = newCompetition(c, disk, QStringLiteral("Full"));
    ASSERT_FALSE(dir.isEmpty());
    // Row 49 is the last of the 50. Its new value and the new heading exist only in memory when
    // the disk fills.
    fillEveryField(c.jm, 50); // saved before each new row
    c.jm.setComputed(49, cdsJm::Jmeno, QStringLiteral("Changed"));
    c.settings.GNazev = QStringLiteral("Changed");
    const QByteArray settingsBefore = contents(dir + QStringLiteral("7GR.dat"));
    const QByteArray crewsBefore = contents(dir + QStringLiteral("7NamesR.dat"));
    fillDisk(disk);

    ScriptedDialogs dialogs;
    // Every save fails, and each message says the file cannot be saved. The 8192-byte write fails
    // with an error naming RED.kml.
    EXPECT_FALSE(saveCompetition(c, dialogs));
    EXPECT_FALSE(saveSettings(c, dialogs));
    QString error;
    EXPECT_FALSE(writeFileAtomically(dir + QStringLiteral("RED/RED.kml"), QByteArray(8192, 'k'), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("RED.kml"))) << error.toStdString();
    for (const QString& message : dialogs.texts())
        EXPECT_TRUE(message.contains(QStringLiteral("cannot be saved"))) << message.toStdString();
    // Both files keep their old bytes, and no temporary is left.
    EXPECT_EQ(contents(dir + QStringLiteral("7GR.dat")), settingsBefore);
    EXPECT_EQ(contents(dir + QStringLiteral("7NamesR.dat")), crewsBefore);
    EXPECT_EQ(QDir(dir).entryList({QStringLiteral("*.rdtmp-*")}, QDir::Files), QStringList{});

    // With the filler gone, the same competition saves all 50 rows.
    QFile::remove(disk + QStringLiteral("/filler"));
    ScriptedDialogs later;
    EXPECT_TRUE(saveCompetition(c, later));
    EXPECT_EQ(crewsIn(dir), 50);
}
