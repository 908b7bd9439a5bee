#include "data/table.h"

namespace rd {

std::vector<int> TableBase::sortedRows(const IndexDef& index) const
{
    std::vector<int> rows(static_cast<std::size_t>(rowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    return sortedRows(index, rows);
}

std::vector<int> TableBase::sortedRows(const IndexDef& index, const std::vector<int>& rows) const
{
    struct Key {
        const FieldDef* field;
        bool descending;
    };
    std::vector<Key> keys;
    for (const IndexDef::Key& k : index.keys)
        keys.push_back({&schema().field(k.field), k.descending});
    std::vector<int> result = rows;
    std::stable_sort(result.begin(), result.end(), [&](int a, int b) {
        for (const Key& k : keys) {
            const int c = k.field->compare(rowData(a), rowData(b));
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
    return result;
}

} // namespace rd
