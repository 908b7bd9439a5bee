// Renders the first page of every layout, filled with fixture rows, to PNG
// files, so a person can look at them: reports_render OUTDIR [crews] [full|long]
// ("full": every text at its field's full size in wide letters; "long": that,
// and forms and plans of the longest route, 37 rows).
#include "fixtures.h"

#include "reports/output.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: reports_render OUTDIR [crews] [full|long]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const int crews = argc > 2 ? std::atoi(argv[2]) : 12;
    const bool longRoute = argc > 3 && std::strcmp(argv[3], "long") == 0;
    const bool full = longRoute || (argc > 3 && std::strcmp(argv[3], "full") == 0);
    QDir().mkpath(out);
    for (const QString& name : fixtures::sampleNames()) {
        fixtures::Sample s = full ? fixtures::fullSizeSample(name, crews) : fixtures::sample(name, crews);
        if (longRoute && (name == "frxBL" || name.startsWith("frxNP")))
            for (int crew = 0; crew < s.rows->rowCount(); ++crew)
                s.rows->setDetail(crew, fixtures::routePoints(37, 0.375));
        const rd::reports::Document doc = s.report.prepare();
        const QString path = QDir(out).filePath(name + ".png");
        const QString error = rd::reports::writePng(doc, 0, path, 110);
        std::printf("%s: %d page(s) -> %s %s\n", qPrintable(name), doc.pageCount(), qPrintable(path),
                    qPrintable(error));
    }
    return 0;
}
