/*
 * Describes each table field by type and by where it sits in a raw record. FieldDef reads a field
 * as a QVariant, judges a candidate value against the field's type, length and range, and orders
 * two records by the field. TableSchema finds fields by name, or by the address of a typed member
 * through a map that index() builds. Text ordering follows one fixed Czech collation.
 */
#include "data/field.h"

#include "data/field_checks.h"

#include <QCollator>
#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace rd {

// An enum value outside the listed cases gives an empty name.
QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Int32: return QStringLiteral("int32");
    case FieldType::Int16: return QStringLiteral("int16");
    case FieldType::Text: return QStringLiteral("text");
    case FieldType::Double: return QStringLiteral("double");
    case FieldType::Boolean: return QStringLiteral("boolean");
    case FieldType::Time: return QStringLiteral("time");
    }
    return {};
}

// address() locates the field inside the record; Int16 is widened to int, and Time is stored as a
// double like Double.
QVariant FieldDef::get(const void* record) const
{
    const void* p = address(record);
    switch (type) {
    case FieldType::Int32: return *static_cast<const qint32*>(p);
    case FieldType::Int16: return int(*static_cast<const qint16*>(p));
    case FieldType::Text: return *static_cast<const QString*>(p);
    case FieldType::Double:
    case FieldType::Time: return *static_cast<const double*>(p);
    case FieldType::Boolean: return *static_cast<const bool*>(p);
    }
    return {};
}

// Replaces only the quoted field name, so "'Speed' is longer than 5 characters." with caption
// "Ground speed" becomes "'Ground speed' is longer than 5 characters."
QString FieldDef::named(QString refusal, const QString& caption) const
{
    const QChar quote = QLatin1Char('\'');
    return refusal.replace(quote + name + quote, quote + caption + quote);
}

// Text is checked for length and control characters and returns before any range check; Boolean
// always passes. Integers are first checked against their type's bounds: 40000 fails for Int16
// before minimum and maximum are looked at. The range message names whichever bounds are set: with
// 0 and 100, a value of 150 gets "The allowed range is 0 to 100".
QString FieldDef::refusal(const QVariant& value) const
{
    bool ok = true;
    double number = 0;
    switch (type) {
    case FieldType::Text:
        if (value.toString().size() > size)
            return QStringLiteral("'%1' is longer than %2 characters.").arg(name).arg(size);
        return controlCharacterRefusal(name, value.toString());
    case FieldType::Boolean: return {};
    case FieldType::Int32:
    case FieldType::Int16: {
        const qlonglong whole = value.toLongLong(&ok);
        const qlonglong low = type == FieldType::Int16 ? -32768 : std::numeric_limits<qint32>::min();
        const qlonglong high = type == FieldType::Int16 ? 32767 : std::numeric_limits<qint32>::max();
        if (!ok || whole < low || whole > high)
            return QStringLiteral("'%1' is not a valid integer value for field '%2'.").arg(value.toString(), name);
        number = double(whole);
        break;
    }
    case FieldType::Double:
    case FieldType::Time:
        number = value.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return QStringLiteral("'%1' is not a valid number for field '%2'.").arg(value.toString(), name);
        break;
    }
    if (number < minimum || number > maximum) {
        if (hasMinimum() && hasMaximum())
            return QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4.")
                .arg(value.toString(), name, QString::number(minimum, 'g', 10), QString::number(maximum, 'g', 10));
        if (hasMaximum())
            return QStringLiteral("%1 is not a valid value for field '%2'. The largest allowed value is %3.")
                .arg(value.toString(), name, QString::number(maximum, 'g', 10));
        return QStringLiteral("%1 is not a valid value for field '%2'. The smallest allowed value is %3.")
            .arg(value.toString(), name, QString::number(minimum, 'g', 10));
    }
    return {};
}

namespace {

// Names and teams sort the same on every machine, whatever its locale, in
// the order Czech and Polish organisers expect ("Č" after "C", before "D").
// Texts the collation holds equal but that differ still get a fixed order,
// so equal texts always stand together.
int compareTexts(const QString& a, const QString& b)
{
    // Built once per thread rather than on every comparison.
    thread_local const QCollator collator(QLocale(QLocale::Czech, QLocale::Czechia));
    const int c = collator.compare(a, b);
    if (c != 0)
        return c < 0 ? -1 : 1;
    // The case-sensitive tie-break orders texts the collation holds equal, so the result is 0 only
    // for identical texts.
    const int exact = QString::compare(a, b, Qt::CaseSensitive);
    return exact < 0 ? -1 : (exact > 0 ? 1 : 0);
}

} // namespace

// Returns -1, 0 or 1. The order lambda uses only '<', so a NaN double compares equal to any value.
int FieldDef::compare(const void* a, const void* b) const
{
    const void* pa = address(a);
    const void* pb = address(b);
    auto order = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (type) {
    case FieldType::Int32: return order(*static_cast<const qint32*>(pa), *static_cast<const qint32*>(pb));
    case FieldType::Int16: return order(*static_cast<const qint16*>(pa), *static_cast<const qint16*>(pb));
    case FieldType::Text: return compareTexts(*static_cast<const QString*>(pa), *static_cast<const QString*>(pb));
    case FieldType::Double:
    case FieldType::Time: return order(*static_cast<const double*>(pa), *static_cast<const double*>(pb));
    case FieldType::Boolean: return order(*static_cast<const bool*>(pa), *static_cast<const bool*>(pb));
    }
    return 0;
}

// Maps each typed member's address to its position. emplace keeps the first of two equal ids. This
// must run after the fields are filled, or def throws for a field that is there.
void TableSchema::index()
{
    m_byId.clear();
    for (std::size_t i = 0; i < fields.size(); ++i)
        m_byId.emplace(fields[i].id, int(i));
}

// Linear search returning the first field with that name, or -1.
int TableSchema::indexOf(const QString& fieldName) const
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == fieldName)
            return int(i);
    return -1;
}

const FieldDef& TableSchema::field(const QString& fieldName) const
{
    const int i = indexOf(fieldName);
    if (i < 0)
        throw std::out_of_range(("no field " + fieldName + " in " + name).toStdString());
    return fields[std::size_t(i)];
}

// Looks the member up by address through the map built in index().
const FieldDef& TableSchema::def(const void* typedField) const
{
    const auto found = m_byId.find(typedField);
    if (found == m_byId.end())
        throw std::logic_error(("a field that is not in the layout of " + name).toStdString());
    return fields[std::size_t(found->second)];
}

} // namespace rd
