// The largest result list written for publishing: the landing results of 99
// crews over four routes with two landings (14 columns), from the sums a
// scoring stored, as CSV or HTML; "none" builds the list and writes nothing,
// so the difference of the two timings is the writer's.
//   results_files_bench DIR csv|html|none OUT
#include "data/competition_store.h"
#include "reports/tables/results_reports.h"
#include "scoring/landing_results.h"
#include "scoring/result_titles.h"
#include "scoring/results_table.h"
#include "workflows/result_file_workflows.h"

#include <QGuiApplication>

#include <cstdio>

using namespace rd;

int main(int argc, char** argv)
{
    // Fitting the texts needs a GUI application, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || !QStringList{"csv", "html", "none"}.contains(args.at(2))) {
        std::fprintf(stderr, "usage: results_files_bench DIR csv|html|none OUT\n");
        return 2;
    }
    Competition c;
    StderrDialogs dialogs;
    if (openCompetition(c, withTrailingSlash(args.at(1)), dialogs) != OpenOutcome::Opened)
        return 1;
    const RouteChoice allRoutes{true, true, true, true};
    VypVysl(c, allRoutes, TotalsFor::Individuals);
    const std::vector<int> rows = rankLandings(c, ResultCategory::Together);
    const reports::PreparedReport prepared = reports::landingResultsReport(
        c, rows, overallResultsTitle(OverallKind::Landing, true, ResultCategory::Together), allRoutes);
    ResultFiles files;
    if (args.at(2) == QLatin1String("csv"))
        files.csv = args.at(3);
    else if (args.at(2) == QLatin1String("html"))
        files.html = args.at(3);
    return writeResultFiles(prepared, files, dialogs) ? 0 : 1;
}
