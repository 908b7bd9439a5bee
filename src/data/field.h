#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <limits>
#include <vector>

namespace rd {

enum class FieldType { Int32, Int16, Text, Double, Boolean, Time };

QString fieldTypeName(FieldType type);

// One field of a table: drives the table files, the range checks of an edit
// and the grids, so no field is listed twice.
struct FieldDef {
    QString name;
    FieldType type;
    int size = 0; // characters of a text field
    double minimum = -std::numeric_limits<double>::infinity();
    double maximum = std::numeric_limits<double>::infinity();
    void* (*member)(void* record) = nullptr;

    bool hasMinimum() const { return minimum != -std::numeric_limits<double>::infinity(); }
    bool hasMaximum() const { return maximum != std::numeric_limits<double>::infinity(); }

    QVariant get(const void* record) const;
    // Stores without any check (loading, computations).
    void set(void* record, const QVariant& value) const;
    // The reason a value is refused for this field, or an empty text.
    QString refusal(const QVariant& value) const;
    // Orders two records by this field (-1, 0, 1).
    int compare(const void* a, const void* b) const;
};

struct TableSchema {
    QString name;     // cdsJm ...
    QString fileName; // 7NamesR.dat ...; empty for working tables
    std::vector<FieldDef> fields;

    int indexOf(const QString& fieldName) const;
    const FieldDef& field(const QString& fieldName) const;
};

// A sort order: fields with their direction.
struct IndexDef {
    struct Key {
        QString field;
        bool descending = false;
    };
    QString name;
    std::vector<Key> keys;
};

} // namespace rd
