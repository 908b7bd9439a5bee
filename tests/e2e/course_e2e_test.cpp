// A course file of two routes imported and computed by the built programs;
// the stored legs are compared with lengths and tracks worked out here.
#include "common/geodesy.h"
#include "data/competition_store.h"
#include "data/routes.h"
#include "support/gtest_qt.h"
#include "support/zip_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// Converts degrees to radians. The stored Latit and Long are in degrees, and every geodesy call
// below is given converted values.
double rad(double d)
{
    return d * std::numbers::pi / 180;
}

// Runs the built rallydesk-cli and waits up to 60 s. On a timeout it returns -1 and leaves *errors
// as the previous call left it. Otherwise it fills *errors with the whole standard error and
// returns the exit code, which the tests read as 0 for done, 1 for refused and 2 for an incomplete
// command line.
int runCli(const QStringList& args, QString* errors)
{
    QProcess cli;
    cli.start(QStringLiteral(RALLYDESK_BIN_DIR "/rallydesk-cli"), args);
    if (!cli.waitForFinished(60000))
        return -1;
    *errors = QString::fromUtf8(cli.readAllStandardError());
    return cli.exitCode();
}

} // namespace

TEST(CourseEndToEnd, TwoRoutesImportedAndComputedByTheEvaluator)
{
    // The test needs gateeval in the build directory, so it stops here before any competition is
    // made when that program is missing.
    ASSERT_TRUE(QFileInfo(QStringLiteral(RALLYDESK_BIN_DIR "/gateeval")).isExecutable());
    QTemporaryDir parent;
    ScriptedDialogs dialogs;
    dialogs.inputs.push_back(QStringLiteral("E2E"));
    QString dir;
    {
        // Closed before the command lines, which each take the writer lock.
        Competition created;
        ASSERT_TRUE(createCompetition(created, parent.path(), dialogs));
        dir = created.dir;
    }

    QString errors;
    // Only RED is named on import, yet both routes are checked below. compute-route is given green
    // in lower case and must still exit with 0, so the route name is matched regardless of case.
    ASSERT_EQ(runCli({QStringLiteral("import-course"), dir, QStringLiteral(RALLYDESK_FIXTURES "/two-routes.txt"),
                      QStringLiteral("--route"), QStringLiteral("RED")},
                     &errors),
              0)
        << errors;
    ASSERT_EQ(runCli({QStringLiteral("compute-route"), dir, QStringLiteral("green")}, &errors), 0) << errors;

    Competition c;
    // Opened as a Reader, so the test only reads what the command lines stored.
    ASSERT_EQ(openCompetition(c, dir, dialogs, {StoreAccessMode::Reader}), OpenOutcome::Opened);
    for (int route : {1, 2}) {
        SCOPED_TRACE(routeWord(route).toStdString());
        const std::vector<int> rows = c.courseRowsOf(route);
        // Route 1 holds 9 rows and route 2 holds 10, because the stored course was completed with
        // landing rows. The last row of each must carry CisMi 8.
        ASSERT_EQ(rows.size(), route == 1 ? 9u : 10u) << "landing rows completed";
        EXPECT_EQ(c.trat[rows.back()].CisMi, 8);
        const int count = int(rows.size());
        for (int k = 1; k <= count; ++k) {
            const CourseRecord& r = c.trat[rows[std::size_t(k - 1)]];
            // Rows are counted from 1. The first three and the last two carry DelkaUs 0, and every
            // other row is measured from the row before it. For route 1, count is 9, so rows 4 to
            // 7 are checked while rows 1 to 3, 8 and 9 must be zero.
            if (k <= 3 || k > count - 2) {
                EXPECT_EQ(r.DelkaUs, 0.0) << k;
                continue;
            }
            const CourseRecord& from = c.trat[rows[std::size_t(k - 2)]];
            // Dist's result is scaled by an earth radius of 6371229 m and divided by 1852 m to the
            // nautical mile. The stored length may differ from this by at most 0.006 NM.
            const double miles = Dist(rad(r.Long), rad(r.Latit), rad(from.Long), rad(from.Latit)) * 6371229.0 / 1852.0;
            int track = int(std::lround(RadGrad(AzimutK(rad(r.Long), rad(r.Latit), rad(from.Long), rad(from.Latit)))));
            // Adding 360 before the remainder maps a negative azimuth into 0 to 359, so -90
            // becomes 270 while 90 stays 90.
            track = (track + 360) % 360;
            EXPECT_NEAR(r.DelkaUs, miles, 0.006) << r.Misto.toStdString();
            // The difference is taken around the circle. A stored TUZ of 359 against a track of 0
            // gives off = 359, and min(359, 1) = 1 still meets the one-degree bound.
            const int off = std::abs(r.TUZ - track);
            EXPECT_LE(std::min(off, 360 - off), 1) << r.Misto.toStdString() << " " << track;
            // Each measured leg must also be longer than 3 NM, and its DelkaUsOK and TUZ_OK copies
            // must equal the computed DelkaUs and TUZ.
            EXPECT_GT(r.DelkaUs, 3.0);
            EXPECT_DOUBLE_EQ(r.DelkaUsOK, r.DelkaUs);
            EXPECT_EQ(r.TUZ_OK, r.TUZ);
        }
        // The paths join dir and the file name with no separator, so created.dir carries its
        // trailing one. Each route gets its own subdirectory named by routeWord, plus a GPS_OUT
        // file at the top named by routeLetter.
        const QString word = routeWord(route);
        for (const QString& file : {word + QStringLiteral("/") + word + QStringLiteral(".kml"),
                                    word + QStringLiteral("/") + word + QStringLiteral(".gpx"),
                                    word + QStringLiteral("/") + word + QStringLiteral(".CRS"),
                                    QStringLiteral("GPS_OUT%1.TXT").arg(routeLetter(route))})
            EXPECT_TRUE(QFileInfo::exists(dir + file)) << file.toStdString();
    }

    // Run directly rather than through runCli, because here the standard output is read. The
    // listing of route 2 must begin with the column header and show the place name Kutná with its
    // accented letter intact.
    QProcess list;
    list.start(QStringLiteral(RALLYDESK_BIN_DIR "/rallydesk-cli"),
               {QStringLiteral("course"), dir, QStringLiteral("2")});
    ASSERT_TRUE(list.waitForFinished(60000));
    const QString listing = QString::fromUtf8(list.readAllStandardOutput());
    EXPECT_TRUE(listing.startsWith(QStringLiteral("CisUs CisMi Misto Latit Long DelkaUs TUZ DelkaUsOK TUZ_OK")));
    EXPECT_TRUE(listing.contains(QStringLiteral("Kutná"))) << listing;
}

TEST(CourseEndToEnd, APointThatFollowsItselfIsRefused)
{
    QTemporaryDir parent;
    Competition created;
    ScriptedDialogs dialogs;
    dialogs.inputs.push_back(QStringLiteral("E2E"));
    ASSERT_TRUE(createCompetition(created, parent.path(), dialogs));
    const QString dir = created.dir;
    // Closing releases the writer lock, which each command line run below takes.
    saveAndCloseCompetition(created, dialogs); // the command lines write next
    const QString course = parent.filePath(QStringLiteral("repeated.txt"));
    QFile file(course);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each line holds comma-separated fields. The first two rows, both T/O of leg 0, are equal in
    // every field.
    file.write("1,0,1,T/O,49.800000,15.100000,\n1,0,1,T/O,49.800000,15.100000,\n1,0,2,SP,49.850000,15.150000,\n"
               "1,1,4,TP 01,49.950000,15.300000,\n1,2,4,TP 02,50.050000,15.100000,\n1,3,5,FP,49.820000,15.050000,\n");
    file.close();

    QString errors;
    // The route check runs before anything is stored: the import is refused whole.
    EXPECT_EQ(runCli({QStringLiteral("import-course"), dir, course, QStringLiteral("--route"), QStringLiteral("RED")},
                     &errors),
              1);
    EXPECT_TRUE(errors.contains(QStringLiteral("Row 1 (T/O, leg 0) and row 2 (T/O, leg 0) lie at one position")))
        << errors;
    EXPECT_TRUE(errors.contains(QStringLiteral("the other end of the take-off gate"))) << errors;
    EXPECT_TRUE(errors.contains(QStringLiteral("Nothing was stored."))) << errors;
    // With nothing stored for RED, compute-route also refuses with 1 and writes no GPS_OUTR.TXT.
    EXPECT_EQ(runCli({QStringLiteral("compute-route"), dir, QStringLiteral("RED")}, &errors), 1);
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("GPS_OUTR.TXT"))) << "nothing goes to the evaluator";

    // The corrected file goes in as if the first had never been read; --clear empties the route.
    QFile fixed(course);
    ASSERT_TRUE(fixed.open(QIODevice::WriteOnly));
    fixed.write("1,0,1,T/O,49.800000,15.100000,\n1,0,1,T/O,49.801000,15.103000,\n1,0,2,SP,49.850000,15.150000,\n"
                "1,1,4,TP 01,49.950000,15.300000,\n1,2,4,TP 02,50.050000,15.100000,\n1,3,5,FP,49.820000,15.050000,\n");
    fixed.close();
    // The corrected file moves the second T/O end to 49.801, 15.103. This import passes without
    // --route and exits 0, and the --clear call then leaves route 1 with no course rows.
    EXPECT_EQ(runCli({QStringLiteral("import-course"), dir, course}, &errors), 0) << errors;
    EXPECT_EQ(runCli({QStringLiteral("course"), dir, QStringLiteral("RED"), QStringLiteral("--clear")}, &errors), 0)
        << errors;
    Competition c;
    ASSERT_EQ(openCompetition(c, dir, dialogs, {StoreAccessMode::Reader}), OpenOutcome::Opened);
    EXPECT_TRUE(c.courseRowsOf(1).empty());
}

TEST(CourseEndToEnd, AKmlLineStringWithKindsReplacesTheRoute)
{
    QTemporaryDir parent;
    Competition created;
    ScriptedDialogs dialogs;
    dialogs.inputs.push_back(QStringLiteral("E2E"));
    ASSERT_TRUE(createCompetition(created, parent.path(), dialogs));
    const QString dir = created.dir;
    saveAndCloseCompetition(created, dialogs);
    const QString kml = parent.filePath(QStringLiteral("planned.kml"));
    QFile file(kml);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><Placemark>"
               "<name>RED</name><LineString><coordinates>15.1,49.8,0 15.103,49.801,0 15.15,49.85,0 15.3,49.95,0 "
               "15.1,50.05,0 15.05,49.82,0</coordinates></LineString></Placemark></Document></kml>\n");
    file.close();

    QString errors;
    // For a KML line string, leaving out --route ends the command with 2. Giving --route while the
    // point names do not say their kinds is refused with 1.
    EXPECT_EQ(runCli({QStringLiteral("import-course"), dir, kml}, &errors), 2) << "the route is needed";
    EXPECT_TRUE(errors.contains(QStringLiteral("--route"))) << errors;
    EXPECT_EQ(runCli({QStringLiteral("import-course"), dir, kml, QStringLiteral("--route"), QStringLiteral("RED")},
                     &errors),
              1);
    EXPECT_TRUE(errors.contains(QStringLiteral("planned.kml: the name of point 1 does not say its kind"))) << errors;
    // The same file is imported twice with --kinds, so the second import must replace the route:
    // the six points still come back as eight rows, the last of them a landing row.
    for (int pass = 0; pass < 2; ++pass)
        ASSERT_EQ(runCli({QStringLiteral("import-course"), dir, kml, QStringLiteral("--route"), QStringLiteral("RED"),
                          QStringLiteral("--kinds"), QStringLiteral("T/O, T/O, SP, TP, TP, FP")},
                         &errors),
                  0)
            << errors;

    Competition c;
    ASSERT_EQ(openCompetition(c, dir, dialogs, {StoreAccessMode::Reader}), OpenOutcome::Opened);
    const std::vector<int> rows = c.courseRowsOf(1);
    ASSERT_EQ(rows.size(), 8u) << "importing again replaces rather than appends";
    // With the kinds given, row 4 is the second TP and carries CisUs 2, row 5 is the FP and row 7
    // is the landing row.
    EXPECT_EQ(c.trat[rows[4]].CisUs, 2);
    EXPECT_EQ(c.trat[rows[5]].CisMi, kFinishPoint);
    EXPECT_EQ(c.trat[rows[7]].CisMi, kLandingPoint);
}

TEST(CourseEndToEnd, AKmzFromGoogleEarthReplacesTheRoute)
{
    QTemporaryDir parent;
    Competition created;
    ScriptedDialogs dialogs;
    dialogs.inputs.push_back(QStringLiteral("E2E"));
    ASSERT_TRUE(createCompetition(created, parent.path(), dialogs));
    const QString dir = created.dir;
    saveAndCloseCompetition(created, dialogs);
    QByteArray placemarks;
    // The names carry the kinds, with TP1 and TP2 numbered, so this import needs no --kinds.
    const char* names[] = {"T/O", "T/O", "SP", "TP1", "TP2", "FP"};
    const char* coordinates[] = {"15.1,49.8", "15.103,49.801", "15.15,49.85", "15.3,49.95", "15.1,50.05", "15.05,49.82"};
    for (int i = 0; i < 6; ++i)
        placemarks += "<Placemark><name>" + QByteArray(names[i]) + "</name><Point><coordinates>" + coordinates[i] +
                      ",0</coordinates></Point></Placemark>";
    const QString kmz = parent.filePath(QStringLiteral("Planned.KMZ"));
    QFile file(kmz);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The archive holds an image beside doc.kml, so the import must find the KML among other
    // entries. The upper-case .KMZ extension must be accepted too.
    file.write(test::makeZip({{QStringLiteral("files/pin.png"), QByteArray(64, 'p')},
                              {QStringLiteral("doc.kml"), "<?xml version=\"1.0\"?><kml xmlns=\"http://www.opengis.net/kml/2.2\">"
                                                          "<Document>" + placemarks + "</Document></kml>\n"}}));
    file.close();

    QString errors;
    ASSERT_EQ(runCli({QStringLiteral("import-course"), dir, kmz, QStringLiteral("--route"), QStringLiteral("RED")}, &errors),
              0)
        << errors;
    Competition c;
    ASSERT_EQ(openCompetition(c, dir, dialogs, {StoreAccessMode::Reader}), OpenOutcome::Opened);
    const std::vector<int> rows = c.courseRowsOf(1);
    // Six placemarks give eight rows again, and row 3 keeps its name TP1 as given.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(c.trat[rows[3]].Misto, QStringLiteral("TP1"));
    EXPECT_EQ(c.trat[rows[7]].CisMi, kLandingPoint);
}
