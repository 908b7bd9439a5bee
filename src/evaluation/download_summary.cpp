/*
 * Turns one evaluation run's results into a tally for each crew: gates found, findings and whether
 * a take-off was found. It then turns that tally into the text shown to the organiser.
 * summarizeDownload matches each result line to a crew of the route by starting number and refuses
 * lines whose crew is not there. describeDownload only formats what the summary already holds.
 */
#include "evaluation/download_summary.h"

#include "data/routes.h"

#include <QFileInfo>

#include <map>

namespace rd {

namespace {

bool isGate(int kind)
{
    // Every point kind numbered from kStartPoint to kInterStart counts as a gate.
    return kind >= kStartPoint && kind <= kInterStart;
}

} // namespace

DownloadSummary summarizeDownload(const Competition& competition, int route, const EvaluationOutput& output)
{
    DownloadSummary summary;
    summary.route = route;
    summary.refused = output.refused;
    // Only crews with PVR above zero get an entry, so a result line for any other starting number
    // is refused below.
    std::map<int, QString> names;
    for (const RouteCrewRecord& crew : competition.routeCrews(route).rows())
        if (crew.PVR > 0)
            names.emplace(crew.PorSt, crew.Jmeno.trimmed());
    // A crew read twice counts by its later file, as it is stored.
    std::map<int, DownloadSummary::Crew> crews;
    for (qsizetype k = 0; k < qsizetype(output.results.size()); ++k) {
        const ResultLine& line = output.results[std::size_t(k)];
        const auto name = names.find(line.crew);
        if (name == names.end()) {
            // The file name is used only when loggerFiles has one entry per result line. Otherwise
            // the line's position, counted from 1, names it.
            const QString file = output.loggerFiles.size() == qsizetype(output.results.size())
                                     ? QFileInfo(output.loggerFiles[k]).fileName()
                                     : QStringLiteral("line %1 of the results").arg(k + 1);
            // A crew number of 0 means the file name gave no crew number, which gets its own
            // message.
            summary.refused << (line.crew == 0
                                    ? QStringLiteral("%1: its name does not begin with a crew number").arg(file)
                                    : QStringLiteral("%1: no crew %2 on the route").arg(file).arg(line.crew));
            continue;
        }
        DownloadSummary::Crew crew{.number = line.crew, .name = name->second};
        crew.findings = line.trackError ? 1 : 0;
        for (const PointResult& point : line.points) {
            if (point.kind == kTakeOff && point.passed)
                crew.takeOffFound = true;
            if (isGate(point.kind)) {
                ++crew.gates;
                if (point.passed)
                    ++crew.gatesFound;
            }
            // The altitude and circling values of every point add to the same total as the track
            // error.
            crew.findings += point.belowMinimum + point.aboveMaximum + point.circling;
        }
        // Assigning by number makes a later line of the same crew replace the earlier one. The
        // map's key order also gives summary.crews in rising starting number.
        crews[line.crew] = crew;
    }
    for (auto& [number, crew] : crews)
        summary.crews.push_back(std::move(crew));
    return summary;
}

QString describeDownload(const DownloadSummary& summary)
{
    int withFindings = 0;
    QStringList lines;
    for (const DownloadSummary::Crew& crew : summary.crews) {
        // For a crew with no name and 2 of 4 gates, this gives "12 -: 2 of 4 gates".
        QString line = QStringLiteral("%1 %2: %3 of %4 gates")
                           .arg(crew.number)
                           .arg(crew.name.isEmpty() ? QStringLiteral("-") : crew.name)
                           .arg(crew.gatesFound)
                           .arg(crew.gates);
        if (crew.findings > 0) {
            ++withFindings;
            line += QStringLiteral(", %1 findings").arg(crew.findings);
        }
        if (!crew.takeOffFound)
            line += QStringLiteral(", no take-off found");
        lines << line;
    }
    // Refused lines never reach summary.crews, so they are not counted as read.
    const std::size_t read = summary.crews.size();
    QString text = QStringLiteral("%1 route: %2 %3 read, %4 with findings.")
                       .arg(routeWord(summary.route))
                       .arg(read)
                       .arg(read == 1 ? QStringLiteral("crew") : QStringLiteral("crews"))
                       .arg(withFindings);
    if (!lines.isEmpty())
        text += u'\n' + lines.join(u'\n');
    if (!summary.refused.isEmpty())
        text += QStringLiteral("\n\nFiles refused:\n") + summary.refused.join(u'\n');
    return text;
}

} // namespace rd
