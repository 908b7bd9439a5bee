#pragma once

#include "data/records.h"
#include "data/table.h"

#include <QString>

#include <array>
#include <optional>

namespace rd {

// The evaluator's findings at a point that the judges may correct (the
// penalties window's "Circling, Altitude", penalties --correct). Kr, VyskaMin
// and VyskaMax hold the values scoring reads; the evaluator's own values and
// the marks of the judges' overrides live in spare fields of the detail row
// (cdsED::EvalKr, EvalVyskaMin, EvalVyskaMax, Overrides). A value that
// differs from the evaluator's own is an override (a table rule marks it), a
// new reading keeps it; a correction back to the evaluator's value clears
// the mark.
enum class Finding { Circling, BelowMinimum, AboveMaximum };
inline constexpr std::array<Finding, 3> kFindings{Finding::Circling, Finding::BelowMinimum, Finding::AboveMaximum};

// The effective field's name: "Kr", "VyskaMin", "VyskaMax".
QString findingName(Finding finding);
// The finding's bit in Overrides: 1 Kr, 2 VyskaMin, 4 VyskaMax.
qint16 overrideBit(Finding finding);
// The finding whose effective field this is; nullopt for any other field.
std::optional<Finding> findingOfField(const FieldDef& field);

int effectiveValue(const RouteDetailRecord& row, Finding finding);
int evaluatorValue(const RouteDetailRecord& row, Finding finding);
bool isOverridden(const RouteDetailRecord& row, Finding finding);

// Through the edit interface; the refusal, or empty.
QString setEffectiveValue(Table<RouteDetailRecord>& details, int row, Finding finding, int value);
QString setEvaluatorValue(Table<RouteDetailRecord>& details, int row, Finding finding, int value);

} // namespace rd
