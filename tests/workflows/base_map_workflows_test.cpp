/*
 * Tests the workflows that import, describe and remove a competition's base map, and the
 * free-space check. Each fixture makes a competition folder inside a temporary directory and two
 * one-tile MBTiles sources. The two sources differ in zoom and colour, so their SHA-256 digests
 * tell them apart. Comparing the target's digest with a source's digest shows whether a map was
 * replaced whole or kept byte for byte. ScriptedDialogs records every message shown, and the tests
 * check the last one after each call.
 */
#include "workflows/base_map_workflows.h"

#include "cancelling_progress.h"
#include "data/store_access.h"
#include "gui_app.h"
#include "map/base_map.h"
#include "map/mbtiles_writer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;
using testsupport::writeMbtiles;

namespace {

// Returns an empty array when the file cannot be opened, so a missing map yields an empty digest
// rather than an error.
QByteArray digestOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class BaseMapWorkflows : public ::testing::Test {
protected:
    // The GUI application is made first, before any MBTiles file is written. competition.dir gets
    // a trailing slash because baseMapPath builds on it.
    void SetUp() override
    {
        ensureGuiApp();
        ASSERT_TRUE(QDir().mkpath(folder()));
        competition.dir = folder() + "/";
        // Zoom 10 tile 553/346 and zoom 12 tile 2212/1384 make two maps whose descriptions differ
        // ("zoom 12" is checked later).
        ASSERT_TRUE(writeMbtiles(sources.filePath("old.mbtiles"), {{10, 553, 346, Qt::red}}));
        ASSERT_TRUE(writeMbtiles(sources.filePath("new.mbtiles"), {{12, 2212, 1384, Qt::green}}));
    }
    QString folder() const { return sources.filePath("competition"); }
    QString target() const { return map::baseMapPath(competition.dir); }
    // Hidden files are listed too, so a temporary copy left behind by an import would break the
    // expected one-entry listing.
    QStringList folderFiles() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }

    // Removed with everything inside it, the competition folder included, when the fixture ends.
    QTemporaryDir sources;
    Competition competition;
    ScriptedDialogs dialogs;
    NoProgress progress;
};

} // namespace

// A second import must replace the map entirely and leave no other file in the folder. Removing a
// map that is already gone still succeeds and only reports it.
TEST_F(BaseMapWorkflows, ImportReplacesTheMapWholeAndRemoveTakesItAway)
{
    EXPECT_TRUE(describeBaseMap(competition, dialogs).startsWith("No base map"));
    ASSERT_TRUE(importBaseMap(competition, sources.filePath("old.mbtiles"), progress, dialogs));
    EXPECT_EQ(digestOf(target()), digestOf(sources.filePath("old.mbtiles")));
    ASSERT_TRUE(importBaseMap(competition, sources.filePath("new.mbtiles"), progress, dialogs));
    EXPECT_EQ(digestOf(target()), digestOf(sources.filePath("new.mbtiles")));
    EXPECT_EQ(folderFiles(), QStringList{"BaseMap.mbtiles"});
    EXPECT_TRUE(dialogs.texts().last().startsWith("The base map is imported as BaseMap.mbtiles: Test map: zoom 12, 1 tiles"))
        << dialogs.texts().last().toStdString();
    EXPECT_TRUE(describeBaseMap(competition, dialogs).startsWith("Test map: zoom 12"));

    ASSERT_TRUE(removeBaseMap(competition, dialogs));
    EXPECT_TRUE(folderFiles().isEmpty());
    // Removing when there is no map counts as success; only the message differs.
    EXPECT_TRUE(removeBaseMap(competition, dialogs));
    EXPECT_EQ(dialogs.texts().last(), "The competition has no base map.");
}

// Every refusal, failure or cancellation must return false, show a message and leave both the old
// map's digest and the one-file listing untouched.
TEST_F(BaseMapWorkflows, ARefusedFailedOrCancelledImportKeepsTheOldMap)
{
    ASSERT_TRUE(importBaseMap(competition, sources.filePath("old.mbtiles"), progress, dialogs));
    const QByteArray old = digestOf(target());
    // 8192 bytes of 0x01 carry no SQLite header, so the file is rejected as "not an SQLite
    // database".
    QFile junk(sources.filePath("junk.mbtiles"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, '\x01'));
    junk.close();
    // Larger than one part of the copy: a table of blank bytes beside the tiles.
    const QString large = sources.filePath("large.mbtiles");
    ASSERT_TRUE(writeMbtiles(large, {{12, 2212, 1384, Qt::green}}));
    {
        sqlite3* db = nullptr;
        // The 6,000,000-byte zero blob is written straight through SQLite so the file stays a
        // valid MBTiles database.
        ASSERT_EQ(sqlite3_open(QFile::encodeName(large).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE padding (b BLOB); INSERT INTO padding VALUES (zeroblob(6000000))", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // Guards the cancel case: if the padding were not stored, the copy might finish in one part
    // and the cancellation would never be reached.
    ASSERT_GT(QFileInfo(large).size(), 5000000);

    struct Case {
        const char* name;
        std::function<bool()> run;
        const char* message;
    } cases[] = {
        {"not a map", [&] { return importBaseMap(competition, junk.fileName(), progress, dialogs); },
         "The base map junk.mbtiles cannot be used: it is not an MBTiles map (not an SQLite database). "
         "The base map was not changed."},
        {"missing", [&] { return importBaseMap(competition, sources.filePath("gone.mbtiles"), progress, dialogs); },
         "does not exist"},
        {"itself", [&] { return importBaseMap(competition, target(), progress, dialogs); },
         "The file BaseMap.mbtiles is already the base map of this competition."},
        {"cancelled after the first part was copied",
         [&] {
             CancellingProgress cancelling(2);
             return importBaseMap(competition, large, cancelling, dialogs);
         },
         "The import of the base map large.mbtiles was cancelled. The base map was not changed."},
        {"read-only",
         [&] {
             // A read-only access makes the import fail. The || then runs the remove, which also
             // fails, so the checked message is the remove's.
             competition.access = std::make_shared<StoreAccess>();
             competition.access->readOnly = true;
             const bool imported = importBaseMap(competition, sources.filePath("new.mbtiles"), progress, dialogs)
                 || removeBaseMap(competition, dialogs);
             // Dropped so the competition is writable again after this case.
             competition.access.reset();
             return imported;
         },
         "The competition is opened read-only: the base map cannot be removed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before each case so the last text checked belongs to that case alone.
        dialogs.messages.clear();
        EXPECT_FALSE(c.run());
        ASSERT_FALSE(dialogs.texts().isEmpty());
        EXPECT_TRUE(dialogs.texts().last().contains(c.message)) << dialogs.texts().last().toStdString();
        EXPECT_EQ(digestOf(target()), old);
        EXPECT_EQ(folderFiles(), QStringList{"BaseMap.mbtiles"});
    }
}

// Import into a folder with its write permission removed must fail and keep the old map.
TEST_F(BaseMapWorkflows, ImportIntoAFolderThatCannotBeWrittenKeepsTheOldMap)
{
    ASSERT_TRUE(importBaseMap(competition, sources.filePath("old.mbtiles"), progress, dialogs));
    const QByteArray old = digestOf(target());
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner);
    // Some accounts ignore folder permissions. A probe write finds that out, and write access is
    // restored before skipping so the temporary directory can still be deleted.
    if (QFileInfo(folder()).isWritable() && QFile(folder() + "/probe").open(QIODevice::WriteOnly)) {
        QFile::remove(folder() + "/probe");
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    EXPECT_FALSE(importBaseMap(competition, sources.filePath("new.mbtiles"), progress, dialogs));
    // Restored before the checks, so the temporary directory can be cleaned up even when an
    // expectation fails.
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(dialogs.texts().last().contains("The base map was not changed.")) << dialogs.texts().last().toStdString();
    EXPECT_EQ(digestOf(target()), old);
    EXPECT_EQ(folderFiles(), QStringList{"BaseMap.mbtiles"});
}

TEST(BaseMapSpace, AFileLargerThanTheFreeSpaceSaysHowMuchIsNeeded)
{
    QTemporaryDir dir;
    // 2^60 bytes is more than any disk holds, while 1024 bytes fits anywhere.
    const QString problem = freeSpaceProblem(dir.path(), qint64(1) << 60);
    EXPECT_TRUE(problem.startsWith("it needs ") && problem.contains(" are free")) << problem.toStdString();
    EXPECT_TRUE(freeSpaceProblem(dir.path(), 1024).isEmpty());
}
