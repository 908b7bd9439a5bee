/*
 * Writes a route's flight map as a PNG picture, a PDF document or both, after refusing requests it
 * cannot serve: an output path that outputPathRefusal rejects, a size out of range, a route
 * without course rows, or starting numbers the route does not hold. The scene and the viewport are
 * built once and shared by both formats, so the two files show the same extent. Each file is
 * encoded fully in memory before it is written atomically. Crew warnings and a base-map failure
 * are collected before drawing but shown only after both files are written.
 */
#include "workflows/map_workflows.h"

#include "common/atomic_file.h"
#include "data/owned_files.h"
#include "data/routes.h"
#include "map/base_map.h"

#include <QBuffer>
#include <QDir>

namespace rd {

namespace {

// The path is shown in native form so the user can tell which of the two outputs failed.
bool writeOutput(const QString& path, const QByteArray& bytes, UserDialogs& dialogs)
{
    QString error;
    if (!writeFileAtomically(path, bytes, &error)) {
        dialogs.error(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    return true;
}

} // namespace

QStringList sceneWarnings(const map::FlightScene& scene)
{
    QStringList warnings;
    for (const map::CrewTrack& crew : scene.crews) {
        // A crew without a name is shown by number alone, e.g. "Crew 7"; with a name it becomes
        // "Crew 7 (name)".
        const QString who = crew.name.isEmpty()
                                ? QStringLiteral("Crew %1").arg(crew.startNumber)
                                : QStringLiteral("Crew %1 (%2)").arg(crew.startNumber).arg(crew.name);
        QString reason = crew.missingReason;
        // Trailing dots are removed because the message adds its own, so a reason "no logger
        // file." gives "Crew 7: no track: no logger file." and not two dots.
        while (reason.endsWith(QLatin1Char('.')))
            reason.chop(1);
        // A crew without a track gets only that warning; the distance check applies only to crews
        // that have one.
        if (!crew.hasTrack())
            warnings << QStringLiteral("%1: no track: %2.").arg(who, reason);
        else if (crew.outside)
            warnings << QStringLiteral("%1: the track lies more than %2 NM from the course.")
                            .arg(who)
                            .arg(map::kOutsideMiles);
    }
    return warnings;
}

MapExportOutcome exportFlightMap(const Competition& competition, const MapExportRequest& request,
                                 UserDialogs& dialogs)
{
    // Both paths are checked before anything is drawn, so a refused PDF path also keeps the PNG
    // from being written.
    for (const QString& path : {request.pngPath, request.pdfPath}) {
        if (path.isEmpty())
            continue;
        const QString refusal = outputPathRefusal(competition.dir, path);
        if (!refusal.isEmpty()) {
            dialogs.error(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), refusal));
            return MapExportOutcome::Refused;
        }
    }
    // The bounds are inclusive: 64x64 and 10000x10000 pass, while 63 or 10001 on either side is
    // refused.
    if (request.size.width() < 64 || request.size.height() < 64 || request.size.width() > 10000
        || request.size.height() > 10000) {
        dialogs.error(QStringLiteral("The map size %1x%2 is outside 64x64 to 10000x10000 pixels.")
                          .arg(request.size.width())
                          .arg(request.size.height()));
        return MapExportOutcome::Refused;
    }
    if (competition.courseRowsOf(request.route).empty()) {
        dialogs.error(QStringLiteral("The %1 route has no course to draw.").arg(routeWord(request.route)));
        return MapExportOutcome::Refused;
    }
    QStringList unknown;
    // buildFlightScene puts every starting number it could not match into `unknown`; a single one
    // refuses the whole export, and all of them are listed, e.g. "12, 40".
    const map::FlightScene scene =
        map::buildFlightScene(competition, request.route, {request.startNumbers, {}}, &unknown);
    if (!unknown.isEmpty()) {
        dialogs.error(QStringLiteral("The %1 route has no crew with the starting number %2.")
                          .arg(routeWord(request.route), unknown.join(QStringLiteral(", "))));
        return MapExportOutcome::Refused;
    }
    QString baseMapError;
    // A base map that cannot be loaded does not refuse the export; its message only joins the
    // warnings.
    const std::unique_ptr<map::BaseMap> baseMap = map::competitionBaseMap(competition.dir, &baseMapError);
    QStringList warnings = sceneWarnings(scene);
    if (!baseMapError.isEmpty())
        warnings << baseMapError + QStringLiteral(" The map is drawn without it.");

    const map::MapOptions options;
    const map::Viewport view = map::fitShown(scene, QSizeF(request.size), options);
    if (!request.pngPath.isEmpty()) {
        const QImage image = map::renderMapImage(scene, baseMap.get(), view, options);
        // The PNG is encoded into a memory buffer so that an encoding failure writes nothing and
        // the atomic write receives complete bytes.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) {
            dialogs.error(QStringLiteral("The map could not be made into a PNG picture."));
            return MapExportOutcome::Refused;
        }
        if (!writeOutput(request.pngPath, bytes, dialogs))
            return MapExportOutcome::Refused;
    }
    if (!request.pdfPath.isEmpty()) {
        QString error;
        const QByteArray bytes = map::renderMapPdf(scene, baseMap.get(), view, options,
                                                   QStringLiteral("%1 route").arg(routeWord(request.route)), &error);
        // renderMapPdf signals failure with empty bytes and puts its reason in `error`.
        if (bytes.isEmpty()) {
            dialogs.error(QStringLiteral("The map could not be made into a PDF document: %1.").arg(error));
            return MapExportOutcome::Refused;
        }
        // When the PDF fails after the PNG was written, the PNG stays on disk although the outcome
        // is Refused.
        if (!writeOutput(request.pdfPath, bytes, dialogs))
            return MapExportOutcome::Refused;
    }
    // The warnings appear in one dialog, one per line, and only after every requested file was
    // written.
    if (warnings.isEmpty())
        return MapExportOutcome::Written;
    dialogs.warning(warnings.join(QLatin1Char('\n')));
    return MapExportOutcome::WrittenWithWarnings;
}

} // namespace rd
