/*
 * Tests that a table written by writeTableDatabase reads back unchanged through readTableFile. It
 * also tests that damaged, foreign, cut-short or differently laid out files are refused, with an
 * error naming the file, while the target table keeps its rows. Test files come from writing a
 * filled table, then either replacing the file with raw bytes or changing it with SQLite
 * statements before the read. Each test works in its own temporary directory, so the file names
 * chosen inside cannot collide between tests.
 */
#include "data/table_file.h"

#include "data/competition.h"
#include "fill.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// Compares two tables row by row and field by field, using a's schema. The row counts must match
// first, and the failure message names the field and row of the first difference. An ASSERT here
// returns from this helper only, not from the calling test.
void expectSameRows(const TableBase& a, const TableBase& b)
{
    ASSERT_EQ(a.rowCount(), b.rowCount());
    for (int row = 0; row < a.rowCount(); ++row)
        for (std::size_t f = 0; f < a.schema().fields.size(); ++f)
            ASSERT_EQ(a.value(row, int(f)), b.value(row, int(f))) << a.schema().fields[f].name << " row " << row;
}

// Reads a whole file into memory, for the cases that start from the bytes of a valid file.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Replaces a file's contents with the given bytes. Truncate makes a shorter buffer, including an
// empty one, leave none of the old bytes behind.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// Runs SQL on a table file, as a damaged or tampered file would hold it.
void tamper(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    // encodeName hands SQLite the path in the file system's encoding, so a name outside ASCII
    // still opens the same file.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace

// Round trip for each stored table: five rows in every field are written under the table's own
// file name, read into a separate Competition and compared field by field.
TEST(TableFile, EveryStoredTableReadsBackFieldByField)
{
    QTemporaryDir dir;
    Competition written;
    Competition read;
    for (TableId id : Competition::storedTableIds()) {
        TableBase& table = written.table(id);
        fillEveryField(table, 5);
        const QString path = dir.filePath(table.schema().fileName);
        QString error;
        ASSERT_TRUE(writeTableDatabase(table, path, &error)) << error.toStdString();
        ASSERT_TRUE(readTableFile(path, read.table(id), &error)) << error.toStdString();
        expectSameRows(table, read.table(id));
    }
}

// Whatever is wrong with a file, it is named, reported as damaged, and the
// table keeps its rows: no blank rows, no wrapped numbers, no abort.
TEST(TableFile, DamagedFilesAreNamedAndLoadNothing)
{
    QTemporaryDir dir;
    Competition competition;
    fillEveryField(competition.trat, 40);
    const QString good = dir.filePath(QStringLiteral("good.dat"));
    QString error;
    ASSERT_TRUE(writeTableDatabase(competition.trat, good, &error));
    // The crew table's file supplies the "other table" case: a valid table file that holds a
    // different table.
    ASSERT_TRUE(writeTableDatabase(competition.jm, dir.filePath(QStringLiteral("crews.dat")), &error));
    const QByteArray bytes = readAll(good);
    // With more than 8192 bytes, the cut loop below yields at least 16 cases, at 512, 1024 and so
    // on up to 8192.
    ASSERT_GT(bytes.size(), 8192);

    struct Case {
        std::string what;
        QByteArray contents;
        const char* sql;
        const char* reason;
    };
    // Each case gives the file's bytes, optional SQL run on them, and a text the error must
    // contain. The empty reason of the cut cases matches any error, since every string contains
    // the empty string.
    std::vector<Case> cases = {
        {"empty", QByteArray(), nullptr, "not a table file"},
        {"foreign", "Name;Team\nNovak;Aeroklub\n", nullptr, "not a table file"},
        {"other table", readAll(dir.filePath(QStringLiteral("crews.dat"))), nullptr, "holds the table cdsJm"},
        {"count -1", bytes, "UPDATE meta SET value='-1' WHERE key='rows'", "not a count"},
        {"count 0", bytes, "UPDATE meta SET value='0' WHERE key='rows'", "declares 0"},
        {"count 10^7", bytes, "UPDATE meta SET value='10000000' WHERE key='rows'", "declares 10000000"},
        {"count 2*10^9", bytes, "UPDATE meta SET value='2000000000' WHERE key='rows'", "declares 2000000000"},
        {"leg 70000", bytes, "UPDATE rows SET CisUs=70000 WHERE rowid=3", "field CisUs holds 70000"},
        {"leg 31", bytes, "UPDATE rows SET CisUs=31 WHERE rowid=3", "field CisUs holds 31"},
        {"no value", bytes, "UPDATE rows SET Latit=NULL WHERE rowid=1", "field Latit holds no value"},
        {"long name", bytes, "UPDATE rows SET Misto='ABCDEFG' WHERE rowid=2", "a text of 7 characters"},
    };
    // Cut short at every 512-byte step, the last page included.
    for (int cut = 512; cut < bytes.size(); cut += 512)
        cases.push_back({"cut at " + std::to_string(cut), bytes.left(cut), nullptr, ""});
    // The loop condition cut < size leaves out the intact file, so no cut case is ever a valid
    // copy.
    cases.push_back({"cut by one byte", bytes.left(bytes.size() - 1), nullptr, ""});

    // Every case is written to this one path, so every error must start with this file name,
    // whatever the bytes came from.
    const QString path = dir.filePath(QStringLiteral("7TratR.dat"));
    for (const Case& c : cases) {
        writeBytes(path, c.contents);
        if (c.sql)
            tamper(path, c.sql);
        Competition target;
        // The target already holds two rows. A refused read must leave both, with row 1's Misto
        // unchanged, so a failed load never half-replaces a table.
        fillEveryField(target.trat, 2);
        const QVariant before = target.trat.value(1, QStringLiteral("Misto"));
        EXPECT_FALSE(readTableFile(path, target.trat, &error)) << c.what;
        EXPECT_TRUE(error.startsWith(QStringLiteral("The file 7TratR.dat cannot be read"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.reason))) << c.what << ": " << error.toStdString();
        EXPECT_EQ(target.trat.rowCount(), 2) << c.what;
        EXPECT_EQ(target.trat.value(1, QStringLiteral("Misto")), before) << c.what;
    }
}

// A file whose field list differs from the table's schema is refused even though the table name
// matches.
TEST(TableFile, DifferentLayoutIsRefused)
{
    QTemporaryDir dir;
    // Same table name, one field fewer: a file of another program version.
    TableSchema shorter = crewSchema();
    shorter.fields.pop_back();
    shorter.index();
    // The shorter table is written with its own schema, so the file carries one column fewer than
    // competition.jm expects.
    const Table<CrewRecord> old(TableId::Jm, shorter);
    const QString path = dir.filePath(QStringLiteral("7NamesR.dat"));
    QString error;
    ASSERT_TRUE(writeTableDatabase(old, path, &error));
    Competition competition;
    EXPECT_FALSE(readTableFile(path, competition.jm, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("different layout"))) << error.toStdString();
}
