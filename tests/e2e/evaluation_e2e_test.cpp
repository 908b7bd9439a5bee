// Evaluation runs with the built evaluator and converter: logger files and
// GPX files of crews flying a route, their results in the route's tables
// and files, and the runs that must store nothing.
#include "evaluation/exchange_files.h"
#include "evaluation_route.h"
#include "support/gtest_qt.h"
#include "workflows/evaluation_workflows.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include "e2e/cli_run.h"

using namespace rd;
using e2e::RouteCompetition;

namespace {

// Creates one QCoreApplication for the whole test program. argc and argv are static because Qt
// keeps using them after the constructor, and the application is never deleted.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "e2e_evaluation_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// Points every evaluation program at the build directory.
EvaluationPrograms builtPrograms()
{
    return EvaluationPrograms::besideProgram(QStringLiteral(RALLYDESK_BIN_DIR), nullptr);
}

// 10:00 as seconds of the day, 36000, the take-off time of the first flights.
constexpr int kTen = 10 * 3600;

// A run of the download on a route, as the menu command makes it.
struct DownloadRun {
    // The dialogs, progress and course members are built before the constructor body makes the
    // context from them. They live on after the run, so the test can read the dialogs.
    ScriptedDialogs dialogs;
    NoProgress progress;
    CourseState course;
    bool GVseOK = false;

    DownloadRun(Competition& c, int route, const LoggerChoice& choice, EvaluationPrograms programs = builtPrograms())
    {
        EvaluationContext context{c, dialogs, progress, std::move(programs), course};
        // The whole download runs in the constructor, and GVseOK keeps what downloadLoggerFiles
        // returned.
        GVseOK = downloadLoggerFiles(context, route, choice);
    }
};

// Only the file list is set; the rest of the choice keeps its defaults.
LoggerChoice gacFiles(const QStringList& files)
{
    LoggerChoice choice;
    choice.loggerFiles = files;
    return choice;
}

// Returns the index-th point row of crew porSt. at() throws when the crew has fewer rows.
const RouteDetailRecord& point(const Competition& c, int route, int porSt, int index)
{
    return c.routeDetails(route)[c.detailRowsOf(route, porSt).at(std::size_t(index))];
}

// The crew with starting number porSt must exist, because the result of find_if is dereferenced
// unchecked.
const RouteCrewRecord& crew(const Competition& c, int route, int porSt)
{
    const auto& rows = c.routeCrews(route).rows();
    return *std::find_if(rows.begin(), rows.end(), [&](const RouteCrewRecord& r) { return r.PorSt == porSt; });
}

// The stored passage time of point i against the flight's time over it.
void expectPassage(const Competition& c, int route, int porSt, std::size_t i, double expectedSeconds)
{
    // CasA holds a fraction of a day, turned here into seconds. The expected time is wrapped at
    // 86400, so a passage at 25:00, 90000 s, is compared with 3600 s. Up to 2.5 s either way
    // passes.
    const double stored = point(c, route, porSt, int(i)).CasA * 86400;
    const double expected = std::fmod(expectedSeconds, 86400);
    EXPECT_NEAR(stored, expected, 2.5) << "crew " << porSt << " point " << i << ": " << formatHms(stored / 86400)
                                       << " against " << formatHms(expected / 86400);
}

// Returns the lines readExchangeLines put into a fresh list, without checking its result.
QStringList linesOf(const QString& path)
{
    QStringList lines;
    readExchangeLines(path, &lines);
    return lines;
}

// A missing file and an empty file both give an empty array.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(EvaluationEndToEnd, EachCrewInItsOwnRowWithItsLogAndTracks)
{
    ensureApplication();
    // Route 1 with crews 3, 5 and 7, each with eight point rows as the loops below read them.
    RouteCompetition r(1, {3, 5, 7});
    Competition& c = r.competition;
    // With GDifCas set to 2, the expected times of crews 3 and 7 add two hours to the logged ones.
    c.settings.GDifCas = 2;
    const QString dir = r.routeDir + QLatin1Char('/');
    // The true flag, also given to secondsTo for crew 3, gives this flight the loop before TP1
    // that must show as a Kr finding.
    e2e::writeLoggerFile(dir + QStringLiteral("03 alpha.gac"), r.course, kTen, true);
    // A header with no B records: the run must report it and leave crew 5 alone.
    e2e::writeFile(dir + QStringLiteral("05 empty.gac"), "AXXXRALLY\r\nHFDTE010726\r\n");
    e2e::writeLoggerFile(dir + QStringLiteral("07 bravo.GAC"), r.course, kTen + 1800);
    // The name does not begin with a crew number, so the file matches no crew.
    e2e::writeLoggerFile(dir + QStringLiteral("pilot.igc"), r.course, kTen + 3600);
    // A log of 05 from an earlier run: its marks would now be 07's.
    QString error;
    // Crew 5's file is not evaluated, so this log must survive unchanged.
    ASSERT_TRUE(writeExchangeLines(dir + QStringLiteral("05 empty.LOG"), {QStringLiteral("005*")}, &error));

    DownloadRun run(c, 1,
                    gacFiles({dir + QStringLiteral("03 alpha.gac"), dir + QStringLiteral("05 empty.gac"),
                              dir + QStringLiteral("07 bravo.GAC"), dir + QStringLiteral("pilot.igc")}));
    EXPECT_TRUE(run.GVseOK) << run.dialogs.texts().join(u'\n');
    EXPECT_EQ(
        run.dialogs.texts(),
        (QStringList{QStringLiteral("These logger files hold no flight of the RED route and were not evaluated; "
                                    "the stored results of their crews stay as they were:\n")
                         + dir + QStringLiteral("05 empty.gac: it holds no fix records (B records), only a header"),
                     QStringLiteral("No crew of the RED route has the starting number of these logger files; "
                                    "their results were not stored:\npilot.igc (its name does not begin with "
                                    "a crew number)")}));

    // Point 0 is skipped, and crew 7's flight starts half an hour after crew 3's.
    for (std::size_t i = 1; i < r.course.points.size(); ++i) {
        expectPassage(c, 1, 3, i, kTen + r.course.secondsTo(i, true) + 2 * 3600);
        expectPassage(c, 1, 7, i, kTen + 1800 + r.course.secondsTo(i) + 2 * 3600);
    }
    EXPECT_GE(point(c, 1, 3, 3).Kr, 1) << "the loop before TP1 is a finding";
    EXPECT_EQ(point(c, 1, 7, 3).Kr, 0);
    // All eight point rows of crew 5 stay at 0.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(point(c, 1, 5, i).CasA, 0.0) << "a file without fixes was not read";
    // Row 6 is the landing row. Its CasV must be the FP time of row 5 plus 20 minutes, compared in
    // rounded seconds.
    const RouteDetailRecord& landing = point(c, 1, 3, 6);
    ASSERT_EQ(landing.CisMi, kLandingPoint);
    EXPECT_EQ(roundedSeconds(landing.CasV), roundedSeconds(point(c, 1, 3, 5).CasA + 20 * kOneMinute))
        << "hand-in deadline from the FP time";

    // The log went to the files by crew number, not by position.
    const QStringList log03 = linesOf(dir + QStringLiteral("03 alpha.log"));
    ASSERT_GE(log03.size(), 2);
    EXPECT_EQ(log03.first(), QStringLiteral("003*"));
    EXPECT_EQ(linesOf(dir + QStringLiteral("07 bravo.log")), QStringList{QStringLiteral("007*")});
    EXPECT_EQ(linesOf(dir + QStringLiteral("05 empty.LOG")), QStringList{QStringLiteral("005*")})
        << "crew 5 keeps what it had";

    const QByteArray times = bytesOf(dir + QStringLiteral("03 alpha_times.kml"));
    EXPECT_TRUE(
        times.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">"));
    // The times file holds one bodY placemark for every log line after the first; for example, 5
    // log lines give 4 placemarks.
    EXPECT_EQ(times.count("<styleUrl>#bodY</styleUrl>"), log03.size() - 1);
    EXPECT_FALSE(bytesOf(dir + QStringLiteral("07 bravo.kml")).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("bod.png")));

    // Both route tables reached the files in the one save.
    Competition reopened;
    ScriptedDialogs quiet;
    // Reopened from disk, crew 3's CasA, CasV and Kr and its TrEr must match the values held in
    // memory.
    ASSERT_EQ(openCompetition(reopened, r.dir, quiet), OpenOutcome::Opened);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(point(reopened, 1, 3, i).CasA, point(c, 1, 3, i).CasA) << i;
        EXPECT_EQ(point(reopened, 1, 3, i).CasV, point(c, 1, 3, i).CasV) << i;
        EXPECT_EQ(point(reopened, 1, 3, i).Kr, point(c, 1, 3, i).Kr) << i;
    }
    EXPECT_EQ(crew(reopened, 1, 3).TrEr, crew(c, 1, 3).TrEr);
}

TEST(EvaluationEndToEnd, GpxFileChosenConvertedAndEvaluated)
{
    ensureApplication();
    // Route 3 with crew 7 only. Its directory already holds BLUE.gpx, the course written as GPX.
    RouteCompetition r(3, {7});
    Competition& c = r.competition;
    const QString dir = r.routeDir + QLatin1Char('/');
    int asked = 0;
    std::optional<QString> answer;
    LoggerChoice choice;
    choice.kind = LoggerChoice::Kind::Gpx;
    // The chooser counts its calls and gives back answer. No value stands for a closed window, an
    // empty text for no file selected, and a path for the file chosen.
    choice.chooseGpx = [&](const QString& routeDir) {
        EXPECT_EQ(routeDir, r.routeDir);
        ++asked;
        return answer;
    };

    ASSERT_TRUE(QFileInfo::exists(dir + QStringLiteral("BLUE.gpx"))) << "the course as GPX is no record";
    // With only the course GPX in the directory, the run stops with kNoGpxRecord before the
    // chooser is called.
    DownloadRun none(c, 3, choice);
    EXPECT_FALSE(none.GVseOK);
    EXPECT_EQ(none.dialogs.texts(), QStringList{kNoGpxRecord});
    EXPECT_EQ(asked, 0) << "no window without GPX files";

    e2e::writeGpxFile(dir + QStringLiteral("07 bravo.gpx"), r.course, kTen);
    // answer has no value, so the window counts as closed and the run ends with no message.
    DownloadRun closed(c, 3, choice);
    EXPECT_FALSE(closed.GVseOK);
    EXPECT_TRUE(closed.dialogs.messages.empty()) << "Close ends it silently";
    answer = QString();
    DownloadRun nothing(c, 3, choice);
    EXPECT_EQ(nothing.dialogs.texts(), QStringList{kNoFileSelected});

    answer = dir + QStringLiteral("07 bravo.gpx");
    DownloadRun chosen(c, 3, choice);
    EXPECT_TRUE(chosen.GVseOK) << chosen.dialogs.texts().join(u'\n');
    // No GDifCas is set here, so the passages from point 2 on are the logged times, unshifted.
    for (std::size_t i = 2; i < r.course.points.size(); ++i)
        expectPassage(c, 3, 7, i, kTen + r.course.secondsTo(i));
    // The conversion is written beside the GPX as "07 bravo conv.gac", and its log and track take
    // the same stem.
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("07 bravo conv.gac")));
    EXPECT_EQ(linesOf(dir + QStringLiteral("07 bravo conv.log")).value(0), QStringLiteral("007*"));
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("07 bravo conv.kml")));

    // A file that is no GPX: the conversion of an earlier run is not evaluated.
    const double stored = point(c, 3, 7, 2).CasA;
    e2e::writeFile(dir + QStringLiteral("07 broken.gpx"), "this is not XML");
    e2e::writeLoggerFile(dir + QStringLiteral("07 broken conv.gac"), r.course, kTen + 3600);
    answer = dir + QStringLiteral("07 broken.gpx");
    DownloadRun broken(c, 3, choice);
    EXPECT_FALSE(broken.GVseOK);
    ASSERT_EQ(broken.dialogs.texts(ScriptedDialogs::Kind::Error).size(), 1);
    EXPECT_TRUE(
        broken.dialogs.texts().first().startsWith(QStringLiteral("The GPX file 07 broken.gpx was not converted.\n\n")))
        << broken.dialogs.texts().first();
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("07 broken conv.gac")));
    EXPECT_EQ(point(c, 3, 7, 2).CasA, stored);
}

namespace {

// An evaluator in place of the real one, for runs that go wrong: a shell
// script that gets the same arguments ("--files LIST" and the field list).
QString fakeEvaluator(const QTemporaryDir& dir, const QByteArray& body)
{
    // The script turns the field list's commas into spaces and sets the result as its positional
    // parameters, so $4 becomes the fourth field. For a list such as 2,R,GPS_OUTR.TXT,GPS_INR.TXT
    // that is GPS_INR.TXT, the file the body writes into.
    const QString path = dir.filePath(QStringLiteral("gateeval"));
    e2e::writeFile(path, "#!/bin/sh\nfields=$(echo \"$3\" | tr ',' ' ')\nset -- $fields\nout=$4\n" + body + "\n");
    // Only the owner may read, write and run the script.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

TEST(EvaluationEndToEnd, ARunThatFailsStoresNothingButTheDeadlines)
{
    ensureApplication();
    QTemporaryDir fakes;
    // A result line is an 8-character head, here for crew 003, followed by eight 31-character
    // point fields: 8 + 248 = 256 characters in all.
    const QString header = QStringLiteral("003,N,00");
    const QString goodLine = header + QString(31 * 8, QLatin1Char(' '));
    struct Case {
        const char* name;
        std::function<void(EvaluationPrograms&, RouteCompetition&)> prepare;
        QString message; // the last message, or its start
        bool pickInWindow = false;
    } cases[] = {
        {"evaluator missing", [](EvaluationPrograms& p, RouteCompetition&) { p.evaluator.path.clear(); },
         QStringLiteral("The program gateeval is not beside this program; no results of the RED route were read.")},
        {"evaluator crashes",
         [&](EvaluationPrograms& p, RouteCompetition&) { p.evaluator.path = fakeEvaluator(fakes, "kill -SEGV $$"); },
         QStringLiteral("The program gateeval ended abnormally; no results of the RED route were read.")},
        {"evaluator hangs",
         [&](EvaluationPrograms& p, RouteCompetition&) {
             // The script sleeps 30 s against a 1 s timeout, so the run is stopped and reported.
             p.evaluator.path = fakeEvaluator(fakes, "exec sleep 30");
             p.evaluator.timeoutMs = 1000;
         },
         QStringLiteral("The program gateeval did not end within 1 s; it was stopped and no results of the RED "
                        "route were read.")},
        {"cancelled while the user picks files",
         [&](EvaluationPrograms& p, RouteCompetition&) {
             // Static, so the wait object outlives the lambda that stores its address.
             // cancelRequested answers true at every check, and this case passes no file list.
             static EventLoopWait cancelling;
             cancelling.cancelRequested = [] { return true; };
             p.evaluator.path = fakeEvaluator(fakes, "exec sleep 30");
             p.evaluator.wait = &cancelling;
         },
         QStringLiteral("The program gateeval was cancelled; no results of the RED route were read."), true},
        {"evaluator writes nothing",
         [&](EvaluationPrograms& p, RouteCompetition&) { p.evaluator.path = fakeEvaluator(fakes, "exit 0"); },
         QStringLiteral("File GPS_INR.TXT does not exist.")},
        {"a number that is none",
         [&](EvaluationPrograms& p, RouteCompetition&) {
             // The first line is well formed. The second keeps the same length but starts with 00x
             // in place of a crew number.
             p.evaluator.path = fakeEvaluator(fakes, "printf '" + goodLine.toLatin1() + "\\r\\n00x,N,00"
                                                         + QByteArray(248, ' ') + "\\r\\n' > \"$out\"");
         },
         QStringLiteral("File GPS_INR.TXT, line 2: '00x' is not a valid integer value.")},
        {"11 characters",
         [&](EvaluationPrograms& p, RouteCompetition&) {
             // A line of 11 characters, far short of a full one.
             p.evaluator.path = fakeEvaluator(fakes, "printf '003,N,00,00\\r\\n' > \"$out\"");
         },
         QStringLiteral("No data for GPS download.")},
        {"1008 characters",
         [&](EvaluationPrograms& p, RouteCompetition&) {
             p.evaluator.path = fakeEvaluator(fakes, "printf '" + QByteArray(1008, '0') + "\\r\\n' > \"$out\"");
         },
         kTooManyPoints},
        {"crew without point rows",
         [&](EvaluationPrograms& p, RouteCompetition& r) {
             auto& crews = r.competition.routeCrews(1);
             // Row 8 of the route's crews gets PVR 80. That crew has no point rows, and the script
             // answers with a line for crew 009.
             crews.setComputed(8, cdsE::PVR, 80); // starting number 9, with no rows of points
             p.evaluator.path = fakeEvaluator(fakes, "printf '009" + goodLine.mid(3).toLatin1() + "\\r\\n' > \"$out\"");
         },
         QStringLiteral("These crews of the RED route have results but no rows of their points")},
        {"no route directory", [&](EvaluationPrograms&, RouteCompetition& r) { QDir(r.routeDir).removeRecursively(); },
         QStringLiteral("The directory RED does not exist.")},
        {"course check fails",
         [&](EvaluationPrograms&, RouteCompetition& r) {
             // The third course row gets CisMi 4, and the course check refuses the route.
             const int sp = r.competition.courseRowsOf(1).at(2);
             r.competition.trat.setComputed(sp, cdsTrat::CisMi, 4); // a route without SP
         },
         QStringLiteral("The route RED\n\nSP missing!")},
    };
    // Each case starts from a new competition and a first good run of crew 3, whose rows and TrEr
    // are kept as the baseline.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RouteCompetition r(1, {3});
        Competition& c = r.competition;
        const QString file = r.routeDir + QStringLiteral("/03 alpha.gac");
        e2e::writeLoggerFile(file, r.course, kTen);
        ASSERT_TRUE(DownloadRun(c, 1, gacFiles({file})).GVseOK);
        const std::vector<RouteDetailRecord> before = c.routeDetails(1).rows();
        const bool trackError = crew(c, 1, 3).TrEr;
        // A later flight, so that reading any part of it would show; and a
        // deadline gone stale, which the failed run must still recompute.
        e2e::writeLoggerFile(file, r.course, kTen + 3600);
        const int landing = c.detailRowsOf(1, 3).at(6);
        // The landing row's CasV is zeroed. The comparison with the baseline then holds only if
        // the failed run computed it again.
        c.routeDetails(1).setComputed(landing, cdsED::CasV, 0.0);

        EvaluationPrograms programs = builtPrograms();
        test.prepare(programs, r);
        // For the case that picks files in the window, the list is left empty.
        DownloadRun failed(c, 1, gacFiles(test.pickInWindow ? QStringList{} : QStringList{file}), programs);
        EXPECT_FALSE(failed.GVseOK);
        const QStringList messages = failed.dialogs.texts();
        ASSERT_FALSE(messages.isEmpty());
        // Only the start of the last message is compared.
        EXPECT_TRUE(messages.last().startsWith(test.message)) << messages.join(u'\n');

        for (int i = 0; i < 8; ++i) {
            const int row = c.detailRowsOf(1, 3).at(std::size_t(i));
            EXPECT_EQ(c.routeDetails(1)[row].CasA, before[std::size_t(row)].CasA) << i;
            EXPECT_EQ(c.routeDetails(1)[row].CasV, before[std::size_t(row)].CasV) << i;
        }
        EXPECT_EQ(crew(c, 1, 3).TrEr, trackError);
        // The stored files must also keep crew 3's point 2 time from the first run.
        Competition reopened;
        ScriptedDialogs quiet;
        ASSERT_EQ(openCompetition(reopened, r.dir, quiet), OpenOutcome::Opened);
        EXPECT_EQ(point(reopened, 1, 3, 2).CasA, before[std::size_t(c.detailRowsOf(1, 3).at(2))].CasA);
    }
}

TEST(EvaluationEndToEnd, ARealFlightAcrossMidnightGivesClockTimesOfTheDay)
{
    ensureApplication();
    // A glider's log from New Zealand: logger clock in UTC, local time 13
    // hours ahead, 00:00 UTC crossed in flight. Its course points are
    // fixes of straight stretches of the flight.
    const QString source = QStringLiteral(RALLYDESK_EVALUATION_FIXTURES "/2016-11-08-xcs-aaa-02.igc");
    const QByteArray log = bytesOf(source);
    // Finds the B record logged at the given HHMMSS and reads 35 bytes of it. Latitude degrees sit
    // at 7, thousandths of minutes at 9 and N or S at 14; longitude fields sit at 15 and 18, with
    // E or W at 23. For example, a minutes field of 30000 adds 30000 / 60000 = 0.5 degree.
    auto fixAt = [&](const char* time) {
        const qsizetype at = log.indexOf(QByteArray("\nB") + time);
        const QByteArray b = log.mid(at + 1, 35);
        const double lat = b.mid(7, 2).toInt() + b.mid(9, 5).toInt() / 60000.0;
        const double lon = b.mid(15, 3).toInt() + b.mid(18, 5).toInt() / 60000.0;
        return e2e::Point{b[14] == 'S' ? -lat : lat, b[23] == 'W' ? -lon : lon};
    };
    const char* times[] = {"224317", "231922", "234021", "235009", "001701", "003426"};
    // The second T/O end is the first one moved with e2e::moved(…, 90, 50). The other points
    // follow the listed times.
    std::vector<e2e::Point> points{fixAt(times[0]), e2e::moved(fixAt(times[0]), 90, 50)};
    for (std::size_t i = 1; i < std::size(times); ++i)
        points.push_back(fixAt(times[i]));
    RouteCompetition r(
        2, {12},
        e2e::Course(points, {QStringLiteral("T/O"), QStringLiteral("T/O"), QStringLiteral("SP"), QStringLiteral("TP1"),
                             QStringLiteral("TP2"), QStringLiteral("TP3"), QStringLiteral("FP")}));
    // Local time is 13 hours ahead. The SP at 23:19:22 UTC gives 36:19:22, wrapped to 12:19:22,
    // and TP3 at 00:17:01 UTC gives 13:17:01.
    r.competition.settings.GDifCas = 13;
    const QString file = r.routeDir + QStringLiteral("/12 omarama.igc");
    ASSERT_TRUE(QFile::copy(source, file));

    DownloadRun run(r.competition, 2, gacFiles({file}));
    EXPECT_TRUE(run.GVseOK) << run.dialogs.texts().join(u'\n');
    // Its TP1 and TP2 gates were crossed before, while climbing near the
    // SP; the SP before 00:00 UTC and the points after it are the fixes'.
    auto seconds = [](int h, int m, int s) { return h * 3600.0 + m * 60 + s; };
    expectPassage(r.competition, 2, 12, 2, seconds(12, 19, 22));
    expectPassage(r.competition, 2, 12, 5, seconds(13, 17, 1));
    expectPassage(r.competition, 2, 12, 6, seconds(13, 34, 26));
    EXPECT_EQ(linesOf(r.routeDir + QStringLiteral("/12 omarama.log")).value(0), QStringLiteral("012*"));
    // The times file of this real flight holds more than 6000 placemarks.
    EXPECT_GT(bytesOf(r.routeDir + QStringLiteral("/12 omarama_times.kml")).count("<Placemark>"), 6000);
}

namespace {

} // namespace

TEST(EvaluationCommandLine, EvaluateStoresAndPrintsThenTheTracksFollow)
{
    ensureApplication();
    RouteCompetition r(1, {3, 5});
    // With GKmlCasy off, evaluate writes no _times.kml files. kml-tracks writes them afterwards
    // from the last run.
    r.competition.settings.GKmlCasy = false;
    // Closed here, as the program would be: the command line is the writer now.
    saveAndCloseCompetition(r.competition, r.setupDialogs);
    const QString dir = r.routeDir + QLatin1Char('/');
    e2e::writeLoggerFile(dir + QStringLiteral("03 alpha.gac"), r.course, kTen);
    // A comma in the file name and an upper-case .IGC extension, with crew 5 taking off 600 s
    // after crew 3.
    e2e::writeLoggerFile(dir + QStringLiteral("05,comma.IGC"), r.course, kTen + 600);

    // The route is given as red in lower case.
    const CliRun all = cli({QStringLiteral("evaluate"), r.dir, QStringLiteral("red")});
    ASSERT_EQ(all.code, 0) << all.err;
    EXPECT_TRUE(all.out.contains(QStringLiteral("Crew 3 Crew 3: no 0\n  0 1 T/O - 0 0 0\n"))) << all.out;
    EXPECT_TRUE(all.out.contains(QStringLiteral("Crew 5 Crew 5: no 0\n"))) << all.out;
    EXPECT_TRUE(all.out.contains(QStringLiteral(" 2 SP 10:12:0"))) << "crew 5's SP\n" << all.out;
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("05,comma.kml")));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("05,comma_times.kml"))) << "GKmlCasy is off";
    Competition stored;
    ScriptedDialogs quiet;
    // Read back as a Reader, crew 5's SP passage must be its later take-off plus the time to point
    // 2.
    ASSERT_EQ(openCompetition(stored, r.dir, quiet, {StoreAccessMode::Reader}), OpenOutcome::Opened);
    expectPassage(stored, 1, 5, 2, kTen + 600 + r.course.secondsTo(2));

    const CliRun tracks = cli({QStringLiteral("kml-tracks"), r.dir, QStringLiteral("RED")});
    EXPECT_EQ(tracks.code, 0) << tracks.err;
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("05,comma_times.kml"))) << "the files of the last run";
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("03 alpha_times.kml")));

    // A GPX with an empty track segment, which cannot be converted.
    e2e::writeFile(dir + QStringLiteral("03 broken.gpx"), "<gpx><trk><trkseg></trkseg></trk></gpx>");
    // Each failure with its exit code: 1 for a refused file, and 2 when logger files and --gpx are
    // given together.
    const struct {
        QStringList args;
        int code;
        QString said;
    } failures[] = {
        {{QStringLiteral("--gpx"), dir + QStringLiteral("03 broken.gpx")},
         1,
         QStringLiteral("The GPX file 03 broken.gpx was not converted.")},
        {{dir + QStringLiteral("missing.gac")}, 1, QStringLiteral("missing.gac cannot be read.")},
        {{dir + QStringLiteral("pilot.gac"), QStringLiteral("--gpx"), dir + QStringLiteral("03 broken.gpx")},
         2,
         QStringLiteral("not both")},
    };
    for (const auto& failure : failures) {
        const CliRun run = cli(QStringList{QStringLiteral("evaluate"), r.dir, QStringLiteral("RED")} + failure.args);
        EXPECT_EQ(run.code, failure.code) << failure.args.join(u' ');
        EXPECT_TRUE(run.err.contains(failure.said)) << run.err;
    }
    // After a good run the debriefing forms, one page a crew, as the window opens them.
    const CliRun forms =
        cli({QStringLiteral("evaluate"), r.dir, QStringLiteral("RED"), dir + QStringLiteral("03 alpha.gac"),
             QStringLiteral("--debriefing-pdf"), dir + QStringLiteral("forms.pdf")});
    EXPECT_EQ(forms.code, 0) << forms.err;
    EXPECT_GT(QFileInfo(dir + QStringLiteral("forms.pdf")).size(), 1000);

    // GREEN's directory holds no *.gac or *.igc, so evaluate refuses it and kml-tracks has nothing
    // to write.
    const CliRun empty = cli({QStringLiteral("evaluate"), r.dir, QStringLiteral("GREEN")});
    EXPECT_EQ(empty.code, 1);
    EXPECT_TRUE(empty.err.contains(QStringLiteral("The directory GREEN holds no logger files (*.gac, *.igc).")))
        << empty.err;

    const CliRun nothing = cli({QStringLiteral("kml-tracks"), r.dir, QStringLiteral("GREEN")});
    EXPECT_EQ(nothing.code, 1);
}

TEST(EvaluationCommandLine, FilesWithoutAFlightAreRefusedAndTheStoredResultsStay)
{
    ensureApplication();
    RouteCompetition r(1, {3, 5});
    saveAndCloseCompetition(r.competition, r.setupDialogs); // the command lines write next
    const QString dir = r.routeDir + QLatin1Char('/');
    e2e::writeLoggerFile(dir + QStringLiteral("05 crew.igc"), r.course, kTen);
    const CliRun first =
        cli({QStringLiteral("evaluate"), r.dir, QStringLiteral("RED"), dir + QStringLiteral("05 crew.igc")});
    ASSERT_EQ(first.code, 0) << first.err;
    // Opens the competition afresh each time, in the default mode, to read crew 5's stored SP time
    // from disk.
    auto storedSp = [&] {
        Competition stored;
        ScriptedDialogs quiet;
        EXPECT_EQ(openCompetition(stored, r.dir, quiet), OpenOutcome::Opened);
        return point(stored, 1, 5, 2).CasA;
    };
    const double sp = storedSp();
    ASSERT_GT(sp, 0.0);

    // An empty IGC, an IGC of headers alone and a GPX with a single point must each be refused
    // with 1, and crew 5's stored SP must not move.
    e2e::writeFile(dir + QStringLiteral("05 empty.igc"), "");
    e2e::writeFile(dir + QStringLiteral("05 header.igc"), "AXXXRALLY\r\nHFDTE010726\r\n");
    e2e::writeFile(dir + QStringLiteral("05 one.gpx"),
                   "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\"><trk><trkseg>"
                   "<trkpt lat=\"49.1\" lon=\"16.4\"><ele>300</ele><time>2026-07-01T10:00:00Z</time></trkpt>"
                   "</trkseg></trk></gpx>\n");
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"05 empty.igc", "05 empty.igc: the file is empty"},
        {"05 header.igc", "05 header.igc: it holds no fix records"},
        {"05 one.gpx", "05 one.gpx"},
    };
    for (const auto& c : cases) {
        const CliRun run = cli({QStringLiteral("evaluate"), r.dir, QStringLiteral("RED"), dir + QLatin1String(c.file)});
        EXPECT_EQ(run.code, 1) << c.file;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.reason))) << run.err;
        EXPECT_EQ(storedSp(), sp) << c.file << ": crew 5's results were replaced";
    }

    // A GPX file among the logger files is converted as --gpx would, and the
    // crew's earlier results are named as replaced.
    e2e::writeGpxFile(dir + QStringLiteral("05 later.gpx"), r.course, kTen + 600);
    const CliRun gpx =
        cli({QStringLiteral("evaluate"), r.dir, QStringLiteral("RED"), dir + QStringLiteral("05 later.gpx")});
    EXPECT_EQ(gpx.code, 0) << gpx.err;
    EXPECT_TRUE(
        gpx.err.contains(QStringLiteral("05 later.gpx is a GPX file: it was converted into \"05 later conv.gac\"")))
        << gpx.err;
    EXPECT_TRUE(gpx.err.contains(QStringLiteral("their stored results were replaced:\n5"))) << gpx.err;
    EXPECT_NEAR(storedSp() * 86400, sp * 86400 + 600, 2.5);
}

TEST(EvaluationCommandLine, TheMatchListIsPrintedAndTwoFilesOfOneCrewAreRefused)
{
    ensureApplication();
    RouteCompetition r(1, {3, 5});
    auto& crews = r.competition.routeCrews(1);
    // Crew 5 gets OK-FIVE in Imatr, the value the header added below names.
    for (int row = 0; row < crews.rowCount(); ++row)
        if (crews[row].PorSt == 5)
            crews.setComputed(row, cdsE::Imatr, QStringLiteral("OK-FIVE"));
    saveAndCloseCompetition(r.competition, r.setupDialogs); // the command lines write next
    const QString dir = r.routeDir + QLatin1Char('/');
    e2e::writeLoggerFile(dir + QStringLiteral("03 alpha.gac"), r.course, kTen);
    // This name also begins with 3, so two files claim crew 3.
    e2e::writeLoggerFile(dir + QStringLiteral("3_again.igc"), r.course, kTen + 600);
    auto storedSp = [&](int porSt) {
        Competition stored;
        ScriptedDialogs quiet;
        EXPECT_EQ(openCompetition(stored, r.dir, quiet, {StoreAccessMode::Reader}), OpenOutcome::Opened);
        return point(stored, 1, porSt, 2).CasA;
    };

    // With no files named, the run takes the route directory, prints the match list with a !
    // before the doubtful line and refuses with 1. Crew 3's SP stays 0.
    const CliRun twice = cli({QStringLiteral("evaluate"), r.dir, QStringLiteral("RED")});
    EXPECT_EQ(twice.code, 1);
    EXPECT_TRUE(twice.out.contains(QStringLiteral("! 3_again.igc -> 3 Crew 3 | names no one | header names nobody; "
                                                  "crew also claimed by 03 alpha.gac")))
        << twice.out;
    EXPECT_TRUE(twice.err.contains(QStringLiteral("The logger files 03 alpha.gac and 3_again.igc give the same crew "
                                                  "3 Crew 3")))
        << twice.err;
    EXPECT_EQ(storedSp(3), 0.0) << "nothing was evaluated";

    // A header naming another crew is marked, and the run goes on by the name.
    QFile::remove(dir + QStringLiteral("3_again.igc"));
    QByteArray bytes = bytesOf(dir + QStringLiteral("03 alpha.gac"));
    // The header line goes in just before the file's I01 record. OK-FIVE is crew 5's Imatr, while
    // the file name still says 3, whose SP is now stored.
    bytes.insert(bytes.indexOf("I01"), "HFGIDGLIDERID:OK-FIVE\r\n");
    e2e::writeFile(dir + QStringLiteral("03 alpha.gac"), bytes);
    const CliRun marked = cli({QStringLiteral("evaluate"), r.dir, QStringLiteral("RED")});
    EXPECT_EQ(marked.code, 0) << marked.err;
    EXPECT_TRUE(marked.out.contains(QStringLiteral("! 03 alpha.gac -> 3 Crew 3 | glider OK-FIVE | header names "
                                                   "another crew: 5 Crew 5")))
        << marked.out;
    EXPECT_GT(storedSp(3), 0.0);
}
