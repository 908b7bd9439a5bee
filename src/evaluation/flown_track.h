#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

namespace rd {

// One fix of a logger file as the flown-track KML shows it; the texts are
// kept in place, as a track holds many thousands of fixes.
struct TrackFix {
    char time[6]; // hhmmss, columns 2-7
    char longitudeText[16], latitudeText[16];
    quint8 longitudeLength = 0, latitudeLength = 0;
    int altitudeMetres = 0; // as the evaluator judges it, in whole metres; 0 when the line has none

    QByteArrayView timeText() const { return {time, 6}; }
    // Decimal degrees as written: "14.604167", "16.5".
    QByteArrayView longitude() const { return {longitudeText, longitudeLength}; }
    QByteArrayView latitude() const { return {latitudeText, latitudeLength}; }
};

// A fix line of a logger file (positions from 1, IGC B layout): starts with
// "B" and is longer than 24 characters. nullopt for any other line, and for
// one whose coordinate columns are not numbers.
std::optional<TrackFix> parseTrackFix(QByteArrayView line);

// The fixes of a logger file's contents (NUL bytes dropped).
std::vector<TrackFix> trackFixes(const QByteArray& contents);

// A coordinate in the text of the KML: six decimals, trailing zeros dropped
// down to one decimal (16.5, 16.0).
QByteArray coordinateText(double degrees);

// The label of a fix's point: hh:mm:ss on the full minute, the two digits
// of the seconds on every tenth second, else empty.
QByteArray fixLabel(QByteArrayView time);

// ExportKml's document: the track as one line, with altitudes.
QByteArray trackLineKml(const std::vector<TrackFix>& fixes);
// ExportKmlCasy's document: the track as a line and every fix as a
// labelled point; the fixes whose times the companion log lists (flying
// outside the course sector), each time matching one fix in order, in the
// second style. The labels show local time: the logger's UTC plus
// `hoursToLocal` (GDifCas), as every list shows it.
QByteArray trackTimesKml(const std::vector<TrackFix>& fixes, const std::vector<QByteArray>& outsideTimes,
                         int hoursToLocal = 0);

// The point icon that the styles of trackTimesKml name.
inline constexpr const char* kPointIconName = "bod.png";
QByteArray pointIconPng();

} // namespace rd
