// Outputs the user names must never replace a file of the competition.
#include "data/owned_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rd {
namespace {

struct Case {
    const char* path; // under the temporary directory; "comp" is the competition
    bool refused;
};

class OutputPathRefusal : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        base = QDir(root.path());
        ASSERT_TRUE(base.mkpath(QStringLiteral("comp/RED")));
        ASSERT_TRUE(base.mkpath(QStringLiteral("comp/Pictures")));
        ASSERT_TRUE(base.mkpath(QStringLiteral("elsewhere")));
        for (const char* file : {"comp/7E1R.dat", "comp/RED/05_crew.igc"}) {
            QFile f(base.filePath(QLatin1String(file)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        competition = base.filePath(QStringLiteral("comp"));
    }
    QString refusal(const QString& relative) const { return outputPathRefusal(competition, base.filePath(relative)); }

    QTemporaryDir root;
    QDir base;
    QString competition;
};

TEST_F(OutputPathRefusal, RefusesEveryFileTheCompetitionOwnsOrReads)
{
    const Case cases[] = {
        {"comp/7E1R.dat", true},
        {"comp/7NamesR.dat", true}, // missing yet, still the table's name
        {"comp/7e4dr.DAT", true},   // another case: a memory stick or share sees the same file
        {"comp/7GR.dat", true},
        {"comp/7Save.journal", true},
        {"comp/7Writer.lock", true}, // every lock of the directory
        {"comp/GPS_OUTR.TXT", true},
        {"comp/GPS_INY.TXT", true},
        {"comp/GPS_INB.log", true},
        {"comp/RED/05_crew.igc", true},
        {"comp/RED/07.GAC", true},
        {"comp/RED/05_crew.gpx", true},
        {"comp/RED/05_crew.log", true},
        {"comp/RED/05_crew_evaluation.log", true},
        {"comp/7ReviewR.dat", true},
        {"comp/basemap.MBTILES", true},
        {"comp/RED/05_crew_times.kml", true},
        {"comp/RED/GPS_R.TXT", true},
        {"comp/RED/RED.CRS", true},
        {"comp/RED/RED.WPT", true},
        {"comp/Pictures/Picture1.jpg", true},
        {"comp/7E1R.dat.rdtmp-abc123", true},
        {"comp/eval.rdtmp-x1y2z3/files.txt", true},
        {"comp/backup/20240601-101500/7E1R.dat", true},
        {"comp/RED/../7TratR.dat", true}, // ".." resolved
        {"comp/results.pdf", false},      // the office prints into the competition folder
        {"comp/RED/results.csv", false},
        {"comp/Pictures/logo.png", false},
        {"comp/7E1R.dat.pdf", false},
        {"elsewhere/7E1R.dat", false}, // another competition's name outside it
        {"comp/../elsewhere/7GR.dat", false},
    };
    for (const Case& c : cases) {
        const QString text = refusal(QLatin1String(c.path));
        EXPECT_EQ(!text.isEmpty(), c.refused) << c.path << ": " << text.toStdString();
    }
}

TEST_F(OutputPathRefusal, NamesTheFileAndWhatItIs)
{
    EXPECT_EQ(refusal(QStringLiteral("comp/7GR.dat")),
              base.filePath(QStringLiteral("comp/7GR.dat"))
                  + QStringLiteral(" is the settings file of the competition; an output must not replace it. "
                                   "Choose another file."));
    EXPECT_TRUE(
        refusal(QStringLiteral("comp/RED/05_crew.igc")).contains(QLatin1String("a logger file of the RED route")));
}

TEST_F(OutputPathRefusal, FollowsLinksToTheCompetition)
{
    // A link to the directory, a link to a table file, and a dangling link
    // to a table that a later save would create.
    ASSERT_TRUE(QFile::link(competition, base.filePath(QStringLiteral("elsewhere/comp-link"))));
    ASSERT_TRUE(QFile::link(base.filePath(QStringLiteral("comp/7E1R.dat")),
                            base.filePath(QStringLiteral("elsewhere/table.csv"))));
    ASSERT_TRUE(QFile::link(base.filePath(QStringLiteral("comp/7E2R.dat")),
                            base.filePath(QStringLiteral("elsewhere/dangling.pdf"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("../comp"), base.filePath(QStringLiteral("elsewhere/relative"))));

    EXPECT_FALSE(refusal(QStringLiteral("elsewhere/comp-link/7GR.dat")).isEmpty());
    const QString table = refusal(QStringLiteral("elsewhere/table.csv"));
    EXPECT_TRUE(table.contains(QLatin1String("which leads to"))) << table.toStdString();
    EXPECT_FALSE(refusal(QStringLiteral("elsewhere/dangling.pdf")).isEmpty());
    EXPECT_FALSE(refusal(QStringLiteral("elsewhere/relative/RED/05_crew.igc")).isEmpty());
    EXPECT_TRUE(refusal(QStringLiteral("elsewhere/comp-link/list.pdf")).isEmpty());
    // The competition itself named through a link.
    EXPECT_FALSE(outputPathRefusal(base.filePath(QStringLiteral("elsewhere/comp-link")),
                                   base.filePath(QStringLiteral("comp/7E3DR.dat")))
                     .isEmpty());
}

} // namespace
} // namespace rd
