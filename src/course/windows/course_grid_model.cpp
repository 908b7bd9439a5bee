/*
 * Shows the course rows of one route as a table model over competition.trat. m_rows maps each grid
 * row to a trat row, holding only rows of m_route that pass m_shown, in the order courseRowsOf
 * gives. data and setData reach each cell through the schema's FieldDef for the column's field
 * name. setData turns the edited text into the field's type and hands it to Competition::setField,
 * warning through the dialogs when that fails. reload must be called after rows are inserted,
 * deleted or moved to another route, since m_rows is only rebuilt there.
 */
#include "course/windows/course_grid_model.h"

#include <QColor>
#include <QLocale>

namespace rd {

CourseGridModel::CourseGridModel(Competition& competition, UserDialogs& dialogs, int route, std::vector<Column> columns,
                                 std::function<bool(const CourseRecord&)> shown, QObject* parent)
    : QAbstractTableModel(parent), m_competition(competition), m_dialogs(dialogs), m_route(route),
      m_columns(std::move(columns)), m_shown(std::move(shown))
{
    // The rows are read at once, so a view attached right after construction already sees the
    // filtered course.
    reload();
}

void CourseGridModel::reload()
{
    // The reset tells attached views that every index is stale, because a reload can shift which
    // trat row each grid row points to.
    beginResetModel();
    m_rows.clear();
    for (int row : m_competition.courseRowsOf(m_route))
        if (m_shown(m_competition.trat[row]))
            m_rows.push_back(row);
    endResetModel();
}

// Linear search; -1 when the trat row belongs to another route or is filtered out by m_shown.
int CourseGridModel::gridRowOf(int tableRow) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i] == tableRow)
            return int(i);
    return -1;
}

int CourseGridModel::columnOf(const QString& field) const
{
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field == field)
            return int(i);
    return -1;
}

int CourseGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CourseGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant CourseGridModel::data(const QModelIndex& index, int role) const
{
    const FieldDef& def = m_competition.trat.schema().field(fieldOf(index.column()));
    const QVariant value = def.get(&m_competition.trat[tableRow(index.row())]);
    // Boolean fields show only as a check box: they give nothing for the display or edit roles.
    if (def.type == FieldType::Boolean) {
        if (role == Qt::CheckStateRole)
            return value.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (def.type == FieldType::Double) {
            // Coordinates are recognised by the field name prefix "Lat" or "Long" and get 6
            // decimals, every other double gets 2, e.g. 12.3 shows as "12.30" in the C locale.
            const bool coordinate =
                def.name.startsWith(QLatin1String("Lat")) || def.name.startsWith(QLatin1String("Long"));
            return QLocale().toString(value.toDouble(), 'f', coordinate ? 6 : 2);
        }
        return value;
    }
    // Read-only columns are drawn grey, matching flags(), which makes them neither editable nor
    // checkable.
    if (role == Qt::ForegroundRole && readOnly.count(def.name))
        return QColor(Qt::gray);
    return {};
}

bool CourseGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int row = tableRow(index.row());
    const FieldDef& def = m_competition.trat.schema().field(fieldOf(index.column()));
    QVariant typed;
    bool ok = true;
    switch (def.type) {
    case FieldType::Boolean:
        if (role != Qt::CheckStateRole)
            return false;
        typed = value.toInt() == Qt::Checked;
        break;
    case FieldType::Double: {
        QString text = value.toString().trimmed();
        // The user's locale is tried first and the C locale second, so a number typed with a point
        // still parses where the locale expects a comma.
        double number = QLocale().toDouble(text, &ok);
        if (!ok)
            number = QLocale::c().toDouble(text, &ok);
        // Empty text always stores 0, whatever the parse attempts reported.
        if (text.isEmpty()) {
            number = 0;
            ok = true;
        }
        typed = number;
        break;
    }
    case FieldType::Int16:
    case FieldType::Int32: {
        const QString text = value.toString().trimmed();
        // Integer fields also take empty text as 0; any other unparsable text sets ok to false and
        // is warned about below.
        typed = text.isEmpty() ? 0 : text.toInt(&ok);
        break;
    }
    default: typed = value.toString(); break;
    }
    if (!ok) {
        m_dialogs.warning(QStringLiteral("'%1' is not a valid value.").arg(value.toString()));
        return false;
    }
    // Competition::setField has the last word on the value; a non-empty text is its refusal, and
    // nothing is stored then.
    const QString refusal = m_competition.setField(TableId::Trat, row, def.name, typed);
    if (!refusal.isEmpty()) {
        m_dialogs.warning(refusal);
        return false;
    }
    // The whole grid row is reported changed, not only the edited cell.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

QVariant CourseGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return m_columns.at(std::size_t(section)).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags CourseGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const QString field = fieldOf(index.column());
    // readOnlyOnFirstRow applies only to grid row 0, so the same column stays editable on every
    // later row.
    if (readOnly.count(field) || (index.row() == 0 && readOnlyOnFirstRow.count(field)))
        return f;
    if (m_competition.trat.schema().field(field).type == FieldType::Boolean)
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

} // namespace rd
