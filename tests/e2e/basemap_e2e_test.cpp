// The base map commands of rallydesk-cli on a new competition.
#include "cli_run.h"
#include "data/competition_store.h"
#include "map/mbtiles_writer.h"
#include "support/gtest_qt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;

// Runs the command-line program on a competition created with the scripted name E2E. The steps
// are: no base map at first, a two-tile map accepted, an HTML file refused with exit code 1 and
// its name, the stored map described, then removed.
TEST(BaseMapEndToEnd, ImportDescribeRefuseAndRemove)
{
    QTemporaryDir parent;
    ScriptedDialogs dialogs;
    dialogs.inputs.push_back(QStringLiteral("E2E"));
    QString dir;
    {
        Competition created;
        ASSERT_TRUE(createCompetition(created, parent.path(), dialogs));
        dir = created.dir;
    }
    const QString map = parent.filePath("airfield.mbtiles");
    // One tile at zoom 10 and one at zoom 11, so the description reads zooms 10 to 11, 2 tiles.
    ASSERT_TRUE(testsupport::writeMbtiles(map, {{10, 553, 346, Qt::red}, {11, 1106, 692, Qt::green}},
                                          {{"name", "Airfield"}, {"format", "png"}}));
    const QString junk = parent.filePath("junk.mbtiles");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html>not a map</html>");
    file.close();

    CliRun run = cli({"basemap", dir});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("No base map")) << run.out.toStdString();

    run = cli({"basemap", dir, map});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    run = cli({"basemap", dir, junk});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("The base map junk.mbtiles cannot be used")) << run.err.toStdString();
    // The refused junk file must not replace the accepted map, so the description after it still
    // names Airfield.
    run = cli({"basemap", dir});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("Airfield: zooms 10 to 11, 2 tiles")) << run.out.toStdString();

    run = cli({"basemap", dir, "--remove"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(dir).filePath("BaseMap.mbtiles")));
    // A map path together with --remove is expected to exit with code 2, the code the CLI tests
    // give malformed command lines.
    EXPECT_EQ(cli({"basemap", dir, map, "--remove"}).code, 2);
}
