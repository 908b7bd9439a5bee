#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace rd {

// Passage and findings at one course point, as one block of a result line.
struct PointResult {
    // The point the block is for: its name, leg and kind (-1 when blank;
    // the blocks of the two T/O rows and the SP carry 00 and kinds 1, 1, 2).
    QString name;
    int leg = -1;
    int kind = -1;
    bool passed = false; // false: the evaluator left the time blank
    int hours = 0, minutes = 0, seconds = 0;
    int belowMinimum = 0; // VyskaMin
    int aboveMaximum = 0; // VyskaMax
    int circling = 0;     // Kr
};

// One result line of the evaluator: a crew's logger file.
struct ResultLine {
    int crew = 0;            // the crew number from the logger file's name
    bool trackError = false; // TrEr
    int trackErrorLeg = 0;   // CisUsTrEr
    // The blocks the line holds, from column 21 on, 31 characters each; a
    // point beyond them reads as not passed with no findings.
    std::vector<PointResult> points;

    PointResult point(int index) const
    {
        return index >= 0 && std::size_t(index) < points.size() ? points[std::size_t(index)] : PointResult{};
    }
};

// The result file GPS_INx.TXT of route 1..4 checked and read: its first
// line must be longer than 11 and shorter than 1008 characters, and every
// number in every line a number. nullopt with the message in *error.
std::optional<std::vector<ResultLine>> readResultLines(const QStringList& lines, int route, QString* error);

// One line; nullopt with the reason (the text that is not a number) in *error.
std::optional<ResultLine> parseResultLine(const QString& line, QString* error);

inline const QString kNoDataForDownload = QStringLiteral("No data for GPS download.");
inline const QString kTooManyPoints =
    QStringLiteral("Too many inputed points in route!\n\nThe route cannot be calculated.");

} // namespace rd
