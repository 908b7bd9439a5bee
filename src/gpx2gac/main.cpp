// gpx2gac FILE.gpx: writes "FILE conv.gac" beside it for the evaluator.
#include "conversion.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

// Printed to stdout for --help and to stderr with exit code 2 for a wrong command line.
const char* const kHelp = "usage: gpx2gac FILE.gpx\n"
                          "       gpx2gac --help | --version\n"
                          "Writes the flown track of FILE.gpx as logger fix records into \"FILE conv.gac\"\n"
                          "beside it, replacing an older one only when the conversion succeeds. Several\n"
                          "tracks or segments of one flight are joined in time order; a point in a second\n"
                          "already written is dropped. A file with only a route or waypoints is refused.\n"
                          "exit codes: 0 converted, 1 refused or failed (nothing written), 2 wrong command line\n";

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Drops the program name.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // Only a lone --help counts; "--help x" has two arguments and gets the usage error.
    if (arguments == QStringList{QStringLiteral("--help")}) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (arguments == QStringList{QStringLiteral("--version")}) {
        // Pasted next to the literal at compile time, so the macro must expand to a string
        // literal.
        std::puts("gpx2gac " RALLYDESK_VERSION);
        return 0;
    }
    if (arguments.size() != 1) {
        std::fputs(kHelp, stderr);
        return 2;
    }
    // Only result.ok decides between exit code 1 with its error and 0 with the summary.
    const gpx2gac::ConversionResult result = gpx2gac::convertGpxFile(arguments.front());
    if (!result.ok) {
        // toLocal8Bit turns the message into the console's encoding.
        std::fprintf(stderr, "gpx2gac: %s\n", result.error.toLocal8Bit().constData());
        return 1;
    }
    std::printf("gpx2gac: %s\n", gpx2gac::summary(result).toLocal8Bit().constData());
    return 0;
}
