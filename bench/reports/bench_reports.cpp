// Fills and writes to PDF the two reports whose speed matters:
//   results99 OUT.pdf  a 99-crew route result list
//   forms99 OUT.pdf    99 one-page debriefing forms
#include "fixtures.h"

#include "reports/output.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless the caller set QT_QPA_PLATFORM, so the benchmark runs
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3 || (std::strcmp(argv[1], "results99") != 0 && std::strcmp(argv[1], "forms99") != 0)) {
        std::fprintf(stderr, "usage: bench_reports results99|forms99 OUT.pdf\n");
        return 2;
    }
    const bool forms = std::strcmp(argv[1], "forms99") == 0;
    QElapsedTimer timer;
    timer.start();
    // Takes the frxBL sample for forms99 and frxVys_E for results99, each with 99 crews; filled
    // covers building the sample and preparing the document.
    fixtures::Sample s = fixtures::sample(forms ? "frxBL" : "frxVys_E", 99);
    const rd::reports::Document doc = s.report.prepare();
    const qint64 filled = timer.elapsed();
    const QString error = rd::reports::writePdf(doc, QString::fromLocal8Bit(argv[2]));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // The PDF time is the total elapsed time minus the fill time.
    std::printf("%s: %d pages, filled in %lld ms, PDF written in %lld ms\n", argv[1], doc.pageCount(), filled,
                timer.elapsed() - filled);
    return 0;
}
