// `rallydesk-cli map` on a copy of the flown example.
#include "e2e/cli_run.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Copies the tree recursively, hidden files included, and stops at the first failure. QFile::copy
// does not overwrite, so the target has to be new.
bool copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& entry :
         QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// Returns the SHA-256 of the whole file. If the open fails, the read is empty and the digest is
// that of no bytes.
QByteArray digestOf(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Each test gets a fresh copy of the example in its own temporary folder, so a deleted logger file
// or a refused write stays within that test.
class MapCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        dir = temp.filePath(QStringLiteral("Example"));
        ASSERT_TRUE(copyTree(QStringLiteral(RALLYDESK_EXAMPLE_DIR), dir));
    }
    // Output paths lie in the temporary folder, beside the competition copy rather than inside it.
    QString out(const char* name) const { return temp.filePath(QLatin1String(name)); }

    QTemporaryDir temp;
    QString dir;
};

} // namespace

TEST_F(MapCommand, WritesThePictureOrThePage)
{
    const CliRun png = cli({QStringLiteral("map"), dir, QStringLiteral("RED"), QStringLiteral("--crews"),
                            QStringLiteral("1,2"), QStringLiteral("--size"), QStringLiteral("640x480"),
                            QStringLiteral("--png"), out("map.png")});
    ASSERT_EQ(png.code, 0) << png.err.toStdString();
    // The PNG must have exactly the size given with --size.
    const QImage image(out("map.png"));
    EXPECT_EQ(image.size(), QSize(640, 480));

    // The route is given here as "red" and is still found as RED.
    const CliRun pdf = cli({QStringLiteral("map"), dir, QStringLiteral("red"), QStringLiteral("--pdf"), out("map.pdf")});
    ASSERT_EQ(pdf.code, 0) << pdf.err.toStdString();
    QFile file(out("map.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

TEST_F(MapCommand, MissingLoggerFileIsAWarningAndTheMapIsStillWritten)
{
    // Exactly one logger file starts with "01", and it belongs to crew 1.
    const QStringList first = QDir(dir + QStringLiteral("/RED")).entryList({QStringLiteral("01*.igc")});
    ASSERT_EQ(first.size(), 1);
    ASSERT_TRUE(QFile::remove(dir + QStringLiteral("/RED/") + first[0]));
    const CliRun run = cli({QStringLiteral("map"), dir, QStringLiteral("RED"), QStringLiteral("--crews"),
                            QStringLiteral("1,2"), QStringLiteral("--png"), out("map.png")});
    // Code 3 means warnings with the output still written: only crew 1 is named, and the PNG
    // exists.
    EXPECT_EQ(run.code, 3) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Crew 1 "))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("Crew 2 "))) << run.err.toStdString();
    EXPECT_FALSE(QImage(out("map.png")).isNull());
}

TEST_F(MapCommand, RefusalsWriteNothing)
{
    // The first case names the settings file itself as the PNG output, and the digest taken here
    // shows it was not touched.
    const QString settings = dir + QStringLiteral("/7GR.dat");
    const QByteArray before = digestOf(settings);
    const struct {
        QStringList args;
        int code;
        const char* says;
    } cases[] = {
        {{QStringLiteral("--png"), settings}, 1, "7GR.dat"},
        {{QStringLiteral("--crews"), QStringLiteral("1,999"), QStringLiteral("--png"), out("a.png")}, 1, "999"},
        {{QStringLiteral("--size"), QStringLiteral("big"), QStringLiteral("--png"), out("a.png")}, 2, "--size"},
        {{QStringLiteral("--size"), QStringLiteral("20x20"), QStringLiteral("--png"), out("a.png")}, 1, "20x20"},
        {{QStringLiteral("--png"), out("a.png"), QStringLiteral("--pdf"), out("a.pdf")}, 2, "either"},
        {{}, 2, "either"},
    };
    for (const auto& c : cases) {
        const CliRun run = cli(QStringList{QStringLiteral("map"), dir, QStringLiteral("RED")} + c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(u' ').toStdString() << "\n" << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << run.err.toStdString();
    }
    EXPECT_EQ(digestOf(settings), before);
    // None of the cases may leave a partial output behind.
    EXPECT_FALSE(QFile::exists(out("a.png")));
    EXPECT_FALSE(QFile::exists(out("a.pdf")));
}
