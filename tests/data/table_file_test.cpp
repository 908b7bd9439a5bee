#include "data/table_file.h"

#include "data/competition.h"
#include "fill.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;

namespace {

void expectSameRows(const TableBase& a, const TableBase& b)
{
    ASSERT_EQ(a.rowCount(), b.rowCount());
    for (int row = 0; row < a.rowCount(); ++row)
        for (std::size_t f = 0; f < a.schema().fields.size(); ++f)
            ASSERT_EQ(a.value(row, int(f)), b.value(row, int(f))) << a.schema().fields[f].name << " row " << row;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

} // namespace

TEST(TableFile, EveryStoredTableReadsBackFieldByField)
{
    QTemporaryDir dir;
    Competition written;
    Competition read;
    for (TableId id : written.storedTableIds()) {
        TableBase& table = written.table(id);
        fillEveryField(table, 5);
        const QString path = dir.filePath(table.schema().fileName);
        QString error;
        ASSERT_TRUE(writeTableFile(table, path, &error)) << error.toStdString();
        ASSERT_TRUE(readTableFile(path, read.table(id), &error)) << error.toStdString();
        expectSameRows(table, read.table(id));
    }
}

TEST(TableFile, UnreadableFilesAreNamedAndLoadNothing)
{
    QTemporaryDir dir;
    Competition competition;
    fillEveryField(competition.jm, 3);
    const QString good = dir.filePath(QStringLiteral("good.dat"));
    QString error;
    ASSERT_TRUE(writeTableFile(competition.jm, good, &error));
    ASSERT_TRUE(writeTableFile(competition.trat, dir.filePath(QStringLiteral("course.dat")), &error));
    const QByteArray bytes = readAll(good);

    struct Case {
        const char* what;
        QByteArray contents;
        const char* reason;
    } cases[] = {
        {"empty", QByteArray(), "not a table file"},
        {"foreign", "Name;Team\nNovák;Aeroklub\n", "not a table file"},
        {"truncated", bytes.left(bytes.size() / 2), ""},
        {"other table", readAll(dir.filePath(QStringLiteral("course.dat"))), "holds the table cdsTrat"},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("7NamesR.dat"));
        writeBytes(path, c.contents);
        Competition target;
        fillEveryField(target.jm, 2);
        const QVariant before = target.jm.value(1, QStringLiteral("Jmeno"));
        EXPECT_FALSE(readTableFile(path, target.jm, &error)) << c.what;
        EXPECT_TRUE(error.startsWith(QStringLiteral("The file 7NamesR.dat cannot be read"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.reason))) << error.toStdString();
        EXPECT_EQ(target.jm.rowCount(), 2) << c.what;
        EXPECT_EQ(target.jm.value(1, QStringLiteral("Jmeno")), before) << c.what;
    }
}

TEST(TableFile, DifferentLayoutIsRefused)
{
    QTemporaryDir dir;
    // Same table name, one field fewer: a file of another program version.
    TableSchema shorter = crewSchema();
    shorter.fields.pop_back();
    Table<CrewRecord> old(shorter);
    old.resizeRows(1);
    const QString path = dir.filePath(QStringLiteral("7NamesR.dat"));
    QString error;
    ASSERT_TRUE(writeTableFile(old, path, &error));
    Competition competition;
    EXPECT_FALSE(readTableFile(path, competition.jm, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("different layout"))) << error.toStdString();
}

TEST(TableFile, SaveIntoMissingDirectoryFailsWithReason)
{
    Competition competition;
    QString error;
    EXPECT_FALSE(writeTableFile(competition.jm, QStringLiteral("/nonexistent/dir/7NamesR.dat"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("does not exist"))) << error.toStdString();
}
