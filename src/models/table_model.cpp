/*
 * Shows one competition table as a Qt grid through chosen columns. `m_rows` gives the table row
 * behind each grid row after the filter and order are applied, and `m_gridRowOfTableRow` is its
 * inverse, holding -1 for rows that are hidden. `reload` rebuilds both inside a model reset, and
 * is called when the filter or order is set and when the competition reports a change. Edits are
 * parsed by field type and written through the table's `setValue`; a refusal message is kept so
 * that `tellRefusal` can show it afterwards through the dialogs.
 */
#include "models/table_model.h"

#include "common/day_time.h"
#include "common/locale_separators.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace rd {

TableModel::TableModel(Competition& competition, TableId table, std::vector<GridColumn> columns, UserDialogs& dialogs,
                       QObject* parent)
    : QAbstractTableModel(parent), m_competition(competition), m_table(competition.table(table)),
      m_columns(std::move(columns)), m_dialogs(dialogs)
{
    // `m_fields` runs parallel to `m_columns`, so each column's field definition is looked up only
    // once.
    for (const GridColumn& column : m_columns)
        m_fields.push_back(&m_table.schema().def(column.field));
    // The subscription is made before the first reload, so changes made after construction reach
    // `tableChanged`.
    m_subscription = competition.subscribe([this](const TableChange& change) { tableChanged(change); });
    reload();
}

void TableModel::setFilter(std::function<bool(int)> filter)
{
    m_filter = std::move(filter);
    reload();
}

void TableModel::setOrder(const IndexDef* order)
{
    m_order = order;
    reload();
}

void TableModel::setCellEditable(std::function<bool(int, int)> editable)
{
    m_cellEditable = std::move(editable);
}

void TableModel::reload()
{
    beginResetModel();
    m_rows.clear();
    for (int row = 0; row < m_table.rowCount(); ++row)
        if (!m_filter || m_filter(row))
            m_rows.push_back(row);
    // The order sorts only the rows that passed the filter.
    if (m_order)
        m_rows = m_table.sortedRows(*m_order, m_rows);
    // Sized to the table's full row count, so that any table row can be looked up in it.
    m_gridRowOfTableRow.assign(std::size_t(m_table.rowCount()), -1);
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        m_gridRowOfTableRow[std::size_t(m_rows[i])] = int(i);
    endResetModel();
}

void TableModel::tableChanged(const TableChange& change)
{
    if (change.table != m_table.id())
        return;
    // Rows added or removed move the index of every row after them, so both maps are rebuilt.
    if (change.rowsChanged) {
        reload();
        return;
    }
    // A changed value may move the row into or out of the filter or the order.
    const int gridRow = gridRowOf(change.row);
    const bool shown = !m_filter || m_filter(change.row);
    // Reloads when the row enters or leaves the filter; a row that is shown and still passes only
    // has its cells repainted.
    if ((gridRow >= 0) != shown || (m_order && gridRow >= 0)) {
        // In an ordered grid, a shown row that still passes keeps its place; if it no longer
        // passes, it falls through to the reload.
        if (m_order && gridRow >= 0 && shown) {
            // Keep the grid where it is while the user edits a key field; the
            // order is applied again by the next reload.
            emit dataChanged(index(gridRow, 0), index(gridRow, columnCount() - 1));
            return;
        }
        reload();
        return;
    }
    if (gridRow >= 0)
        emit dataChanged(index(gridRow, 0), index(gridRow, columnCount() - 1));
}

int TableModel::gridRowOf(int tableRow) const
{
    // Table rows outside the map, and rows that are filtered out, give -1.
    if (tableRow < 0 || std::size_t(tableRow) >= m_gridRowOfTableRow.size())
        return -1;
    return m_gridRowOfTableRow[std::size_t(tableRow)];
}

int TableModel::columnOfField(const void* field) const
{
    // Matches columns by field identity, not by caption; -1 when no column shows the field.
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field == field)
            return int(i);
    return -1;
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString TableModel::displayText(int gridRow, int column) const
{
    const GridColumn& c = m_columns[std::size_t(column)];
    const QVariant value = m_table.value(tableRow(gridRow), *m_fields[std::size_t(column)]);
    switch (c.format) {
    case GridColumn::Format::Decimals: return m_locale.toString(value.toDouble(), 'f', c.decimals);
    case GridColumn::Format::TimeHms: return formatHms(value.toDouble(), LocaleSeparators::fromLocale(m_locale).time);
    case GridColumn::Format::TimeHm: {
        QString text = formatHms(value.toDouble(), LocaleSeparators::fromLocale(m_locale).time);
        // Drops the last three characters of the h:m:s text, so only hours and minutes remain.
        text.chop(3);
        return text;
    }
    // Shown only as text; `data` answers check columns with a check state instead.
    case GridColumn::Format::Check: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case GridColumn::Format::Plain: break;
    }
    return value.toString();
}

QString TableModel::widestText(int column) const
{
    const GridColumn& c = m_columns.at(std::size_t(column));
    const FieldDef& field = *m_fields.at(std::size_t(column));
    const auto number = [&](double low, double high, double unbounded) {
        // Without a bound, the column's placeholder magnitude stands in for it, and the larger
        // magnitude of the two ends is used.
        const double widest =
            std::max(std::abs(field.hasMinimum() ? low : -unbounded), std::abs(field.hasMaximum() ? high : unbounded));
        // A minus sign is added when the field may go negative: it has no minimum, or its minimum
        // is below zero. An Int16 field with minimum 0 and maximum 250 gives "250", and an Int32
        // with no bounds gives "-999999".
        const bool negative = field.hasMinimum() ? low < 0 : true;
        return (negative ? QStringLiteral("-") : QString())
               + (c.format == GridColumn::Format::Decimals ? m_locale.toString(widest, 'f', c.decimals)
                                                           : QString::number(qint64(widest)));
    };
    switch (c.format) {
    // The latest time of day gives the widest time text.
    case GridColumn::Format::TimeHms: return formatHms(86399.0 / 86400.0, LocaleSeparators::fromLocale(m_locale).time);
    case GridColumn::Format::TimeHm:
        return formatHms(86340.0 / 86400.0, LocaleSeparators::fromLocale(m_locale).time).chopped(3);
    case GridColumn::Format::Check: return {};
    case GridColumn::Format::Decimals: return number(field.minimum, field.maximum, 99999);
    case GridColumn::Format::Plain: break;
    }
    switch (field.type) {
    // A text field is sized by its declared length in 'N's, at least one.
    case FieldType::Text: return QString(std::max(1, field.size), QLatin1Char('N'));
    case FieldType::Int16: return number(field.minimum, field.maximum, 32767);
    case FieldType::Int32: return number(field.minimum, field.maximum, 999999);
    case FieldType::Double: return number(field.minimum, field.maximum, 99999);
    default: return {};
    }
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    // A view may still ask for a row that a change removed a moment ago.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()
        || tableRow(index.row()) >= m_table.rowCount())
        return {};
    const GridColumn& c = m_columns[std::size_t(index.column())];
    if (c.format == GridColumn::Format::Check) {
        if (role == Qt::CheckStateRole)
            return m_table.value(tableRow(index.row()), *m_fields[std::size_t(index.column())]).toBool()
                       ? Qt::Checked
                       : Qt::Unchecked;
        return {};
    }
    // Editors start from the same formatted text the cell shows.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return displayText(index.row(), index.column());
    return {};
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Cleared first, so a refusal from an earlier edit is never shown for this one.
    m_refusal.clear();
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    const int row = tableRow(index.row());
    const FieldDef& field = *m_fields[std::size_t(index.column())];
    QVariant typed;
    bool ok = true;
    const QString text = value.toString().trimmed();
    switch (field.type) {
    case FieldType::Boolean:
        if (role != Qt::CheckStateRole)
            return false;
        typed = value.toInt() == Qt::Checked;
        break;
    case FieldType::Double: {
        // Tries the user's locale first, then the C locale, so "1.5" is still accepted where the
        // decimal separator is a comma; empty text stores 0.
        double number = m_locale.toDouble(text, &ok);
        if (!ok)
            number = QLocale::c().toDouble(text, &ok);
        if (text.isEmpty()) {
            number = 0;
            ok = true;
        }
        typed = number;
        break;
    }
    case FieldType::Time: {
        // Empty or "0" clears the time; a time of day stays below 24 hours.
        const auto parsed = parseHms(text, LocaleSeparators::fromLocale(m_locale).time);
        const bool cleared = text.isEmpty() || text == QLatin1String("0");
        // A parsed time must be below one day, that is below 24:00:00.
        ok = cleared || (parsed && *parsed < 1.0);
        typed = cleared ? 0.0 : parsed.value_or(0.0);
        break;
    }
    case FieldType::Int16:
    // Integer text is passed on as a string for the table to convert; empty text stores 0.
    case FieldType::Int32: typed = text.isEmpty() ? QVariant(0) : QVariant(text); break;
    // Text fields are stored untrimmed.
    case FieldType::Text: typed = value.toString(); break;
    }
    const QString caption = m_columns[std::size_t(index.column())].caption;
    if (!ok) {
        m_refusal = QStringLiteral("'%1' is not a valid value for '%2'.").arg(value.toString(), caption);
        return false;
    }
    // The table names its own field; the user knows the column by its caption.
    m_refusal = field.named(m_table.setValue(row, field, typed), caption);
    return m_refusal.isEmpty();
}

bool TableModel::tellRefusal()
{
    if (m_refusal.isEmpty())
        return false;
    // `std::exchange` clears the message before it is shown, so a second call returns false.
    const QString text = std::exchange(m_refusal, QString());
    m_dialogs.warning(text);
    return true;
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return m_columns.at(std::size_t(section)).caption;
    // Whatever caption a window gives the column, the field says what it holds.
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal && section >= 0 && section < columnCount())
        return fieldOf(section).description;
    if (role == Qt::DisplayRole && orientation == Qt::Vertical)
        return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!index.isValid() || index.column() >= columnCount())
        return f;
    const GridColumn& c = m_columns[std::size_t(index.column())];
    // The per-cell callback is given the grid row, not the table row, and is consulted only for
    // columns marked editable.
    if (!c.editable || (m_cellEditable && !m_cellEditable(index.row(), index.column())))
        return f;
    if (c.format == GridColumn::Format::Check)
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

} // namespace rd
