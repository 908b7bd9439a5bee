/*
 * Checks that a FileBatch writes each reserved file whole or leaves it as it was. A filled target
 * gets its new contents, while a target left unfilled keeps its old contents. A target filled with
 * identical contents keeps its inode, and a symbolic link is refused when reserved. Fills arrive
 * from worker threads through runInParallel, followed by one commit that must report nothing.
 */
#include "evaluation/file_batch.h"
#include "evaluation/parallel_work.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace rd;

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

ino_t inodeOf(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    // If stat fails, the zero-initialized struct gives 0.
    return info.st_ino;
}

} // namespace

TEST(FileBatch, EachFileWholeOrAsItWasAndNothingLeftBehind)
{
    QTemporaryDir tmp;
    const QDir d(tmp.path());
    const QString written = d.filePath(QStringLiteral("a.kml")), same = d.filePath(QStringLiteral("b.kml")),
                  untouched = d.filePath(QStringLiteral("c.kml")), link = d.filePath(QStringLiteral("d.kml"));
    for (const QString& path : {same, untouched}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    ASSERT_TRUE(QFile::link(untouched, link));
    const ino_t sameInode = inodeOf(same);

    {
        FileBatch batch;
        QString error;
        const int a = batch.reserve(written, &error), b = batch.reserve(same, &error);
        const int c = batch.reserve(untouched, &error);
        // The link d.kml is refused with -1 and an error that names it.
        EXPECT_EQ(batch.reserve(link, &error), -1);
        EXPECT_TRUE(error.contains(QStringLiteral("d.kml"))) << error;
        std::atomic<int> failures{0};
        runInParallel(2, 2, [&](int i) {
            QString e;
            // Index 0 fills a.kml with new bytes; index 1 fills b.kml with the bytes it already
            // holds.
            failures += !batch.fill(i == 0 ? a : b, i == 0 ? QByteArray("new") : QByteArray("old"), &e);
        });
        EXPECT_EQ(failures, 0);
        (void)c; // reserved, never filled: a run that failed half way
        EXPECT_TRUE(batch.commit().isEmpty());
    }
    EXPECT_EQ(contentsOf(written), QByteArray("new"));
    EXPECT_EQ(contentsOf(untouched), QByteArray("old"));
    // Matching inodes show that b.kml was left in place rather than replaced by a new file.
    EXPECT_EQ(inodeOf(same), sameInode) << "a file that holds the contents already is not replaced";
    // Exactly a, b, c and the link remain; QDir::System makes the link count, and no temporary
    // file is left over.
    EXPECT_EQ(d.entryList(QDir::Files | QDir::System).size(), 4) << d.entryList(QDir::Files | QDir::System).join(u' ');
}
