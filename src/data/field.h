#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace rd {

enum class FieldType { Int32, Int16, Text, Double, Boolean, Time };

QString fieldTypeName(FieldType type);

// The C++ type each kind of field is held in; a descriptor over a member of
// another type does not compile.
template <FieldType Kind>
struct FieldStorage;
template <>
struct FieldStorage<FieldType::Int32> {
    using type = qint32;
};
template <>
struct FieldStorage<FieldType::Int16> {
    using type = qint16;
};
template <>
struct FieldStorage<FieldType::Text> {
    using type = QString;
};
template <>
struct FieldStorage<FieldType::Double> {
    using type = double;
};
template <>
struct FieldStorage<FieldType::Time> {
    using type = double;
};
template <>
struct FieldStorage<FieldType::Boolean> {
    using type = bool;
};

constexpr double kNoMinimum = -std::numeric_limits<double>::infinity();
constexpr double kNoMaximum = std::numeric_limits<double>::infinity();

// A field of a record type, named once in data/table_fields.h and checked
// when compiling: code says cdsJm::PVR, never "PVR". It gives read access; a
// change goes through the table's edit interface.
template <class Record, class T>
struct Field {
    using record_type = Record;
    using value_type = T;

    const char* name;
    const char* description; // what the field holds, in a short phrase
    FieldType type;
    T& (*member)(Record&);
    int size = 0; // characters of a text field
    double minimum = kNoMinimum;
    double maximum = kNoMaximum;
    const void* family = nullptr; // the route family it belongs to
    int route = 0;                // 1..4 within its family

    const T& of(const Record& record) const { return member(const_cast<Record&>(record)); }
};

// A field per route colour (PorSt1..PorSt4): cdsJm::PorSt(route), route 1..4.
template <class Record, class T>
struct Family {
    std::array<Field<Record, T>, 4> routes;

    const Field<Record, T>& operator()(int route) const { return routes.at(std::size_t(route - 1)); }
    bool contains(const void* field) const
    {
        for (const auto& f : routes)
            if (&f == field)
                return true;
        return false;
    }
};

template <FieldType Kind, class Record, class Accessor>
constexpr auto makeField(const char* name, const char* description, Accessor accessor, int size = 0,
                         double minimum = kNoMinimum, double maximum = kNoMaximum)
{
    using T = std::remove_reference_t<decltype(accessor(std::declval<Record&>()))>;
    static_assert(std::is_same_v<T, typename FieldStorage<Kind>::type>,
                  "the declared field type does not match the record member");
    return Field<Record, T>{name, description, Kind, static_cast<T& (*)(Record&)>(accessor), size, minimum, maximum};
}

// One field of a table as generic code (files, grids, development views)
// sees it, made from the typed field.
struct FieldDef {
    QString name;
    QString description; // what the field holds; the grids show it as the column's tooltip
    FieldType type;
    int size = 0;
    double minimum = kNoMinimum;
    double maximum = kNoMaximum;
    const void* id = nullptr;     // the typed Field it describes
    const void* family = nullptr; // its route family, if any
    int route = 0;                // 1..4 within the family

    bool hasMinimum() const { return minimum != kNoMinimum; }
    bool hasMaximum() const { return maximum != kNoMaximum; }

    template <class Record, class T>
    bool is(const Field<Record, T>& field) const
    {
        return id == &field;
    }
    template <class Record, class T>
    bool isIn(const Family<Record, T>& f) const
    {
        return family == &f;
    }
    template <class... Fields>
    bool isAnyOf(const Fields&... fields) const
    {
        return (is(fields) || ...);
    }

    // Where the field lies in a record of its table.
    void* address(void* record) const { return static_cast<char*>(record) + m_offset; }
    const void* address(const void* record) const { return static_cast<const char*>(record) + m_offset; }

    QVariant get(const void* record) const;
    // The reason a value is refused for this field, or an empty text.
    QString refusal(const QVariant& value) const;
    // A refusal of this field with its internal name replaced by the caption
    // the user knows it by.
    QString named(QString refusal, const QString& caption) const;
    // Orders two records by this field (-1, 0, 1).
    int compare(const void* a, const void* b) const;

    template <class Record, class T>
    static FieldDef of(const Field<Record, T>& field)
    {
        FieldDef def;
        def.name = QString::fromLatin1(field.name);
        def.description = QString::fromLatin1(field.description);
        def.type = field.type;
        def.size = field.size;
        def.minimum = field.minimum;
        def.maximum = field.maximum;
        def.id = &field;
        def.family = field.family;
        def.route = field.route;
        // Measured once on a record of the type, so that reaching the field
        // in any row is an addition.
        static Record probe{};
        def.m_offset = reinterpret_cast<char*>(&field.member(probe)) - reinterpret_cast<char*>(&probe);
        return def;
    }

private:
    std::ptrdiff_t m_offset = 0;
};

struct TableSchema {
    QString name;     // cdsJm ...
    QString fileName; // 7NamesR.dat ...; empty for working tables
    std::vector<FieldDef> fields;

    int indexOf(const QString& fieldName) const;
    const FieldDef& field(const QString& fieldName) const;
    // The descriptor of a typed field of this table.
    const FieldDef& def(const void* typedField) const;

    void index(); // builds the lookup after the fields are set
private:
    std::unordered_map<const void*, int> m_byId;
};

// A sort order: typed fields with their direction.
struct IndexDef {
    struct Key {
        const void* field; // a Field of table_fields.h
        bool descending = false;
    };
    QString name;
    std::vector<Key> keys;
};

} // namespace rd
