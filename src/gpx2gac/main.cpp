// gpx2gac FILE.gpx: writes "FILE conv.gac" beside it for the evaluator.
#include "conversion.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() != 1) {
        std::fputs("usage: gpx2gac FILE.gpx\n"
                   "Writes \"FILE conv.gac\" beside the GPX file.\n",
                   stderr);
        return 2;
    }
    const gpx2gac::ConversionResult result = gpx2gac::convertGpxFile(arguments.front());
    if (!result.ok) {
        std::fprintf(stderr, "gpx2gac: %s\n", result.error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
