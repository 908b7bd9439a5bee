// The flight map of a route as a PNG picture or a PDF page.
#include "cli/cli_command.h"

#include "workflows/map_workflows.h"

#include <QRegularExpression>

namespace rd::cli {

namespace {

// Format and size are checked before anything is opened, the competition is opened read-only, and
// the outcome of exportFlightMap is mapped to an exit code.
int runMap(const Arguments& args)
{
    // png == pdf is true when both or neither are given; either case is a usage error.
    const bool png = args.has(QStringLiteral("--png")), pdf = args.has(QStringLiteral("--pdf"));
    if (png == pdf) {
        StderrDialogs().error(QStringLiteral("Give either --png FILE or --pdf FILE."));
        return kUsage;
    }
    MapExportRequest request;
    if (args.has(QStringLiteral("--size"))) {
        // One to five digits on each side of an x or X: "1600x1200" gives 1600 by 1200, while
        // "123456x10" or "1600 x 1200" is refused.
        static const QRegularExpression size(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
        const QRegularExpressionMatch match = size.match(args.value(QStringLiteral("--size")));
        if (!match.hasMatch()) {
            StderrDialogs().error(QStringLiteral("--size wants WIDTHxHEIGHT in pixels, e.g. 1600x1200, not \"%1\".")
                                      .arg(args.value(QStringLiteral("--size"))));
            return kUsage;
        }
        request.size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    CliDialogs dialogs;
    // A bad --crews list is reported by startingNumbers and counts as a usage error, before the
    // competition is opened.
    if (args.has(QStringLiteral("--crews"))) {
        const auto numbers = startingNumbers(args.value(QStringLiteral("--crews")), dialogs);
        if (!numbers)
            return kUsage;
        request.startNumbers = *numbers;
    }
    Competition competition;
    // Reader mode, since a map only reads the competition.
    const auto route = openForRoute(competition, args, dialogs, StoreAccessMode::Reader);
    if (!route)
        return kFailed;
    request.route = *route;
    request.pngPath = args.value(QStringLiteral("--png"));
    request.pdfPath = args.value(QStringLiteral("--pdf"));
    // Refused leaves the switch and reaches the kFailed return, like any other outcome.
    switch (exportFlightMap(competition, request, dialogs)) {
    case MapExportOutcome::Written:
        return kDone;
    case MapExportOutcome::WrittenWithWarnings:
        return kDoneWithWarnings;
    case MapExportOutcome::Refused:
        break;
    }
    return kFailed;
}

} // namespace

// All four options take a value; the map takes exactly DIR and ROUTE as positional arguments.
RD_CLI_COMMAND(QStringLiteral("map"),
               QStringLiteral("map DIR ROUTE [--crews N,...] [--size WxH] --png FILE | --pdf FILE"),
               {{QStringLiteral("--crews"), QStringLiteral("--size"), QStringLiteral("--png"), QStringLiteral("--pdf")},
                {}},
               2, 2, runMap);

} // namespace rd::cli
