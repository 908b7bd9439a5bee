#pragma once

#include "data/competition.h"

#include <QString>

#include <optional>
#include <vector>

namespace rd {

inline const QString kNoDataForProcess = QStringLiteral("No data for process!");

// The four ways the judges' penalties are entered (GFocus 1..4).
enum class PenaltyMode { Observation = 1, Other = 2, HandOverTime = 3, CirclingAltitude = 4 };

QString penaltyWindowTitle(PenaltyMode mode);

// The crew-row fields a mode enters, in their tab order (none in the grid modes).
using CrewPenaltyField = Field<RouteCrewRecord, qint32>;
std::vector<const CrewPenaltyField*> crewEntryFields(PenaltyMode mode);
inline const std::vector<const CrewPenaltyField*>& observationFields()
{
    static const std::vector<const CrewPenaltyField*> fields{&cdsE::TrbFotoCP, &cdsE::TrbFotoTrat, &cdsE::TrbZn};
    return fields;
}
inline const std::vector<const CrewPenaltyField*>& otherPenaltyFields()
{
    static const std::vector<const CrewPenaltyField*> fields{&cdsE::TrbObalka, &cdsE::TrbNeInstr, &cdsE::TrbNeMonitor,
                                                             &cdsE::TrbSafety};
    return fields;
}
QString crewFieldCaption(const CrewPenaltyField& field);

// The columns of the points grid, left to right.
enum class PointColumn { Mi, CasV, CasA, Kr, VyskaMin, VyskaMax };
constexpr int kPointColumns = 6;
// The column titles of the points grid.
QString pointColumnCaption(PointColumn column);
bool usesPointGrid(PenaltyMode mode);
// Mode 3 corrects the actual times (every row, so a gate time can be
// corrected by hand); mode 4 the circling and altitude counts.
bool pointColumnEditable(PenaltyMode mode, PointColumn column);

// Where the cursor goes in a grid mode when a crew is shown: mode 3 the
// actual time of the crew's last point (the LND row), mode 4 the circling
// count of its third point.
struct GridPlace {
    int point = 0; // the crew's point rows from 0
    PointColumn column = PointColumn::CasA;
};
GridPlace firstGridPlace(PenaltyMode mode, int pointCount);

// The grid's own Tab: the next editable column of the row; nullopt leaves the grid.
std::optional<PointColumn> nextEditableColumn(PenaltyMode mode, PointColumn column);

// What Tab or Enter in the grid does, before the grid's own handling.
enum class GridKey { Tab, Enter };
struct GridStep {
    std::optional<PointColumn> select; // select this column of the row first
    bool tab = false;                  // then the grid's own Tab
    bool nextCrew = false;             // then the next crew, at its first place
};
GridStep gridKeyStep(PenaltyMode mode, GridKey key, PointColumn column, int point, int pointCount, bool lastCrew);

// The window opens only when a crew that takes part has point rows.
bool hasDataForProcess(const Competition& competition, int route);

// "HH:MM:SS" (or "H:MM:SS"), hours 0..23, or "0" for no time; nullopt otherwise.
std::optional<double> parseClockTime(const QString& text);

} // namespace rd
