/*
 * Ties each finding the judges may correct to its effective field in a route detail row, to the
 * spare member that holds the evaluator's own value, and to its bit in the override mask. Reads go
 * straight to the record's members. Writes go through Table::set with the typed cdsED fields, so a
 * refusal comes back to the caller as text instead of the value being stored.
 */
#include "data/findings.h"

#include "data/table_fields.h"

namespace rd {

QString findingName(Finding finding)
{
    switch (finding) {
    case Finding::Circling: return QStringLiteral("Kr");
    case Finding::BelowMinimum: return QStringLiteral("VyskaMin");
    case Finding::AboveMaximum: return QStringLiteral("VyskaMax");
    }
    // Reached only for a value outside the enum; it gives an empty name.
    return {};
}

qint16 overrideBit(Finding finding)
{
    // The bit's position is the enumerator's position: Circling 0 gives 1, BelowMinimum 1 gives 2,
    // AboveMaximum 2 gives 4.
    return qint16(1 << int(finding));
}

std::optional<Finding> findingOfField(const FieldDef& field)
{
    // Matches by the identity of the typed field (the descriptor's id), not by its name.
    if (field.is(cdsED::Kr))
        return Finding::Circling;
    if (field.is(cdsED::VyskaMin))
        return Finding::BelowMinimum;
    if (field.is(cdsED::VyskaMax))
        return Finding::AboveMaximum;
    return std::nullopt;
}

int effectiveValue(const RouteDetailRecord& row, Finding finding)
{
    switch (finding) {
    case Finding::Circling: return row.Kr;
    case Finding::BelowMinimum: return row.VyskaMin;
    case Finding::AboveMaximum: return row.VyskaMax;
    }
    return 0;
}

int evaluatorValue(const RouteDetailRecord& row, Finding finding)
{
    switch (finding) {
    // The evaluator's values are read from spare.Sml1, spare.Int1 and spare.Int2. These must be
    // the same members that cdsED::EvalKr, EvalVyskaMin and EvalVyskaMax write through
    // setEvaluatorValue; otherwise reads and writes would reach different members.
    case Finding::Circling: return row.spare.Sml1;
    case Finding::BelowMinimum: return row.spare.Int1;
    case Finding::AboveMaximum: return row.spare.Int2;
    }
    return 0;
}

bool isOverridden(const RouteDetailRecord& row, Finding finding)
{
    // The mask lives in spare.Sml2. A nonzero AND with the finding's bit means the effective value
    // is a judges' override.
    return (row.spare.Sml2 & overrideBit(finding)) != 0;
}

QString setEffectiveValue(Table<RouteDetailRecord>& details, int row, Finding finding, int value)
{
    switch (finding) {
    case Finding::Circling: return details.set(row, cdsED::Kr, value);
    case Finding::BelowMinimum: return details.set(row, cdsED::VyskaMin, value);
    case Finding::AboveMaximum: return details.set(row, cdsED::VyskaMax, value);
    }
    return {};
}

QString setEvaluatorValue(Table<RouteDetailRecord>& details, int row, Finding finding, int value)
{
    switch (finding) {
    case Finding::Circling: return details.set(row, cdsED::EvalKr, value);
    case Finding::BelowMinimum: return details.set(row, cdsED::EvalVyskaMin, value);
    case Finding::AboveMaximum: return details.set(row, cdsED::EvalVyskaMax, value);
    }
    return {};
}

} // namespace rd
