#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <QAbstractTableModel>
#include <QLocale>

#include <functional>
#include <vector>

namespace rd {

// One column of a grid: a field of the table with its caption, format and
// whether the user may edit it.
struct GridColumn {
    enum class Format { Plain, Decimals, TimeHms, TimeHm, Check };

    const void* field = nullptr; // a Field of table_fields.h
    QString caption;
    Format format = Format::Plain;
    int decimals = 2;
    bool editable = true;

    template <class Record, class T>
    static GridColumn of(const Field<Record, T>& field, QString caption, bool editable = true)
    {
        GridColumn column;
        column.field = &field;
        column.caption = std::move(caption);
        column.editable = editable;
        switch (field.type) {
        case FieldType::Time: column.format = Format::TimeHms; break;
        case FieldType::Double: column.format = Format::Decimals; break;
        case FieldType::Boolean: column.format = Format::Check; break;
        default: break;
        }
        return column;
    }
    GridColumn withDecimals(int places) const
    {
        GridColumn copy = *this;
        copy.format = Format::Decimals;
        copy.decimals = places;
        return copy;
    }
    GridColumn withFormat(Format f) const
    {
        GridColumn copy = *this;
        copy.format = f;
        return copy;
    }
};

// Any table of a competition as a grid: the rows that pass a filter, in the
// order of an index, with the columns a window chooses. Edits go through the
// table's edit interface (a refused value is not stored; its reason waits
// until the grid has closed its editor and tells it), and the
// grid follows every change of the table, so it never reads a row that is gone.
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TableModel(Competition& competition, TableId table, std::vector<GridColumn> columns, UserDialogs& dialogs,
               QObject* parent = nullptr);

    // Which table rows show; all when unset.
    void setFilter(std::function<bool(int tableRow)> filter);
    // The order of the rows; the table's natural order when unset.
    void setOrder(const IndexDef* order);
    // Whether a cell may be edited beyond its column's own say.
    void setCellEditable(std::function<bool(int gridRow, int column)> editable);
    void setLocale(const QLocale& locale) { m_locale = locale; }

    // Reads the rows again (after a filter, order or table change).
    void reload();

    const TableBase& table() const { return m_table; }
    int tableRow(int gridRow) const { return m_rows.at(std::size_t(gridRow)); }
    int gridRowOf(int tableRow) const;
    const FieldDef& fieldOf(int column) const { return *m_fields.at(std::size_t(column)); }
    template <class Record, class T>
    int columnOf(const Field<Record, T>& field) const
    {
        return columnOfField(&field);
    }
    int columnOfField(const void* field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Why the last edit was refused; empty when it was stored.
    const QString& refusal() const { return m_refusal; }
    // Shows the reason of the last refusal once, never from inside setData:
    // a message box there would run while the cell's editor is half closed.
    Q_INVOKABLE bool tellRefusal();

    // The text a cell shows.
    QString displayText(int gridRow, int column) const;
    // A text as wide as the column's field may need: as many characters as
    // a text field holds, the widest number of its range, a full time.
    QString widestText(int column) const;

private:
    void tableChanged(const TableChange& change);

    Competition& m_competition;
    TableBase& m_table;
    std::vector<GridColumn> m_columns;
    std::vector<const FieldDef*> m_fields;
    UserDialogs& m_dialogs;
    std::function<bool(int)> m_filter;
    const IndexDef* m_order = nullptr;
    std::function<bool(int, int)> m_cellEditable;
    QLocale m_locale;
    QString m_refusal;
    std::vector<int> m_rows;
    std::vector<int> m_gridRowOfTableRow;
    Competition::Subscription m_subscription;
};

} // namespace rd
