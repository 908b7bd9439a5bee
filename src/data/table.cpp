/*
 * Sorts a table's rows by an index and carries the shared half of the edit interface. Each edit
 * becomes a FieldValue, either from a QVariant through fromVariant or, in assignAll, from a raw
 * record read field by field. It then goes to the owning Competition's applyEdit, insertRow or
 * deleteRow, which answers with a refusal text that is empty when the change was taken. The
 * computed variants turn any refusal into std::logic_error, and every edit throws the same way
 * when the table has no owner.
 */
#include "data/table.h"

#include "data/competition.h"

#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace rd {

// Sorts every row: std::iota fills 0..rowCount()-1, and the numbers go through the two-argument
// overload.
std::vector<int> TableBase::sortedRows(const IndexDef& index) const
{
    std::vector<int> rows(static_cast<std::size_t>(rowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    return sortedRows(index, rows);
}

std::vector<int> TableBase::sortedRows(const IndexDef& index, const std::vector<int>& rows) const
{
    // Each key's FieldDef is looked up once here, not on every comparison.
    struct Key {
        const FieldDef* field;
        bool descending;
    };
    std::vector<Key> keys;
    for (const IndexDef::Key& k : index.keys)
        keys.push_back({&schema().def(k.field), k.descending});
    std::vector<int> result = rows;
    std::stable_sort(result.begin(), result.end(), [&](int a, int b) {
        // The first key on which the two rows differ decides. A descending key turns the test
        // round, so with PorSt descending a row holding 5 sorts before one holding 2.
        for (const Key& k : keys) {
            const int c = k.field->compare(rowData(a), rowData(b));
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        // Rows equal on every key are not less, which lets stable_sort keep the order they had in
        // `rows`.
        return false;
    });
    return result;
}

namespace {

// A grid's or a file's value in the field's own kind; nullopt when it is none.
std::optional<FieldValue> fromVariant(const FieldDef& field, const QVariant& value)
{
    switch (field.type) {
    case FieldType::Int32:
    case FieldType::Int16: {
        // No range check is made here. An int or long long passes whole as qint64, and the rules
        // refuse what the field cannot hold.
        switch (value.typeId()) {
        case QMetaType::Int: return FieldValue(qint64(value.toInt()));
        case QMetaType::LongLong: return FieldValue(value.toLongLong());
        default: break;
        }
        // A double counts only when it is whole and finite: 3.0 gives 3, while 3.5 and infinity
        // are refused. Anything else is read as trimmed text, so " 42 " gives 42 and "4x" is
        // refused.
        if (value.typeId() == QMetaType::Double) {
            const double number = value.toDouble();
            if (number != std::floor(number) || !std::isfinite(number))
                return std::nullopt;
            return FieldValue(qint64(number));
        }
        bool ok = false;
        const qint64 whole = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return FieldValue(whole);
    }
    case FieldType::Double:
    case FieldType::Time: {
        bool ok = false;
        // Text is read with the C locale, so "1.5" is taken whatever the user's locale and "1,5"
        // is refused.
        const double number = value.typeId() == QMetaType::QString
                                  ? QLocale::c().toDouble(value.toString().trimmed(), &ok)
                                  : value.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return FieldValue(number);
    }
    case FieldType::Boolean:
        // Text is trimmed and lower-cased, so "TRUE" gives true and blank gives false, while any
        // other word is refused. Values that are not text go through QVariant::toBool.
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed().toLower();
            if (text == QLatin1String("1") || text == QLatin1String("true"))
                return FieldValue(true);
            if (text == QLatin1String("0") || text == QLatin1String("false") || text.isEmpty())
                return FieldValue(false);
            return std::nullopt;
        }
        return FieldValue(value.toBool());
    case FieldType::Text: return FieldValue(value.toString());
    }
    return std::nullopt;
}

Competition& ownerOf(Competition* owner)
{
    if (!owner)
        throw std::logic_error("a table outside a competition cannot be edited");
    return *owner;
}

} // namespace

void TableBase::throwIfRefused(const QString& refusal)
{
    if (!refusal.isEmpty())
        throw std::logic_error(("a computed value was refused: " + refusal).toStdString());
}

QString TableBase::setValue(int row, const FieldDef& field, const QVariant& value)
{
    const auto converted = fromVariant(field, value);
    if (!converted) {
        // Double and Time fall to the default message. Text never gets here, since fromVariant
        // gives every value a string form.
        switch (field.type) {
        case FieldType::Int32:
        case FieldType::Int16:
            return QStringLiteral("'%1' is not a valid integer value for field '%2'.")
                .arg(value.toString(), field.name);
        case FieldType::Boolean:
            return QStringLiteral("'%1' is not a valid boolean value for field '%2'.")
                .arg(value.toString(), field.name);
        default: return QStringLiteral("'%1' is not a valid number for field '%2'.").arg(value.toString(), field.name);
        }
    }
    return apply(row, field, *converted);
}

QString TableBase::apply(int row, const FieldDef& field, const FieldValue& value)
{
    return ownerOf(m_owner).applyEdit(*this, row, field, value);
}

QString TableBase::assignAll(int row, const void* values)
{
    // `values` must point to a record of this schema's type, since each field's address is read as
    // the C++ type of its kind. The loop returns at the first refusal without applying the later
    // fields.
    for (const FieldDef& field : schema().fields) {
        const void* p = field.address(values);
        FieldValue value;
        switch (field.type) {
        case FieldType::Int32: value = qint64(*static_cast<const qint32*>(p)); break;
        case FieldType::Int16: value = qint64(*static_cast<const qint16*>(p)); break;
        case FieldType::Double:
        case FieldType::Time: value = *static_cast<const double*>(p); break;
        case FieldType::Boolean: value = *static_cast<const bool*>(p); break;
        case FieldType::Text: value = *static_cast<const QString*>(p); break;
        }
        const QString refusal = apply(row, field, value);
        if (!refusal.isEmpty())
            return refusal;
    }
    return {};
}

InsertResult TableBase::insertRow(int before)
{
    return ownerOf(m_owner).insertRow(*this, before);
}

void TableBase::setComputedValue(int row, const FieldDef& field, const QVariant& value)
{
    throwIfRefused(setValue(row, field, value));
}

int TableBase::insertComputedRow(int before)
{
    // Only the row is looked at, so a save error reported along with a valid row does not throw.
    const int row = insertRow(before).row;
    if (row < 0)
        throw std::logic_error("a rule cancelled a row the program adds");
    return row;
}

void TableBase::deleteRow(int row)
{
    ownerOf(m_owner).deleteRow(*this, row);
}

} // namespace rd
