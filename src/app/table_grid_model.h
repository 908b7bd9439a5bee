#pragma once

#include "data/table.h"

#include <QAbstractTableModel>

#include <vector>

namespace rd {

// A read-only grid over any table: every field but the spare block; times
// shown as H:MM:SS.
class TableGridModel : public QAbstractTableModel {
public:
    explicit TableGridModel(const TableBase& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TableBase& m_table;
    std::vector<int> m_fields;
};

} // namespace rd
