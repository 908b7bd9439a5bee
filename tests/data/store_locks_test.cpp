// One writer at a time, readers beside it, saves that never overwrite
// another program's save, and openings that finish a cut-short save first.
#include "common/atomic_file.h"
#include "data/competition_locks.h"
#include "data/competition_store.h"
#include "data/settings_line.h"
#include "data/store_access.h"
#include "data/store_transaction.h"
#include "data/table_file.h"
#include "fill.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace rd;

namespace {

// Creates a competition under parent, answering its one input prompt with name, and returns its
// directory, or an empty string if creation failed. Callers append file names straight onto that
// path and check for the empty result before going on.
QString newCompetition(const QString& parent, const QString& name)
{
    Competition c;
    ScriptedDialogs dialogs;
    dialogs.inputs.push_back(name);
    return createCompetition(c, parent, dialogs) ? c.dir : QString();
}

// The open result is not checked, so a missing or unreadable file reads as an empty array.
// Comparisons of before and after contents rely on this returning the whole file.
QByteArray contents(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// What a save killed after writing its journal leaves: new 7NamesR.dat and
// 7GR.dat under temporary names, and the journal naming them.
struct KilledSave {
    // Name of the temporary holding the new three-row names table; the journal's first line moves
    // it onto 7NamesR.dat.
    QString namesTemporary;
    // Name of the temporary holding the new settings; the journal's second line moves it onto
    // 7GR.dat.
    QString settingsTemporary;
};

// Writes both new files under their temporary names, then the journal naming them, and stops there
// as a killed save would. Three rows and the heading "Recovered heading" differ from a fresh
// competition, so an opening that shows both has replayed every journal line. With withIdentities
// false, each journal line carries only the two names.
KilledSave killAfterJournal(const QString& dir, bool withIdentities = true)
{
    Competition changed;
    // Three rows, so a replayed journal is told apart from the empty table a new competition
    // starts with.
    fillEveryField(changed.jm, 3);
    // Both suffixes match the *.rdtmp-* pattern that the leftover checks in these tests look for.
    KilledSave killed{QStringLiteral("7NamesR.dat.rdtmp-abc123"), QStringLiteral("7GR.dat.rdtmp-abc124")};
    QString error;
    EXPECT_TRUE(writeTableDatabase(changed.jm, dir + killed.namesTemporary, &error));
    Settings settings;
    settings.GNazev = QStringLiteral("Recovered heading");
    EXPECT_TRUE(writeFileAtomically(dir + killed.settingsTemporary, settingsFileBytes(settings), &error));
    // lstat describes the temporary itself, not a link target. Its device and inode become a third
    // tab-separated field. For example, device 66 and inode 1234 give "\t66:1234".
    const auto identity = [&](const QString& name) {
        struct stat info;
        ::lstat(QFile::encodeName(dir + name).constData(), &info);
        return withIdentities
                   ? '\t' + QByteArray::number(quint64(info.st_dev)) + ':' + QByteArray::number(quint64(info.st_ino))
                   : QByteArray();
    };
    // Each line reads temporary, tab, final name, then the optional identity, ending in a newline.
    // For example: "7NamesR.dat.rdtmp-abc123\t7NamesR.dat\t66:1234\n". The names line comes before
    // the settings line.
    const QByteArray journal = killed.namesTemporary.toUtf8() + "\t7NamesR.dat" + identity(killed.namesTemporary) + '\n'
                               + killed.settingsTemporary.toUtf8() + "\t7GR.dat" + identity(killed.settingsTemporary)
                               + '\n';
    // The journal is written last and atomically, after both temporaries are complete. So it never
    // names a file that is still being written.
    EXPECT_TRUE(writeFileAtomically(dir + kSaveJournalName, journal, &error));
    return killed;
}

// Another process's writer lock, as far as this process can tell: its own
// open file description, with the holder's record.
DirectoryLock foreignWriter(const QString& dir, const QString& host)
{
    // The lock is taken on its own file description in this process and returned to the caller. It
    // stays held for as long as the returned object lives.
    DirectoryLock lock;
    QString error;
    EXPECT_EQ(lock.take(dir + kWriterLockName, DirectoryLock::Mode::Exclusive, 0, &error), LockStatus::Taken);
    // A fixed process number and timestamp let the refusal message be matched word for word.
    LockHolder holder{QStringLiteral("rallydesk"), QStringLiteral("anna"), host, 4242,
                      QDateTime(QDate(2024, 5, 1), QTime(10, 22, 3))};
    lock.writeHolder(holder);
    return lock;
}

} // namespace

// Both writers and readers must replay a committed journal before reading. A reader that skipped
// it would see the old table and settings.
TEST(StoreOpening, EveryOpeningFinishesACutShortSaveBeforeItReadsTheSettings)
{
    // Each mode gets a fresh directory, so one run's recovery cannot help the next.
    for (const auto access : {StoreAccessMode::Writer, StoreAccessMode::Reader}) {
        QTemporaryDir parent;
        const QString dir = newCompetition(parent.path(), QStringLiteral("Killed"));
        ASSERT_FALSE(dir.isEmpty());
        killAfterJournal(dir);
        // A save that was still being written, with no journal yet.
        QFile::copy(dir + QStringLiteral("7TratR.dat"), dir + QStringLiteral("RED/r.pdf.rdtmp-qqq111"));

        Competition opened;
        ScriptedDialogs dialogs;
        OpenRequest request;
        request.access = access;
        // On failure, every dialog text is printed to show why the opening refused.
        ASSERT_EQ(openCompetition(opened, dir, dialogs, request), OpenOutcome::Opened)
            << dialogs.texts().join(u'\n').toStdString();
        // Three rows and the recovered heading show that both journal lines were applied before
        // the tables and settings were read.
        EXPECT_EQ(opened.jm.rowCount(), 3);
        EXPECT_EQ(opened.settings.GNazev, QStringLiteral("Recovered heading"));
        // The journal is removed once its moves are done, so the next opening does not replay it.
        EXPECT_FALSE(QFile::exists(dir + kSaveJournalName));
        // Temporary files are the next writer's to clear, never a reader's.
        EXPECT_EQ(QFile::exists(dir + QStringLiteral("RED/r.pdf.rdtmp-qqq111")), access == StoreAccessMode::Reader);
    }
}

// Recovery that cannot finish must leave everything in place for a later try. Every opening,
// writer or reader, is refused with a single error naming both the stuck file and the journal.
TEST(StoreOpening, ASaveThatCannotBeFinishedKeepsItsJournalAndRefusesToOpen)
{
    // what labels the trace, spoil damages the directory after the killed save, and named is the
    // text the error must contain.
    struct Case {
        const char* what;
        std::function<void(const QString& dir, const KilledSave&)> spoil;
        QString named; // the file the message names
    };
    // The first case deletes the settings temporary outright. The second makes the move onto
    // 7GR.dat impossible.
    const std::vector<Case> cases = {
        {"a temporary file is missing",
         [](const QString& dir, const KilledSave& killed) { QFile::remove(dir + killed.settingsTemporary); },
         QStringLiteral("7GR.dat.rdtmp-abc124")},
        {"a rename fails",
         [](const QString& dir, const KilledSave&) {
             // A directory with an entry in it stands where 7GR.dat was, so renaming a file over
             // that path cannot succeed.
             QFile::remove(dir + QStringLiteral("7GR.dat"));
             QDir(dir).mkpath(QStringLiteral("7GR.dat/in-the-way"));
         },
         QStringLiteral("7GR.dat")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QTemporaryDir parent;
        const QString dir = newCompetition(parent.path(), QStringLiteral("Stuck"));
        // Captured before the killed save, so the check below can tell whether the names temporary
        // has already been moved into place.
        const QByteArray names = contents(dir + QStringLiteral("7NamesR.dat"));
        const KilledSave killed = killAfterJournal(dir);
        test.spoil(dir, killed);

        // The spoiled directory is opened twice, once per mode, and each refusal must leave it
        // just as stuck.
        for (const auto access : {StoreAccessMode::Writer, StoreAccessMode::Reader}) {
            Competition opened;
            ScriptedDialogs dialogs;
            OpenRequest request;
            request.access = access;
            EXPECT_EQ(openCompetition(opened, dir, dialogs, request), OpenOutcome::Refused);
            ASSERT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error).size(), 1);
            const QString message = dialogs.texts(ScriptedDialogs::Kind::Error).at(0);
            EXPECT_TRUE(message.contains(test.named)) << message.toStdString();
            EXPECT_TRUE(message.contains(kSaveJournalName)) << message.toStdString();
            // A refused opening must not leave the competition's tables marked open.
            EXPECT_FALSE(opened.tablesOpen);
        }
        // Nothing given up: the journal and the temporary files are there for a later try.
        EXPECT_TRUE(QFile::exists(dir + kSaveJournalName));
        // The order of moves is not asserted. Either the names temporary is still waiting, or it
        // already replaced 7NamesR.dat; in both states nothing is lost.
        EXPECT_TRUE(QFile::exists(dir + killed.namesTemporary)
                    || contents(dir + QStringLiteral("7NamesR.dat")) != names);
    }
}

// Unlike the refused case, the missing names temporary here was moved, not deleted. 7NamesR.dat is
// now the very file the journal's identity field was recorded from, and the opening goes on to
// move the settings file.
TEST(StoreOpening, ARecoveryCutShortIsFinishedByTheNextOpening)
{
    QTemporaryDir parent;
    const QString dir = newCompetition(parent.path(), QStringLiteral("Twice"));
    const KilledSave killed = killAfterJournal(dir);
    // The first recovery moved one file into place and was killed.
    QString error;
    // This stands in for the first recovery, moving only the names file before it stops.
    ASSERT_TRUE(renameOver(dir + killed.namesTemporary, dir + QStringLiteral("7NamesR.dat"), &error));

    Competition opened;
    ScriptedDialogs dialogs;
    // A default request; on failure the dialog texts are printed.
    ASSERT_EQ(openCompetition(opened, dir, dialogs), OpenOutcome::Opened) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(opened.jm.rowCount(), 3);
    EXPECT_EQ(opened.settings.GNazev, QStringLiteral("Recovered heading"));
}

// Runs once with this machine's host name and once with another. Only the other host should bring
// up the network-share hint in the message.
TEST(StoreLocks, ASecondWriterIsRefusedNamingTheHolderAndMayOpenReadOnly)
{
    QTemporaryDir parent;
    const QString dir = newCompetition(parent.path(), QStringLiteral("Held"));
    for (const QString& host : {thisHostName(), QStringLiteral("other-office-pc")}) {
        SCOPED_TRACE(host.toStdString());
        // Held until the end of this loop pass. Its destruction releases the lock before the next
        // pass and before the final writer check.
        DirectoryLock held = foreignWriter(dir, host);
        const QByteArray names = contents(dir + QStringLiteral("7NamesR.dat"));

        Competition refused;
        ScriptedDialogs dialogs;
        EXPECT_EQ(openCompetition(refused, dir, dialogs), OpenOutcome::Refused);
        const QString message = dialogs.texts().join(u'\n');
        // Each part of the holder record, including the process number and the timestamp down to
        // seconds, must appear in the refusal.
        for (const char* part : {"rallydesk", "anna", "process 4242", "2024-05-01 10:22:03"})
            EXPECT_TRUE(message.contains(QLatin1String(part))) << message.toStdString();
        // The hint appears exactly when the recorded host differs from this one.
        EXPECT_EQ(host != thisHostName(), message.contains(QStringLiteral("network share"))) << message.toStdString();

        // The program asks, and opens it read-only: nothing is ever saved.
        Competition viewer;
        // The single queued true answers the one question that offers read-only opening.
        ScriptedDialogs yes;
        yes.answers.push_back(true);
        OpenRequest request;
        request.offerReadOnly = true;
        ASSERT_EQ(openCompetition(viewer, dir, yes, request), OpenOutcome::Opened);
        EXPECT_TRUE(viewer.readOnly());
        EXPECT_EQ(yes.texts(ScriptedDialogs::Kind::Question).size(), 1);
        // Two rows are changed in memory. The save reports success, yet 7NamesR.dat keeps its
        // bytes, because a read-only competition writes nothing.
        fillEveryField(viewer.jm, 2);
        EXPECT_TRUE(saveCompetition(viewer, yes));
        EXPECT_EQ(contents(dir + QStringLiteral("7NamesR.dat")), names);

        // A reader needs no question.
        Competition reader;
        // A reader opens next to the held writer lock with no dialog at all.
        ScriptedDialogs quiet;
        OpenRequest reading;
        reading.access = StoreAccessMode::Reader;
        EXPECT_EQ(openCompetition(reader, dir, quiet, reading), OpenOutcome::Opened);
        EXPECT_TRUE(quiet.texts().isEmpty()) << quiet.texts().join(u'\n').toStdString();
    }
    // Released: a writer gets it again, and no stale record is left to warn about.
    Competition writer;
    ScriptedDialogs dialogs;
    EXPECT_EQ(openCompetition(writer, dir, dialogs), OpenOutcome::Opened);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

TEST(StoreLocks, ALockFileThatIsNoPlainFileIsRefusedByNameAndNothingIsLost)
{
    // Each spoil puts something other than a plain file at the lock's path: a symbolic link or a
    // directory.
    const std::vector<std::pair<const char*, std::function<void(const QString&)>>> spoils = {
        {"link", [](const QString& path) { QFile::link(QStringLiteral("/etc/passwd"), path); }},
        {"directory", [](const QString& path) { QDir().mkpath(path); }},
    };
    for (const QString& lockName : {kWriterLockName, kSaveLockName}) {
        for (const auto& [what, spoil] : spoils) {
            SCOPED_TRACE(std::string(what) + " " + lockName.toStdString());
            QTemporaryDir parent;
            const QString dir = newCompetition(parent.path(), QStringLiteral("Odd"));
            const QByteArray names = contents(dir + QStringLiteral("7NamesR.dat"));
            // Removed first so the link or directory can be created at that path.
            QFile::remove(dir + lockName);
            spoil(dir + lockName);

            Competition opened;
            ScriptedDialogs dialogs;
            // The refusal must name the lock file and the kind found there, and 7NamesR.dat keeps
            // its contents.
            EXPECT_EQ(openCompetition(opened, dir, dialogs), OpenOutcome::Refused);
            const QString message = dialogs.texts().join(u'\n');
            EXPECT_TRUE(message.contains(lockName)) << message.toStdString();
            EXPECT_TRUE(message.contains(QLatin1String(what))) << message.toStdString();
            EXPECT_EQ(contents(dir + QStringLiteral("7NamesR.dat")), names);
        }
    }
}

// Both programs load the same competition in this process, so the save stamp, not a lock, has to
// stop the second one.
TEST(StoreLocks, ASaveNeverOverwritesAnotherProgramsSave)
{
    QTemporaryDir parent;
    const QString dir = newCompetition(parent.path(), QStringLiteral("Two"));
    // Two programs that loaded the same competition where locks do not hold.
    Competition first;
    Competition second;
    ScriptedDialogs dialogs;
    ASSERT_EQ(openCompetition(first, dir, dialogs), OpenOutcome::Opened);
    ASSERT_EQ(openCompetition(second, dir, dialogs), OpenOutcome::Opened);

    // The first program saves two rows.
    fillEveryField(first.jm, 2);
    ASSERT_TRUE(saveChanges(first, dialogs));
    const QByteArray saved = contents(dir + QStringLiteral("7NamesR.dat"));

    // The second program saves from a stale load. It must be refused with a message naming
    // 7NamesR.dat and flagged as in conflict. The first save must stay intact, with no temporary
    // left behind.
    fillEveryField(second.jm, 5);
    ScriptedDialogs refused;
    EXPECT_FALSE(saveChanges(second, refused));
    const QString message = refused.texts().join(u'\n');
    EXPECT_TRUE(message.contains(QStringLiteral("7NamesR.dat"))) << message.toStdString();
    EXPECT_TRUE(saveConflictPending(second));
    EXPECT_EQ(contents(dir + QStringLiteral("7NamesR.dat")), saved);
    EXPECT_TRUE(QDir(dir).entryList({QStringLiteral("*.rdtmp-*")}, QDir::Files).isEmpty());

    // The first goes on saving; the second reads the competition again and may save.
    first.settings.GNazev = QStringLiteral("Again");
    EXPECT_TRUE(saveChanges(first, dialogs));
    // Reopening reloads the first program's two rows and clears the conflict flag.
    ASSERT_EQ(openCompetition(second, dir, dialogs), OpenOutcome::Opened);
    EXPECT_EQ(second.jm.rowCount(), 2);
    EXPECT_FALSE(saveConflictPending(second));
    second.settings.GNazev1 = QStringLiteral("Both");
    // One successful save raises the stamp count by exactly one.
    const qint64 before = currentSaveStamp(dir).count;
    EXPECT_TRUE(saveChanges(second, dialogs)) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(currentSaveStamp(dir).count, before + 1);
}

TEST(StoreLocks, LeftoversOfEveryWriterAreClearedByTheNextWriterOnly)
{
    QTemporaryDir parent;
    const QString dir = newCompetition(parent.path(), QStringLiteral("Left"));
    // Leftovers in three subfolders, named with the rdtmp pattern.
    const QStringList leftovers = {QStringLiteral("AFLOS_Names/05.gac.rdtmp-aaaaaa"),
                                   QStringLiteral("results/r.pdf.rdtmp-bbbbbb"),
                                   QStringLiteral("RED/RED.kml.rdtmp-cccccc")};
    // results does not exist in a new competition, so it is created here for its leftover.
    QDir(dir).mkpath(QStringLiteral("results"));
    for (const QString& name : leftovers) {
        QFile file(dir + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A killed evaluator's working folder is cleared the same way.
    QDir(dir).mkpath(QStringLiteral("eval.rdtmp-dddddd/inside"));
    // A link is never followed out of the competition.
    QTemporaryDir outside;
    // A file outside the competition, reachable only through the link below. It must survive the
    // writer's clearing.
    QFile(outside.path() + QStringLiteral("/keep.rdtmp-eeeeee")).open(QIODevice::WriteOnly);
    QFile::link(outside.path(), dir + QStringLiteral("linked"));

    Competition reader;
    ScriptedDialogs dialogs;
    OpenRequest reading;
    reading.access = StoreAccessMode::Reader;
    // A reader leaves every leftover in place.
    ASSERT_EQ(openCompetition(reader, dir, dialogs, reading), OpenOutcome::Opened);
    for (const QString& name : leftovers)
        EXPECT_TRUE(QFile::exists(dir + name)) << name.toStdString();

    Competition writer;
    // The writer opening removes the leftover files and the evaluator's folder, but does not reach
    // through the link.
    ASSERT_EQ(openCompetition(writer, dir, dialogs), OpenOutcome::Opened);
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFile::exists(dir + name)) << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("eval.rdtmp-dddddd")));
    EXPECT_TRUE(QFile::exists(outside.path() + QStringLiteral("/keep.rdtmp-eeeeee")));
}

TEST(StoreLocks, ACompetitionOnAReadOnlyMediumOpensReadOnlyForTheProgramAndRefusesWriters)
{
    // Mounting needs root. Without it the test is skipped, not failed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a read-only medium needs root";
    QTemporaryDir parent;
    const QString disk = parent.filePath(QStringLiteral("disk"));
    QDir().mkpath(disk);
    const QByteArray mountPoint = QFile::encodeName(disk);
    // The 8m tmpfs is a disk this test can later remount read-only.
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=8m") != 0)
        GTEST_SKIP() << "this machine does not let the test mount a tmpfs";
    const QString dir = newCompetition(disk, QStringLiteral("Disc"));
    // As a burnt disc would hold it: the tables and settings, no lock files.
    QFile::remove(dir + kWriterLockName);
    QFile::remove(dir + kSaveLockName);
    // The remount may fail. The checks then do not run, and the test still unmounts before
    // skipping.
    const bool readOnly = ::mount(nullptr, mountPoint.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    if (readOnly) {
        Competition program;
        ScriptedDialogs dialogs;
        OpenRequest request;
        request.offerReadOnly = true;
        // The program, allowed to fall back, opens read-only and says so in an information dialog.
        // Its save succeeds because there is nothing it may write.
        EXPECT_EQ(openCompetition(program, dir, dialogs, request), OpenOutcome::Opened);
        EXPECT_TRUE(program.readOnly());
        EXPECT_TRUE(
            dialogs.texts(ScriptedDialogs::Kind::Information).join(u'\n').contains(QStringLiteral("read-only")));
        EXPECT_TRUE(saveCompetition(program, dialogs)); // nothing to do, nothing refused

        Competition command;
        ScriptedDialogs refused;
        // A default request, with no read-only offer, is refused because the directory cannot be
        // written.
        EXPECT_EQ(openCompetition(command, dir, refused), OpenOutcome::Refused);
        EXPECT_TRUE(refused.texts().join(u'\n').contains(QStringLiteral("cannot be written")));

        Competition reader;
        ScriptedDialogs quiet;
        // The braced request asks for reader access, which opens quietly.
        EXPECT_EQ(openCompetition(reader, dir, quiet, {StoreAccessMode::Reader}), OpenOutcome::Opened)
            << quiet.texts().join(u'\n').toStdString();
    }
    ::umount2(mountPoint.constData(), MNT_DETACH);
    // Skipped only after unmounting, so the skip does not leave the tmpfs mounted.
    if (!readOnly)
        GTEST_SKIP() << "the tmpfs could not be made read-only";
}
