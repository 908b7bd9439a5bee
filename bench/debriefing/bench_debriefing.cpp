// 99 debriefing forms, each with its crew's flight map, filled and written
// to PDF through the same workflow as the window and the command line.
//   bench_debriefing [--no-map]
// A route of 14 points leaves the map most of the form; --no-map times the
// forms alone for comparison.
#include "bench/common/long_course.h"
#include "common/day_time.h"
#include "common/progress.h"
#include "data/competition_store.h"
#include "reports/output.h"
#include "tests/support/igc_fix_line.h"
#include "workflows/penalty_print_workflows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstring>

using namespace rd;
using rd::bench::Point;

namespace {

constexpr int kCrews = 99;
// 7200 fixes = 2 h × 3600 s.
constexpr int kFixes = 7200; // two hours of a logger at one fix a second

// Two T/O, the SP, TPs 1..8 on legs 1..8, the FP on leg 9 and two LND on leg 10: 14 points.
std::vector<Point> route14()
{
    std::vector<Point> points{{kTakeOff, 0, QStringLiteral("T/O")},
                              {kTakeOff, 0, QStringLiteral("T/O")},
                              {kStartPoint, 0, QStringLiteral("SP")}};
    for (int k = 1; k <= 8; ++k)
        points.push_back({kTurnPoint, k, QStringLiteral("TP %1").arg(k, 2, 10, QLatin1Char('0'))});
    points.push_back({kFinishPoint, 9, QStringLiteral("FP")});
    points.push_back({kLandingPoint, 10, QStringLiteral("LND")});
    points.push_back({kLandingPoint, 10, QStringLiteral("LND")});
    return points;
}

// A two-hour logger file per crew along the course from the SP to the FP,
// with a wobble of its own.
bool writeLoggerFiles(const Competition& c)
{
    // Each QPointF holds x = longitude and y = latitude.
    std::vector<QPointF> course; // lon, lat
    for (int row : c.courseRowsOf(1)) {
        const CourseRecord& r = c.trat[row];
        // Only the SP, the TPs and the FP are kept, so route14 leaves 10 points and 9 segments for
        // the track.
        if (r.CisMi != kTakeOff && r.CisMi != kLandingPoint)
            course.emplace_back(r.Long, r.Latit);
    }
    // With fewer than two points there is no segment to interpolate along; the RED folder receives
    // the files.
    if (course.size() < 2 || !QDir(c.dir).mkpath(QStringLiteral("RED")))
        return false;
    for (int n = 1; n <= kCrews; ++n) {
        QByteArray file = "AXXX001\r\nHFDTE010626\r\n";
        for (int s = 0; s < kFixes; ++s) {
            // t runs from 0 up to just under course.size() - 1. Its integer part picks the segment
            // and its fraction the position on it. With 10 points and s = 3600, t = 4.5, which is
            // halfway from course[4] to course[5].
            const double t = double(s) / kFixes * double(course.size() - 1);
            // The min keeps the last fractions on the final segment, so leg + 1 stays in range.
            const std::size_t leg = std::min(course.size() - 2, std::size_t(t));
            const QPointF at = course[leg] + (course[leg + 1] - course[leg]) * (t - double(leg));
            // Fix times run from 9:00:00 one second apart. The 0.01° wobble has a phase shifted by
            // n, so every crew's track differs, and the altitude cycles through 500..799.
            file += test::igcFixLine(9 * 3600 + s, at.y() + 0.01 * std::sin(s / 40.0 + n),
                                     at.x() + 0.01 * std::cos(s / 55.0 + n), 500 + s % 300);
        }
        // File names carry two-digit numbers, for example RED/07_crew.igc.
        QFile out(QStringLiteral("%1RED/%2_crew.igc").arg(c.dir).arg(n, 2, 10, QLatin1Char('0')));
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
            return false;
    }
    return true;
}

bool makeCompetition(Competition& c, const QString& parent, ScriptedDialogs& dialogs)
{
    // The queued input answers the competition-name prompt of createCompetition.
    dialogs.inputs.push_back(QStringLiteral("Bench"));
    if (!createCompetition(c, parent, dialogs))
        return false;
    const std::vector<Point> points = route14();
    bench::importLongCourse(c, 1, points);
    auto& crews = c.routeCrews(1);
    // Crew n gets a jm row with starting number n and row n - 1 of route 1's crews. Its detail
    // rows are planned from 9:00 plus 3 minutes per starting number.
    for (int n = 1; n <= kCrews; ++n) {
        const int jm = c.jm.insertRow().row;
        c.jm.setComputed(jm, cdsJm::Jmeno, QStringLiteral("Crew %1").arg(n));
        c.jm.setComputed(jm, cdsJm::PVR, 80 + n % 40);
        c.jm.setComputed(jm, cdsJm::PorStN(1), n);
        const int row = n - 1;
        crews.setComputed(row, cdsE::CisEt, 1);
        crews.setComputed(row, cdsE::Jmeno, QStringLiteral("Crew %1").arg(n));
        crews.setComputed(row, cdsE::PVR, 80 + n % 40);
        crews.setComputed(row, cdsE::Tisk, true);
        bench::flyLongCourse(c.routeDetails(1), 1, n, timeFromHms(9, 0, 0) + n * 3 * kOneMinute, points, 0);
    }
    // Every route's course and timetable are cleared of their stale marks before saving.
    for (int i = 0; i < kRouteCount; ++i) {
        c.clearStale(Stale::Course, i + 1);
        c.clearStale(Stale::Timetable, i + 1);
    }
    // The logger files are written only after the save succeeds.
    return saveCompetition(c, dialogs) && writeLoggerFiles(c);
}

} // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless the caller chose one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Maps are left out only when the single argument is exactly --no-map; any other argument, or
    // more than one, prints the usage.
    const bool maps = !(argc == 2 && std::strcmp(argv[1], "--no-map") == 0);
    if (argc > 2 || (argc == 2 && maps)) {
        std::fprintf(stderr, "usage: bench_debriefing [--no-map]\n");
        return 2;
    }
    QTemporaryDir dir;
    Competition c;
    ScriptedDialogs dialogs;
    if (!dir.isValid() || !makeCompetition(c, dir.path(), dialogs)) {
        std::fprintf(stderr, "could not make the competition: %s\n", qPrintable(dialogs.texts().join('|')));
        return 1;
    }
    // The crews' flight maps are gathered before the timer starts, so they are not part of the
    // timings.
    const CrewMapSource map = crewFlightMaps(c, 1);

    QElapsedTimer timer;
    timer.start();
    CourseState state;
    CourseContext context{c, dialogs, EvaluatorProgram{}, state};
    NoProgress progress;
    const auto forms = debriefingForms(context, 1, flyingStartingNumbers(c, 1), progress, maps, map);
    if (!forms) {
        std::fprintf(stderr, "no forms: %s\n", qPrintable(dialogs.texts().join('|')));
        return 1;
    }
    const reports::Document doc = forms->report.prepare();
    // `filled` covers scoring, filling and prepare(); the rest of the elapsed time is the PDF
    // writing.
    const qint64 filled = timer.elapsed();
    const QString pdf = dir.filePath(QStringLiteral("forms.pdf"));
    const QString error = reports::writePdf(doc, pdf);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    int withMap = 0;
    // A page counts as having a map when it holds a frCrewMap element.
    for (const reports::DocPage& page : doc.pages)
        withMap += page.has(QStringLiteral("frCrewMap")) ? 1 : 0;
    std::printf("%d forms (%d with a map of %d fixes): scored and filled in %lld ms, PDF written in %lld ms, "
                "total %lld ms, %lld kB\n",
                doc.pageCount(), withMap, kFixes, filled, timer.elapsed() - filled, timer.elapsed(),
                QFileInfo(pdf).size() / 1024);
    return 0;
}
