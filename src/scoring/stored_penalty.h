#pragma once

#include "data/table.h"

#include <algorithm>
#include <limits>

namespace rd {

// A computed penalty stored into its field: kept within the field's range
// and type, so constants beyond their windows' limits (a hand-edited
// 7GR.dat) cannot make the store refuse it or wrap it.
template <class Record, class T>
void storePenalty(Table<Record>& table, int row, const Field<Record, T>& field, qint64 value)
{
    double low = std::max<double>(field.minimum, double(std::numeric_limits<T>::min()));
    double high = std::min<double>(field.maximum, double(std::numeric_limits<T>::max()));
    table.setComputed(row, field, std::clamp<qint64>(value, qint64(low), qint64(high)));
}

} // namespace rd
