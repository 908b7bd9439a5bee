#pragma once

#include "data/field.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <type_traits>
#include <variant>
#include <vector>

namespace rd {

class Competition;

enum class TableId { Jm, Trat, Vitr, E1, E2, E3, E4, E1D, E2D, E3D, E4D, Vys, PorSt, Rev };
constexpr int kTableCount = int(TableId::Rev) + 1;

inline TableId routeCrewTableId(int route)
{
    return TableId(int(TableId::E1) + route - 1);
}
inline TableId routeDetailTableId(int route)
{
    return TableId(int(TableId::E1D) + route - 1);
}

// A value on its way into a field: integers travel wide so that a value
// beyond the field's type is refused, never wrapped.
using FieldValue = std::variant<qint64, double, bool, QString>;

struct InsertResult {
    int row = -1;      // -1 when a rule cancelled the new row
    QString saveError; // the table could not be saved before the insert
};

// What everybody sees of a table: rows to read, and the edit interface
// through which every change goes, so the table rules always run. Only the
// data layer (the loader, the rules) writes rows directly.
class TableBase {
public:
    TableBase(TableId id, const TableSchema& schema) : m_id(id), m_schema(&schema) {}
    TableBase(const TableBase&) = delete;
    TableBase& operator=(const TableBase&) = delete;
    virtual ~TableBase() = default;

    TableId id() const { return m_id; }
    const TableSchema& schema() const { return *m_schema; }
    virtual int rowCount() const = 0;
    const void* rowData(int row) const { return const_cast<TableBase*>(this)->mutableRow(row); }
    QVariant value(int row, int field) const { return schema().fields[std::size_t(field)].get(rowData(row)); }
    QVariant value(int row, const FieldDef& field) const { return field.get(rowData(row)); }
    QVariant value(int row, const QString& field) const { return schema().field(field).get(rowData(row)); }

    // Row numbers in the order of an index; stable, so rows equal on the
    // whole key keep the table's natural order.
    std::vector<int> sortedRows(const IndexDef& index) const;
    std::vector<int> sortedRows(const IndexDef& index, const std::vector<int>& rows) const;

    // --- the edit interface ---

    // A value typed into a grid or read from a text file: refused with the
    // reason when it does not fit the field (nothing changes then);
    // otherwise stored, the rules run, and the result is empty.
    [[nodiscard]] QString setValue(int row, const FieldDef& field, const QVariant& value);
    // Appends a row (or inserts it before `before`); the rules of a new row run.
    // The row is -1 when a rule cancelled it.
    [[nodiscard]] InsertResult insertRow(int before = -1);
    // A value or a row the program adds where no rule can refuse it: a
    // refusal would be a fault of the program and throws.
    void setComputedValue(int row, const FieldDef& field, const QVariant& value);
    int insertComputedRow(int before = -1);
    void deleteRow(int row);

    // Counts every change, for saving what changed.
    quint64 revision() const { return m_revision; }

protected:
    virtual void* mutableRow(int row) = 0;
    virtual void resizeRows(int count) = 0;
    virtual void insertDefaultRow(int at) = 0;
    virtual void removeRow(int row) = 0;
    virtual std::unique_ptr<TableBase> makeEmptyCopy() const = 0;
    virtual void swapRows(TableBase& other) = 0;
    virtual std::unique_ptr<TableBase> clone() const = 0;

    QString apply(int row, const FieldDef& field, const FieldValue& value);
    static void throwIfRefused(const QString& refusal);
    QString assignAll(int row, const void* values);

private:
    friend class Competition;
    friend class BulkEdit;
    friend class TableStorage;

    TableId m_id;
    const TableSchema* m_schema;
    Competition* m_owner = nullptr;
    quint64 m_revision = 0;
};

namespace detail {

template <class T, class V>
constexpr bool acceptsValue()
{
    using U = std::remove_cvref_t<V>;
    if constexpr (std::is_same_v<T, bool>)
        return std::is_same_v<U, bool>;
    else if constexpr (std::is_same_v<T, QString>)
        return std::is_convertible_v<U, QString>;
    else if constexpr (std::is_same_v<T, double>)
        return std::is_arithmetic_v<U> && !std::is_same_v<U, bool>;
    else
        return (std::is_integral_v<U> && !std::is_same_v<U, bool>) || std::is_enum_v<U>;
}

template <class T, class V>
FieldValue toFieldValue(const V& value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value;
    else if constexpr (std::is_same_v<T, QString>)
        return QString(value);
    else if constexpr (std::is_same_v<T, double>)
        return double(value);
    else
        return qint64(value);
}

} // namespace detail

template <class Record>
class Table final : public TableBase {
public:
    using record_type = Record;

    explicit Table(TableId id, const TableSchema& schema) : TableBase(id, schema) {}

    int rowCount() const override { return int(m_rows.size()); }
    const Record& operator[](int row) const { return m_rows.at(std::size_t(row)); }
    const std::vector<Record>& rows() const { return m_rows; }

    // Stores a value into one field of a row through the table rules. A
    // value outside the field's range (or type) is refused with the reason
    // and nothing changes; otherwise the result is empty.
    template <class T, class V>
    [[nodiscard]] QString set(int row, const Field<Record, T>& field, const V& value)
    {
        static_assert(detail::acceptsValue<T, V>(), "a value of this type does not fit this field");
        return apply(row, schema().def(&field), detail::toFieldValue<T>(value));
    }

    // Sets every field of a row to the values of `values`, field by field
    // through the rules; stops at the first refusal and returns it.
    [[nodiscard]] QString assign(int row, const Record& values) { return assignAll(row, &values); }

    // A value the program computed to fit its field (an identity, a number
    // taken from another row of the same field): a refusal would be a fault
    // of the program, never of the user, and throws.
    template <class T, class V>
    void setComputed(int row, const Field<Record, T>& field, const V& value)
    {
        throwIfRefused(set(row, field, value));
    }
    void assignComputed(int row, const Record& values) { throwIfRefused(assign(row, values)); }

protected:
    void* mutableRow(int row) override { return &m_rows.at(std::size_t(row)); }
    void resizeRows(int count) override { m_rows.resize(std::size_t(count)); }
    void insertDefaultRow(int at) override { m_rows.insert(m_rows.begin() + at, Record{}); }
    void removeRow(int row) override { m_rows.erase(m_rows.begin() + row); }
    std::unique_ptr<TableBase> makeEmptyCopy() const override { return std::make_unique<Table>(id(), schema()); }
    void swapRows(TableBase& other) override { m_rows.swap(static_cast<Table&>(other).m_rows); }
    std::unique_ptr<TableBase> clone() const override
    {
        auto copy = std::make_unique<Table>(id(), schema());
        copy->m_rows = m_rows;
        return copy;
    }

private:
    friend class Competition;
    std::vector<Record> m_rows;
};

} // namespace rd
