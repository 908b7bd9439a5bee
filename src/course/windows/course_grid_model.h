#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <QAbstractTableModel>

#include <functional>
#include <set>
#include <vector>

namespace rd {

// The course rows of one route as a grid: the rows that pass the page's
// filter, in the course order, with the page's columns. Edits go through the
// table's edit interface; a refused value is told and not stored.
class CourseGridModel : public QAbstractTableModel {
public:
    struct Column {
        QString title;
        QString field;
    };

    CourseGridModel(Competition& competition, UserDialogs& dialogs, int route, std::vector<Column> columns,
                    std::function<bool(const CourseRecord&)> shown, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Reads the route's rows again in the course order.
    void reload();
    int tableRow(int gridRow) const { return m_rows.at(std::size_t(gridRow)); }
    int gridRowOf(int tableRow) const;
    int columnOf(const QString& field) const;
    QString fieldOf(int column) const { return m_columns.at(std::size_t(column)).field; }

    // Columns the user cannot edit; on the first row further ones.
    std::set<QString> readOnly;
    std::set<QString> readOnlyOnFirstRow;

private:
    Competition& m_competition;
    UserDialogs& m_dialogs;
    int m_route;
    std::vector<Column> m_columns;
    std::function<bool(const CourseRecord&)> m_shown;
    std::vector<int> m_rows;
};

} // namespace rd
