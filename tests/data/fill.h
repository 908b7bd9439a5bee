#pragma once

#include "data/competition.h"
#include "data/field_checks.h"

#include <gtest/gtest.h>

// A value for every field that differs per field and row and stays inside
// the field's range, so a round trip shows any field lost.
inline QVariant sampleValue(const rd::FieldDef& f, int n)
{
    // A crew's airspeed has a rule of its own: 0, or a flying speed.
    if (f.is(rd::cdsJm::PVR))
        return rd::kLowestTas + n % (rd::kHighestTas - rd::kLowestTas + 1);
    const auto atLeastMinimum = [&f](int v) { return f.hasMinimum() && v < f.minimum ? int(f.minimum) : v; };
    switch (f.type) {
    case rd::FieldType::Int32: return atLeastMinimum(f.hasMaximum() ? n % int(f.maximum) : 100000 + n);
    case rd::FieldType::Int16: return atLeastMinimum(f.hasMaximum() ? n % int(f.maximum) : n % 30000);
    case rd::FieldType::Double: return f.hasMaximum() ? (n % 80) + 0.123456 : n * 1.5 + 0.25;
    case rd::FieldType::Time: return (n % 1440) / 1440.0;
    case rd::FieldType::Boolean: return n % 2 == 0;
    case rd::FieldType::Text: return QStringLiteral("Ř%1ž_,\"'").arg(n).left(f.size);
    }
    return {};
}

// Appends `rows` rows to a table of a competition, every field filled
// through the edit interface.
inline void fillEveryField(rd::TableBase& table, int rows)
{
    const auto& fields = table.schema().fields;
    for (int i = 0; i < rows; ++i) {
        const int row = table.insertRow().row;
        ASSERT_GE(row, 0);
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const QString refusal = table.setValue(row, fields[f], sampleValue(fields[f], int(f) + row * 7 + 1));
            ASSERT_TRUE(refusal.isEmpty()) << refusal.toStdString();
        }
    }
}
