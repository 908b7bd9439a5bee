// The evaluator's output files: a failed write leaves the old files as
// they were and names the file; a path that is no plain file is refused.

#include "harness.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace testing_support;

namespace {

// Which call fails; the messages print int(stage), so Write is 0, Fsync 1, Close 2 and Rename 3.
enum class Stage { Write, Fsync, Close, Rename };

// Real calls, except that one stage fails for the new file of one name.
class FailingCalls : public gateeval::FileSystemCalls {
public:
    FailingCalls(std::string name, Stage stage, int error) : name_(std::move(name)), stage_(stage), error_(error) {}

    // A temporary output is recognised by "/NAME.rdtmp-" in its path, and only the descriptor of
    // the latest such open is tracked; all other opens pass through.
    int openNew(const char* path, mode_t mode) override
    {
        const int fd = FileSystemCalls::openNew(path, mode);
        if (fd >= 0 && std::string(path).find("/" + name_ + ".rdtmp-") != std::string::npos)
            fd_ = fd;
        return fd;
    }
    ssize_t write(int fd, const void* data, size_t size) override
    {
        if (fd != fd_ || stage_ != Stage::Write)
            return FileSystemCalls::write(fd, data, size);
        // On the tracked descriptor the first write of more than one byte really writes one byte
        // and reports 1, and every later write fails; a first write of one byte fails at once.
        if (!shortWritten_ && size > 1) { // part of it first, as a filling disk does
            shortWritten_ = true;
            return FileSystemCalls::write(fd, data, 1);
        }
        return failed();
    }
    int fsync(int fd) override { return fd == fd_ && stage_ == Stage::Fsync ? failed() : FileSystemCalls::fsync(fd); }
    // The descriptor is really closed before the failure is reported, and fd_ is reset so that a
    // later file given the same number is not failed too.
    int close(int fd) override
    {
        if (fd != fd_ || stage_ != Stage::Close)
            return FileSystemCalls::close(fd);
        FileSystemCalls::close(fd); // the descriptor is gone all the same
        fd_ = -1;
        return failed();
    }
    // The rename is matched by its source path, the temporary name, and fails without being done,
    // so the target keeps its old content.
    int rename(const char* from, const char* to) override
    {
        const bool ours =
            stage_ == Stage::Rename && std::string(from).find("/" + name_ + ".rdtmp-") != std::string::npos;
        return ours ? failed() : FileSystemCalls::rename(from, to);
    }

private:
    // Setting errno lets the evaluator's message carry the strerror text that the tests look for.
    int failed()
    {
        errno = error_;
        return -1;
    }
    std::string name_;
    Stage stage_;
    int error_;
    int fd_ = -1;
    bool shortWritten_ = false;
};

const QStringList kOutputs = {"GPS_B.TXT", "GPS_INB.TXT", "GPS_INB.log"};

// Each Prepared gets a fresh directory holding the course, the flight and all three outputs with
// the content "old NAME\r\n", so old() can tell whether a file was touched.
struct Prepared {
    EvaluatorRun r;
    Prepared()
    {
        writeFile(r.path("GPS_OUTB.TXT"), oneTurnRoute());
        writeFile(r.path("08.igc"), oneTurnFlight());
        for (const QString& name : kOutputs)
            writeFile(r.path(name), "old " + name.toStdString() + "\r\n");
    }
    // Mode 2 field: course and output as absolute paths, the logger by name relative to the
    // directory.
    QString mode2() const { return QString("2,R,%1,%2,08.igc").arg(r.path("GPS_OUTB.TXT"), r.path("GPS_INB.TXT")); }
    bool old(const QString& name) const { return readFile(r.path(name)) == "old " + name.toStdString() + "\r\n"; }
};

} // namespace

TEST(OutputFiles, NewFilesReplaceTheOldOnesKeepingTheirPermissions)
{
    Prepared p;
    // Owner read-write plus group read, which the replacement file is expected to keep.
    ASSERT_TRUE(
        QFile::setPermissions(p.r.path("GPS_INB.TXT"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    p.r.run(p.mode2());
    EXPECT_TRUE(p.r.messenger.messages.isEmpty()) << p.r.messenger.messages.join("|").toStdString();
    for (const QString& name : kOutputs)
        EXPECT_FALSE(p.old(name)) << name.toStdString();
    EXPECT_EQ(readFile(p.r.path("GPS_INB.TXT")).substr(0, 8), "008,N,00");
    // The user flags appear as well because Qt reports them for the current user, who owns the
    // file.
    EXPECT_EQ(QFile::permissions(p.r.path("GPS_INB.TXT")),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser | QFile::WriteUser);
    // Exactly the five names: no temporary file is left behind.
    EXPECT_EQ(p.r.files(), (QStringList{"08.igc", "GPS_B.TXT", "GPS_INB.TXT", "GPS_INB.log", "GPS_OUTB.TXT"}));
}

// There are 3 names × 3 stages × 2 errors = 18 runs, each in a fresh directory. Whichever file
// fails, all three old outputs must stay as they were, not just the one that failed.
TEST(OutputFiles, FailedWriteFlushOrCloseLeavesEveryOldFileAndNamesTheFile)
{
    for (const QString& name : kOutputs) {
        for (const Stage stage : {Stage::Write, Stage::Fsync, Stage::Close}) {
            for (const int error : {ENOSPC, EIO}) {
                Prepared p;
                FailingCalls calls(name.toStdString(), stage, error);
                p.r.fileSystem = &calls;
                p.r.run(p.mode2());
                const std::string what = name.toStdString() + " stage " + std::to_string(int(stage));
                ASSERT_EQ(p.r.messenger.messages.size(), 1) << what;
                EXPECT_TRUE(p.r.messenger.messages[0].contains(p.r.path(name))) << what;
                EXPECT_TRUE(p.r.messenger.messages[0].contains(QString::fromLocal8Bit(std::strerror(error))))
                    << p.r.messenger.messages[0].toStdString();
                for (const QString& other : kOutputs)
                    EXPECT_TRUE(p.old(other)) << what << " " << other.toStdString();
                // No half-written file is left beside them.
                EXPECT_EQ(p.r.files(),
                          (QStringList{"08.igc", "GPS_B.TXT", "GPS_INB.TXT", "GPS_INB.log", "GPS_OUTB.TXT"}))
                    << what;
            }
        }
    }
}

// In the first block a failed rename must leave one message, the old GPS_INB.TXT and five files in
// all. The second block uses mode 1 and expects a write failure there to keep both the old TXT and
// the old log.
TEST(OutputFiles, FailedRenameLeavesThatFileAndLegLinesFailTheSameWay)
{
    {
        Prepared p;
        FailingCalls calls("GPS_INB.TXT", Stage::Rename, EIO);
        p.r.fileSystem = &calls;
        p.r.run(p.mode2());
        ASSERT_EQ(p.r.messenger.messages.size(), 1);
        EXPECT_TRUE(p.r.messenger.messages[0].contains(p.r.path("GPS_INB.TXT")));
        EXPECT_TRUE(p.old("GPS_INB.TXT"));
        EXPECT_EQ(p.r.files().size(), 5);
    }
    {
        Prepared p;
        FailingCalls calls("GPS_INB.TXT", Stage::Write, ENOSPC);
        p.r.fileSystem = &calls;
        p.r.run(QString("1,R,%1,%2").arg(p.r.path("GPS_OUTB.TXT"), p.r.path("GPS_INB.TXT")));
        ASSERT_EQ(p.r.messenger.messages.size(), 1);
        EXPECT_TRUE(p.r.messenger.messages[0].contains(p.r.path("GPS_INB.TXT")));
        EXPECT_TRUE(p.old("GPS_INB.TXT"));
        EXPECT_TRUE(p.old("GPS_INB.log"));
    }
}

TEST(OutputFiles, LinkDirectoryFifoOrDeviceInPlaceOfAnOutputIsRefusedByName)
{
    struct Kind {
        const char* word;
        bool (*make)(const QString& path, const QString& dir);
    };
    const Kind kinds[] = {
        {"symbolic link",
         [](const QString& path, const QString& dir) {
             writeFile(dir + "/target.txt", "target\r\n");
             return QFile::link(dir + "/target.txt", path);
         }},
        {"directory", [](const QString& path, const QString&) { return QDir().mkdir(path); }},
        {"FIFO", [](const QString& path, const QString&) { return ::mkfifo(QFile::encodeName(path), 0600) == 0; }},
        {"device",
         [](const QString& path, const QString&) {
             return ::mknod(QFile::encodeName(path), S_IFCHR | 0600, makedev(1, 3)) == 0; // as /dev/null
         }},
    };
    for (const Kind& kind : kinds) {
        for (const QString& name : kOutputs) {
            Prepared p;
            QFile::remove(p.r.path(name));
            // Only making the device node may fail, for lack of privilege; any other kind that
            // cannot be made fails the test.
            if (!kind.make(p.r.path(name), p.r.dir.path())) {
                ASSERT_STREQ(kind.word, "device") << "cannot make a " << kind.word;
                continue; // no right to make device nodes here
            }
            p.r.run(p.mode2());
            const std::string what = std::string(kind.word) + " " + name.toStdString();
            ASSERT_EQ(p.r.messenger.messages.size(), 1) << what;
            EXPECT_TRUE(p.r.messenger.messages[0].contains(p.r.path(name))) << what;
            EXPECT_TRUE(p.r.messenger.messages[0].contains(kind.word)) << p.r.messenger.messages[0].toStdString();
            for (const QString& other : kOutputs) {
                if (other != name) {
                    EXPECT_TRUE(p.old(other)) << what;
                }
            }
            const QFileInfo info(p.r.path(name));
            // The entry must not have been replaced by a regular file, and a link's target must be
            // unchanged, so nothing was written through the link.
            EXPECT_FALSE(info.isFile() && !info.isSymLink()) << what;
            if (info.isSymLink()) {
                EXPECT_EQ(readFile(p.r.dir.path() + "/target.txt"), "target\r\n");
            }
            // Hidden and system entries are listed too, so that no temporary file stays behind in
            // any form.
            EXPECT_TRUE(
                QDir(p.r.dir.path()).entryList(QDir::Hidden | QDir::Files | QDir::System).filter(".rdtmp-").isEmpty());
        }
    }
}

// Checks the real binary: a refused output gives a nonzero exit code, the path on standard error
// and an untouched GPS_INB.TXT.
TEST(OutputFiles, RefusedOutputMakesTheProgramEndWithAFailure)
{
    Prepared p;
    QFile::remove(p.r.path("GPS_INB.log"));
    ASSERT_TRUE(QDir().mkdir(p.r.path("GPS_INB.log")));
    const ProgramRun run = runProgram(p.r.dir.path(), {p.mode2()});
    ASSERT_TRUE(run.finished);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(p.r.path("GPS_INB.log"))) << run.errors.toStdString();
    EXPECT_TRUE(p.old("GPS_INB.TXT"));
}
