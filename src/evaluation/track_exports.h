#pragma once

#include "common/progress.h"
#include "common/user_dialogs.h"

#include <QStringList>

namespace rd {

// Which documents to write beside each logger file.
struct TrackDocuments {
    bool line = false;    // ExportKml: "<name>.kml", the track as a line
    bool times = false;   // ExportKmlCasy: "<name>_times.kml", the track with a point per fix
    int hoursToLocal = 0; // GDifCas: the time labels show local time
};

// Writes the flown-track KML of every logger file, one progress step per
// file, and the point icon beside the times documents. A file that cannot
// be read or written does not stop the others; the problems are told in
// one message at the end. False when there was one.
bool exportFlownTracks(const QStringList& loggerFiles, TrackDocuments documents, Progress& progress,
                       UserDialogs& dialogs);

// The menu command's file dialog.
inline const QString kTrackExportTitle = QStringLiteral("Export tracks with times to .kml file");
inline const QString kTrackExportFilter =
    QStringLiteral("GAC and IGC Files (*.gac *.GAC *.igc *.IGC);;GAC Files (*.gac *.GAC);;IGC Files (*.igc *.IGC)");

} // namespace rd
