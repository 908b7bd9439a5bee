/*
 * Shows a table read-only through Qt's model interface. The constructor builds a list of schema
 * field indexes that skips the spare fields, and each grid column is a position in that list. data
 * and headerData go through that list to reach the table's values, field types and names.
 */
#include "app/table_grid_model.h"

#include "common/day_time.h"

namespace rd {

namespace {

bool isSpareField(const QString& name)
{
    // Matched by exact, case-sensitive name.
    static const QStringList spare = {"B1", "B2", "Int1", "Int2", "Sml1", "Sml2", "F1", "F2", "Str1", "Str2"};
    return spare.contains(name);
}

} // namespace

TableGridModel::TableGridModel(const TableBase& table, QObject* parent) : QAbstractTableModel(parent), m_table(table)
{
    const auto& fields = table.schema().fields;
    // For example, fields [Name, B1, Start] give m_fields {0, 2}, so column 1 shows field 2.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!isSpareField(fields[i].name))
            m_fields.push_back(int(i));
}

int TableGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : m_table.rowCount();
}

int TableGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant TableGridModel::data(const QModelIndex& index, int role) const
{
    // Only text is supplied; every other role gets an empty value.
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const int field = m_fields[std::size_t(index.column())];
    const QVariant value = m_table.value(index.row(), field);
    switch (m_table.schema().fields[std::size_t(field)].type) {
    case FieldType::Time: return formatHms(value.toDouble());
    case FieldType::Boolean: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return value;
    }
}

QVariant TableGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return m_table.schema().fields[std::size_t(m_fields[std::size_t(section)])].name;
}

} // namespace rd
