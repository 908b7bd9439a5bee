// The route computation as the menu commands run it, with stand-in
// evaluators where a real one cannot show the fault (a crash, a long leg).
#include "course/course_editing.h"
#include "data/competition_store.h"
#include "workflows/course_print_workflows.h"
#include "workflows/course_workflows.h"

#include "course_rows.h"
#include "evaluation/exchange_files.h"
#include "support/gtest_qt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// Expected both when the leg file is absent and when an evaluator exits without writing one.
const QString kMissingLegFile = QStringLiteral("File 'GPS_INR.TXT' does not exist or this file is wrong.");

// Each test gets a fresh temporary competition directory that holds route 1 from addSmallRoute,
// with its course marked stale so that computeCurrentRoute has work to do.
class RouteComputation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        open(tmp.path());
    }

    // Called again by some tests to start over in the same or another directory. The trailing
    // slash is needed because every file path is c.dir concatenated with a name. The four route
    // folders exist so that route outputs can be written.
    void open(const QString& path)
    {
        c.dir = path + QLatin1Char('/');
        c.tablesOpen = true;
        for (const char* sub : {"RED", "GREEN", "BLUE", "YELLOW"})
            QDir(c.dir).mkpath(QString::fromLatin1(sub));
        addSmallRoute(c, 1);
        // Route 1 becomes the current route, the one computeCurrentRoute works on.
        c.settings.GCisEt = 1;
        c.markStale(Stale::Course, 1);
        state.GTrat = true; // landing rows are completed first
    }

    // A stand-in evaluator: a shell script whose body gets the output path as $OUT.
    void evaluatorScript(const QString& body)
    {
        const QString path = tmp.filePath(QStringLiteral("fake-gateeval"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The header takes the fourth comma-separated field of the first argument as OUT before
        // the body runs, so bodies that write "$OUT" create the leg file the computation reads.
        f.write(QStringLiteral("#!/bin/sh\nOUT=$(echo \"$1\" | cut -d, -f4)\n%1\n").arg(body).toUtf8());
        f.close();
        // Without the owner-execute bit the script could not be started as a program.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        evaluator.path = path;
    }

    void writeLegFile(const QByteArray& content)
    {
        // The leg file goes straight into the competition directory, where the computation reads
        // GPS_INR.TXT.
        QFile f(c.dir + QStringLiteral("GPS_INR.TXT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    void compute()
    {
        CourseContext context{c, dialogs, evaluator, state};
        computeCurrentRoute(context);
    }

    std::vector<CourseRecord> rows() const
    {
        // Copies route 1's course records in the order courseRowsOf gives; index 2 is the SP, 3 to
        // 5 are TP 01 to TP 03, 6 is the FP, and 7 and 8 are the landing rows.
        std::vector<CourseRecord> out;
        for (int row : c.courseRowsOf(1))
            out.push_back(c.trat[row]);
        return out;
    }

    QTemporaryDir tmp;
    Competition c;
    ScriptedDialogs dialogs;
    EvaluatorProgram evaluator;
    CourseState state;
};

// Legs of SP..FP; the lines of the two landing rows are never read.
const QByteArray kLegs = "00.00,037,N\r\n08.06,012,N\r\n12.73,252,N\r\n06.48,225,N\r\n12.36,111,N\r\n"
                         "144.28,061,N\r\n00.16,061,N\r\n";

} // namespace

TEST_F(RouteComputation, WithoutEvaluatorAnEarlierLegFileIsRead)
{
    writeLegFile(kLegs);
    // Row 4 (TP 02) gets a measured length of 13.0 before computing; afterwards DelkaUsOK must
    // still hold 13.0 while DelkaUs takes 12.73 from the file.
    c.trat.setComputed(4, cdsTrat::DelkaUsMap, 13.0); // the map value wins
    compute();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join(QLatin1Char('|'));
    const auto r = rows();
    ASSERT_EQ(r.size(), 9u);
    const double lengths[] = {0, 0, 0, 8.06, 12.73, 6.48, 12.36, 0, 0};
    const int tracks[] = {0, 0, 0, 12, 252, 225, 111, 0, 0};
    for (std::size_t k = 0; k < r.size(); ++k) {
        EXPECT_DOUBLE_EQ(r[k].DelkaUs, lengths[k]) << k;
        EXPECT_EQ(r[k].TUZ, tracks[k]) << k;
    }
    EXPECT_DOUBLE_EQ(r[4].DelkaUsOK, 13.0);
    // GZkTr is set by a successful computation and stays false when the route is refused.
    EXPECT_TRUE(state.GZkTr);
    // A successful computation clears the course mark and raises the timetable mark for the same
    // route.
    EXPECT_FALSE(c.isStale(Stale::Course, 1));
    EXPECT_TRUE(c.isStale(Stale::Timetable, 1));
    for (const char* file :
         {"GPS_OUTR.TXT", "RED/RED.CRS", "RED/RED_L.CRS", "RED/RED.WPT", "RED/RED.kml", "RED/RED.gpx"})
        EXPECT_TRUE(QFileInfo::exists(c.dir + QLatin1String(file))) << file;

    // Unchanged since: not computed again.
    QFile::remove(c.dir + QStringLiteral("GPS_INR.TXT"));
    // Were the route computed again, the removed leg file would produce kMissingLegFile; no
    // message shows that a route no longer stale is skipped.
    compute();
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(RouteComputation, MissingLegFileIsReported)
{
    // No leg file is written here, so the single message is the missing-file text.
    compute();
    EXPECT_EQ(dialogs.texts(), QStringList{kMissingLegFile});
}

TEST_F(RouteComputation, EvaluatorFaultsAreReportedAndNoStaleLegsAreRead)
{
    struct Case {
        const char* what;
        const char* script;
        QString message; // the start of the one message
        double firstLeg; // what TP 01 holds afterwards
    };
    const Case cases[] = {
        {"crash", "kill -SEGV $$",
         QStringLiteral("The program gateeval ended abnormally; the RED route was not calculated."), 0},
        {"writes nothing", "exit 0", kMissingLegFile, 0},
        // Not the leg-distance message: TP 02's leg is 12.73 NM.
        {"a line of another point",
         "printf '00.00,037,N\\r\\n08.06,012,N\\r\\n123.45,252,N\\r\\n06.48,225,N\\r\\n06.40,025,N\\r\\n"
         "144.28,061,N\\r\\n00.16,061,N\\r\\n' > \"$OUT\"",
         QStringLiteral("Line 3 of 'GPS_INR.TXT' does not belong to row 5 (TP 02, leg 2) of the RED route: the line "
                        "gives a leg of 123.45 NM, the row's coordinates 12.7"),
         8.06},
        {"a point dropped", "printf '00.00,037,N\\r\\n08.06,012,N\\r\\n' > \"$OUT\"",
         QStringLiteral("File 'GPS_INR.TXT' has 2 lines, but the RED route has 7 points from the SP on"), 0},
    };
    // Each case empties route 1, rebuilds it, writes the earlier kLegs and installs its script, so
    // results of one case cannot leak into the next.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        emptyRoute(c, 1);
        dialogs.messages.clear();
        open(tmp.path());
        writeLegFile(kLegs); // an earlier run's legs
        evaluatorScript(QString::fromLatin1(k.script));
        CourseContext context{c, dialogs, evaluator, state};
        // computeCurrentRoute reports failure by returning false, with exactly one message.
        EXPECT_FALSE(computeCurrentRoute(context));
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_TRUE(dialogs.texts().first().startsWith(k.message)) << dialogs.texts().first().toStdString();
        EXPECT_TRUE(c.isStale(Stale::Course, 1)) << "legs not stored are computed again when next needed";
        const auto r = rows();
        // The "writes nothing" case still ends in kMissingLegFile with TP 01 at 0, although kLegs
        // was on disk before the run, so the earlier leg file is not read once the evaluator has
        // run. Only the mismatched file stores TP 01's 8.06 before stopping at TP 02.
        EXPECT_EQ(r[3].DelkaUs, k.firstLeg);
        EXPECT_EQ(r[4].DelkaUs, 0.0) << "the stop leaves the rest as they were";
    }
}

TEST_F(RouteComputation, CommaInTheDirectoryIsRefusedBeforeStarting)
{
    QTemporaryDir parent;
    const QString dir = parent.filePath(QStringLiteral("Rally, 2026"));
    ASSERT_TRUE(QDir().mkpath(dir));
    emptyRoute(c, 1);
    open(dir);
    // The script would create a marker in the fixture's directory; its absence below proves the
    // evaluator never started once the comma in the path was found.
    evaluatorScript(QStringLiteral("touch \"%1/started\"").arg(tmp.path()));
    compute();
    EXPECT_EQ(dialogs.texts(), QStringList{kCommaInPath});
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("started"))));
}

TEST_F(RouteComputation, MissingRouteDirectoryStopsOnlyTheLoggerFiles)
{
    // With the RED folder gone, only the logger files fail: one message, GPS_OUTR.TXT is still
    // written, TP 01's leg is still stored, and the folder is not recreated.
    QDir(c.dir + QStringLiteral("RED")).removeRecursively();
    writeLegFile(kLegs);
    compute();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().contains(QStringLiteral("does not exist"))) << dialogs.texts().first();
    EXPECT_TRUE(QFileInfo::exists(c.dir + QStringLiteral("GPS_OUTR.TXT")));
    EXPECT_FALSE(QFileInfo::exists(c.dir + QStringLiteral("RED")));
    EXPECT_DOUBLE_EQ(rows()[3].DelkaUs, 8.06);
}

TEST_F(RouteComputation, InvalidRouteClearsItsFlagAndIsNotComputed)
{
    // Row 2 was the SP; giving it point number 4, the number TPs carry, leaves the route without
    // one.
    c.trat.setComputed(2, cdsTrat::CisMi, 4); // no SP
    writeLegFile(kLegs);
    CourseContext context{c, dialogs, evaluator, state};
    EXPECT_FALSE(computeCurrentRoute(context));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("The route RED\n\nSP missing!\n\nThe route will not be calculated.")});
    // A refused route has both of its marks cleared and writes no output, so it is not tried again
    // on the next call until something marks it stale.
    EXPECT_FALSE(state.GZkTr);
    EXPECT_FALSE(c.isStale(Stale::Course, 1));
    EXPECT_FALSE(c.isStale(Stale::Timetable, 1));
    EXPECT_FALSE(QFileInfo::exists(c.dir + QStringLiteral("GPS_OUTR.TXT")));
}

TEST_F(RouteComputation, WindAndValidityMarksReachTheCrews)
{
    // With the course fresh, this run only passes on winds and validity marks; no leg file or
    // evaluator is involved, and no message may appear.
    c.clearStale(Stale::Course, 1);
    c.markStale(Stale::Wind, 1);
    c.markStale(Stale::CourseMarks, 1);
    // This value must be copied into CasDoLNDN of every crew of route 1 that receives a wind.
    c.settings.GCasDoLND[0] = 25 / 1440.0;
    // Route 1 has winds for groups 1 and 2; the route 2 wind must reach no crew of route 1.
    const WindRecord winds[] = {{.CisEt = 1, .Skp = 1, .Smer = 270, .RychlKT = 15, .CasNaVBT = 10 / 1440.0},
                                {.CisEt = 1, .Skp = 2, .Smer = 300, .RychlKT = 20},
                                {.CisEt = 2, .Skp = 1, .Smer = 90, .RychlKT = 5}}; // another route
    for (const WindRecord& wind : winds) {
        c.settings.GCisEt = wind.CisEt; // a wind row takes the current route
        c.vitr.assignComputed(c.vitr.insertComputedRow(), wind);
    }
    c.settings.GCisEt = 1;
    for (int group : {1, 2, 3}) // no wind for group 3: it keeps its values
        c.jm.setComputed(c.jm.insertComputedRow(), cdsJm::SkupN(1), group);
    // Row 2 is the group 3 crew; its preset 123 is the value checked afterwards to prove it was
    // left alone.
    c.jm.setComputed(2, cdsJm::SmerVN(1), 123);

    // TP 03 loses Pl and the FP loses MerenyCP in the course, while every detail row below starts
    // with both true, so only the matching detail rows may turn false.
    c.trat.setComputed(5, cdsTrat::Pl, false);
    c.trat.setComputed(6, cdsTrat::MerenyCP, false);
    auto& details = c.routeDetails(1);
    // Two detail sets, PorSt 2 then 1, each copy CisUs, CisMi and Misto of the first seven course
    // rows, T/O to FP, so both sets must be updated.
    for (int porSt : {2, 1})
        for (int k = 0; k < 7; ++k) {
            RouteDetailRecord d;
            d.PorSt = porSt;
            d.CisUs = qint16(c.trat[k].CisUs);
            d.CisMi = c.trat[k].CisMi;
            d.Mi = c.trat[k].Misto;
            d.MerenyCP = d.Pl = true;
            details.assignComputed(details.insertComputedRow(), d);
        }
    c.markStale(Stale::Wind, 1);
    c.markStale(Stale::CourseMarks, 1);

    compute();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join(QLatin1Char('|'));
    // Crew 0 of group 1 gets 270 degrees, 15 and the CasNaVBT of route 1's first wind; crew 1 of
    // group 2 gets 300 from the second.
    EXPECT_EQ(c.jm[0].SmerVN[0], 270);
    EXPECT_EQ(c.jm[0].SilaVN[0], 15);
    EXPECT_DOUBLE_EQ(c.jm[0].CasNaVBTN[0], 10 / 1440.0);
    EXPECT_DOUBLE_EQ(c.jm[0].CasDoLNDN[0], 25 / 1440.0);
    EXPECT_EQ(c.jm[1].SmerVN[0], 300);
    EXPECT_EQ(c.jm[2].SmerVN[0], 123);
    EXPECT_FALSE(c.isStale(Stale::Wind, 1));
    EXPECT_TRUE(c.isStale(Stale::Timetable, 1));

    // In both sets Pl is false only at TP 03 and MerenyCP only at the FP; every other row keeps
    // true.
    for (const RouteDetailRecord& d : details.rows()) {
        const bool tp03 = d.Mi == QLatin1String("TP 03");
        const bool fp = d.Mi == QLatin1String("FP");
        EXPECT_EQ(d.Pl, !tp03) << d.PorSt << " " << d.Mi.toStdString();
        EXPECT_EQ(d.MerenyCP, !fp) << d.PorSt << " " << d.Mi.toStdString();
    }
    EXPECT_FALSE(c.isStale(Stale::CourseMarks, 1));
    EXPECT_TRUE(QFileInfo::exists(c.dir + QStringLiteral("7E1DR.dat")));
}

TEST_F(RouteComputation, CoursePrintHasTitleRowsAndPrintableAltitudes)
{
    // TP 01 gets a range that must print as given. Row 0 is a T/O row, whose minimum is set but
    // must still print empty.
    c.trat.setComputed(3, cdsTrat::ZadanaVyskaMin, 500);
    c.trat.setComputed(3, cdsTrat::ZadanaVyskaMax, 3000);
    c.trat.setComputed(0, cdsTrat::ZadanaVyskaMin, 700); // T/O rows print no altitudes
    // This number appears in brackets in the print title, as "(2)" below.
    c.settings.GPorCisEt[0] = 2;
    reports::PreparedReport prepared = coursePrint(c, 1);
    const reports::Document document = prepared.report.prepare();
    QStringList texts;
    for (const auto& page : document.pages)
        texts << page.texts();
    EXPECT_TRUE(texts.join(QLatin1Char('\n')).contains(QStringLiteral("Coordinates - the RED route (2).")))
        << texts.join(QLatin1Char('|'));
    EXPECT_TRUE(texts.contains(QStringLiteral("TP 03")));
    EXPECT_EQ(c.trat[3].ZadanaVyskaMinPrint, QStringLiteral("500"));
    EXPECT_EQ(c.trat[3].ZadanaVyskaMaxPrint, QStringLiteral("3000"));
    EXPECT_EQ(c.trat[4].ZadanaVyskaMaxPrint, QString()) << "99999 prints empty";
    EXPECT_EQ(c.trat[0].ZadanaVyskaMinPrint, QString());
}

TEST_F(RouteComputation, EveryRouteOfAnImportGetsItsLandingRows)
{
    emptyRoute(c, 1);
    const QString path = tmp.filePath(QStringLiteral("two-routes.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first field picks the route, 1 for RED and 2 for GREEN. Each route gives five rows, T/O,
    // T/O, SP, TP 01 and FP, and no landing rows.
    file.write("1,0,1,T/O,49.800000,15.100000,\n1,0,1,T/O,49.801000,15.103000,\n1,0,2,SP,49.850000,15.150000,\n"
               "1,1,4,TP 01,49.950000,15.300000,\n1,2,5,FP,49.820000,15.050000,\n"
               "2,0,1,T/O,49.800000,15.100000,\n2,0,1,T/O,49.801000,15.103000,\n2,0,2,SP,49.750000,15.200000,\n"
               "2,1,4,TP 01,49.948700,15.268300,\n2,2,5,FP,49.780000,15.060000,\n");
    file.close();
    CourseContext context{c, dialogs, evaluator, state};
    c.settings.GCisEt = 1;
    CourseImportSummary summary;
    ASSERT_TRUE(importCourseFile(context, path, &summary));
    EXPECT_EQ(describeCourseImport(summary), QStringLiteral("Course read from two-routes.txt:\n"
                                                            "RED route: 5 rows, 2 landing rows added\n"
                                                            "GREEN route: 5 rows, 2 landing rows added "
                                                            "(not the current route)"));
    // After the import each route has seven rows, and its last two are landing rows added by the
    // import.
    for (int route : {1, 2}) {
        const std::vector<int> rows = c.courseRowsOf(route);
        ASSERT_EQ(rows.size(), 7u) << route;
        EXPECT_EQ(c.trat[rows[5]].CisMi, kLandingPoint) << route;
        EXPECT_EQ(c.trat[rows[6]].CisMi, kLandingPoint) << route;
    }
}

TEST_F(RouteComputation, EmptyingARouteAsksOnlyWhenStoredResultsDependOnIt)
{
    CourseContext context{c, dialogs, evaluator, state};
    ASSERT_FALSE(c.courseRowsOf(1).empty());
    ASSERT_TRUE(saveCompetition(c, dialogs)) << "a backup needs the tables on disk";
    const int detail = c.routeDetails(1).insertComputedRow();
    // A detail row with PorSt 3 and a CasA time counts as a stored result that depends on the
    // route, so clearing it must ask first.
    c.routeDetails(1).setComputed(detail, cdsED::PorSt, 3);
    c.routeDetails(1).setComputed(detail, cdsED::CasA, 0.375);
    const std::size_t rows = c.courseRowsOf(1).size();

    // Answers are taken in order: this false declines the first question, and the true queued
    // later accepts the second.
    dialogs.answers.push_back(false);
    EXPECT_FALSE(clearRoute(context, 1));
    EXPECT_EQ(c.courseRowsOf(1).size(), rows) << "declined: nothing goes";
    ASSERT_FALSE(dialogs.texts(ScriptedDialogs::Kind::Question).isEmpty());
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Question).front().contains(
        QStringLiteral("3: passage times and findings")));

    dialogs.answers.push_back(true);
    EXPECT_TRUE(clearRoute(context, 1)) << dialogs.texts().join(QLatin1Char('|'));
    EXPECT_TRUE(c.courseRowsOf(1).empty());

    // Without stored results nothing is asked; an empty route is no refusal.
    c.routeDetails(1).deleteRow(detail);
    addSmallRoute(c, 1);
    dialogs.messages.clear();
    EXPECT_TRUE(clearRoute(context, 1));
    EXPECT_TRUE(c.courseRowsOf(1).empty());
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Question).isEmpty());
    // Clearing a route that is already empty succeeds rather than refusing.
    EXPECT_TRUE(clearRoute(context, 1));
}
