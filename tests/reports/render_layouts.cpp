// Renders the first page of every layout, filled with fixture rows, to PNG
// files, so a person can look at them: reports_render OUTDIR [crews]
#include "fixtures.h"

#include "reports/output.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: reports_render OUTDIR [crews]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const int crews = argc > 2 ? std::atoi(argv[2]) : 12;
    QDir().mkpath(out);
    for (const QString& name : fixtures::sampleNames()) {
        fixtures::Sample s = fixtures::sample(name, crews);
        const rd::reports::Document doc = s.report.prepare();
        const QString path = QDir(out).filePath(name + ".png");
        const QString error = rd::reports::writePng(doc, 0, path, 110);
        std::printf("%s: %d page(s) -> %s %s\n", qPrintable(name), doc.pageCount(), qPrintable(path),
                    qPrintable(error));
    }
    return 0;
}
