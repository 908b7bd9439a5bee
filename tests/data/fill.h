#pragma once

#include "data/competition.h"

// Fills every field of every row with a value that differs per field and row
// and stays inside the field's range, so a round trip shows any field lost.
inline void fillEveryField(rd::TableBase& table, int rows)
{
    table.resizeRows(rows);
    const auto& fields = table.schema().fields;
    for (int row = 0; row < rows; ++row) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const rd::FieldDef& f = fields[i];
            const int n = int(i) + row * 7 + 1;
            QVariant value;
            switch (f.type) {
            case rd::FieldType::Int32: value = f.hasMaximum() ? n % int(f.maximum) : 100000 + n; break;
            case rd::FieldType::Int16: value = f.hasMaximum() ? n % int(f.maximum) : n % 30000; break;
            case rd::FieldType::Double: value = f.hasMaximum() ? (n % 80) + 0.123456 : n * 1.5 + 0.25; break;
            case rd::FieldType::Time: value = (n % 1440) / 1440.0; break;
            case rd::FieldType::Boolean: value = n % 2 == 0; break;
            case rd::FieldType::Text: value = QStringLiteral("Ř%1ž_,\"'").arg(n).left(f.size); break;
            }
            f.set(table.rowData(row), value);
        }
    }
}
