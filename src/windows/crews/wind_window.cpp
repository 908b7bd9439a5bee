/*
 * Shows the wind grid of one route: each row is a group of that route's wind records, with
 * direction and velocity edited in place through a TableModel on the competition's wind table.
 * Rows of other routes are filtered out, and the rest follow the wind table's default order. The
 * constructor takes a showing marker, and done() releases it and then calls closeWindWindow for
 * the route.
 */
#include "windows/crews/wind_window.h"
#include "windows/common/grid_fit.h"

#include "crews/wind_table.h"
#include "data/routes.h"
#include "models/table_model.h"
#include "windows/common/empty_note.h"
#include "windows/crews/grid_helpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rd {

WindWindow::WindWindow(Competition& competition, UserDialogs& dialogs, int route, QWidget* parent)
    : QDialog(parent), m_competition(competition), m_dialogs(dialogs), m_route(route)
{
    setWindowTitle(QStringLiteral("Wind"));
    // The showing marker lives until done() resets it.
    m_showing.emplace(competition, ShowingWindow::Wind);
    using C = GridColumn;
    m_model = new TableModel(competition, TableId::Vitr,
                             {C::of(cdsVitr::Skp, QStringLiteral("Group"), false),
                              C::of(cdsVitr::Smer, QStringLiteral("Wind Direction")),
                              C::of(cdsVitr::RychlKT, QStringLiteral("Wind Velocity"))},
                             dialogs, this);
    // The filter compares each row's route with the copied `route`, so rows of other routes stay
    // hidden.
    m_model->setFilter([&competition, route](int row) { return competition.vitr[row].CisEt == route; });
    m_model->setOrder(&indexes::windDefault());
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    tidyGrid(m_grid);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    fitColumns(m_grid);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    colourByRoute(m_grid, route);
    new GridKeys(m_grid, true);

    auto* layout = new QVBoxLayout(this);
    auto* navigator = new QHBoxLayout;
    addNavigator(navigator, m_grid);
    layout->addLayout(navigator);
    // The groups come from the starting list: without one there is nothing to enter.
    layout->addWidget(makeEmptyNote(m_model,
                                    QStringLiteral("The %1 route has no groups yet: the wind is entered for each "
                                                   "group of its starting list. Make the starting list first "
                                                   "(Starting List › Automatic or Manual).")
                                        .arg(routeWord(route)),
                                    this));
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    // The button is not auto-default, so Enter in the grid does not trigger Close.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(420, 360);
    m_grid->setFocus();
    // The cursor starts on the first row's "Wind Direction" cell, column 1, past the Group column;
    // an empty grid gets no cursor.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 1));
}

void WindWindow::done(int result)
{
    // The showing marker is released before the route's wind is closed, the same order the
    // starting list uses.
    m_showing.reset();
    closeWindWindow(m_competition, m_route, m_dialogs);
    QDialog::done(result);
}

} // namespace rd
