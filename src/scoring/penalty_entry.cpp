/*
 * Provides helpers for the penalty entry windows. They give each mode's title, which crew fields
 * or point-grid columns the mode edits, and the field and column captions. They also work out key
 * navigation in the point grid. gridKeyStep turns a key, column and position into a column
 * selection, a tab, or a move to the next crew. hasDataForProcess checks whether a route has
 * anything to process, and parseClockTime checks typed times.
 */
#include "scoring/penalty_entry.h"

#include "common/day_time.h"
#include "scoring/scored_crews.h"

namespace rd {

QString penaltyWindowTitle(PenaltyMode mode)
{
    switch (mode) {
    case PenaltyMode::Observation: return QStringLiteral(" Observation test penalties");
    case PenaltyMode::Other: return QStringLiteral(" Other penalties");
    case PenaltyMode::HandOverTime: return QStringLiteral(" Competitor's answer sheet hand over time:");
    case PenaltyMode::CirclingAltitude: return QStringLiteral(" Circling or backtracking and altitude penalties");
    }
    // Reached only for a value outside the listed modes.
    return {};
}

std::vector<const CrewPenaltyField*> crewEntryFields(PenaltyMode mode)
{
    switch (mode) {
    case PenaltyMode::Observation: return observationFields();
    case PenaltyMode::Other: return otherPenaltyFields();
    // The point-grid modes edit no crew fields.
    default: return {};
    }
}

QString crewFieldCaption(const CrewPenaltyField& field)
{
    // Fields are matched by address, so only these exact field objects get a caption, and any
    // other gets an empty one.
    const std::pair<const CrewPenaltyField*, const char*> captions[] = {
        {&cdsE::TrbFotoCP, "TP photos"},
        {&cdsE::TrbFotoTrat, "En route photos"},
        {&cdsE::TrbZn, "En route canvas"},
        {&cdsE::TrbObalka, "Opening incorrect envelope with instruction"},
        {&cdsE::TrbNeInstr, "Failing to follow scrupulously the prescrib. instr."},
        {&cdsE::TrbNeMonitor, "Not monitoring a prescribed frequency"},
        {&cdsE::TrbSafety, "Infringement of safety and flight rules"},
    };
    for (const auto& [f, caption] : captions)
        if (f == &field)
            return QString::fromLatin1(caption);
    return {};
}

QString pointColumnCaption(PointColumn column)
{
    switch (column) {
    case PointColumn::Mi: return QStringLiteral("Point");
    case PointColumn::CasV: return QStringLiteral("Calculated");
    case PointColumn::CasA: return QStringLiteral("Actual");
    case PointColumn::Kr: return QStringLiteral("Circling");
    case PointColumn::VyskaMin: return QStringLiteral("Below min. alt.");
    case PointColumn::VyskaMax: return QStringLiteral("Above max. alt.");
    }
    return {};
}

bool usesPointGrid(PenaltyMode mode)
{
    return mode == PenaltyMode::HandOverTime || mode == PenaltyMode::CirclingAltitude;
}

bool pointColumnEditable(PenaltyMode mode, PointColumn column)
{
    switch (mode) {
    case PenaltyMode::HandOverTime: return column == PointColumn::CasA;
    case PenaltyMode::CirclingAltitude:
        return column == PointColumn::Kr || column == PointColumn::VyskaMin || column == PointColumn::VyskaMax;
    default: return false;
    }
}

GridPlace firstGridPlace(PenaltyMode mode, int pointCount)
{
    // With no points the row is 0. Circling starts at the third row, or at the last when there are
    // fewer; with 2 points that is row 1.
    const int last = std::max(pointCount - 1, 0);
    if (mode == PenaltyMode::CirclingAltitude)
        return {std::min(2, last), PointColumn::Kr};
    // Hand-over time starts on the last row.
    return {last, PointColumn::CasA};
}

std::optional<PointColumn> nextEditableColumn(PenaltyMode mode, PointColumn column)
{
    // Scans only the columns after the current one, in enum order. nullopt means the current
    // column is the last editable one.
    for (int c = int(column) + 1; c < kPointColumns; ++c)
        if (pointColumnEditable(mode, PointColumn(c)))
            return PointColumn(c);
    return std::nullopt;
}

GridStep gridKeyStep(PenaltyMode mode, GridKey key, PointColumn column, int point, int pointCount, bool lastCrew)
{
    GridStep step;
    const bool lastPoint = point == pointCount - 1;
    if (mode == PenaltyMode::HandOverTime) {
        // From any other column the key lands on CasA, and a Tab also moves on.
        if (column != PointColumn::CasA) {
            step.select = PointColumn::CasA;
            step.tab = key == GridKey::Tab;
        } else if (key == GridKey::Tab) {
            step.tab = true;
        } else {
            // Any key other than Tab on CasA goes to the next crew.
            step.nextCrew = true;
        }
    } else if (mode == PenaltyMode::CirclingAltitude) {
        // Columns up to CasA are read-only in this mode.
        const bool fixedColumn = int(column) <= int(PointColumn::CasA);
        if (key == GridKey::Tab) {
            if (fixedColumn)
                step.select = PointColumn::CasA;
            step.tab = true;
        } else if (fixedColumn) {
            step.select = PointColumn::Kr;
        } else if (column == PointColumn::Kr) {
            // The take-off row has no circling to correct.
            step.tab = point != 0;
        } else if (column == PointColumn::VyskaMin) {
            // On the last point the next crew is entered only if there is one. In
            // CirclingAltitude, a key other than Tab on VyskaMax returns an empty step.
            if (!lastPoint)
                step.tab = true;
            else
                step.nextCrew = !lastCrew;
        }
    }
    return step;
}

bool hasDataForProcess(const Competition& competition, int route)
{
    // True as soon as one participating crew has detail rows. Crews without a block are skipped.
    const DetailBlocks blocks = detailBlocks(competition, route);
    for (int row : flyingCrewRows(competition, route))
        if (!blockOf(blocks, competition.routeCrews(route)[row].PorSt).empty())
            return true;
    return false;
}

std::optional<double> parseClockTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    // "0" stands for no time and gives 0.
    if (trimmed == QLatin1String("0"))
        return 0.0;
    // Exactly two colons are needed, so "10:05:30" passes and "10:05" is refused.
    if (trimmed.count(QLatin1Char(':')) != 2)
        return std::nullopt;
    const std::optional<double> time = parseHms(trimmed);
    // A parsed value of 1.0 or more is refused, as are texts parseHms rejects.
    if (!time || *time >= 1.0)
        return std::nullopt;
    return time;
}

} // namespace rd
