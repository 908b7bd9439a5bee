/*
 * Builds the development dialogs. Each table becomes a group box, titled with the table's schema
 * name, that holds a QTableView over a TableModel with every non-spare field as a read-only
 * column. The boxes sit in a grid layout with a Close button at the bottom right. The route view
 * shows crews above details for two consecutive routes. The competition view shows four tables and
 * a group of per-route settings with coloured change flags. Each dialog runs modally through
 * exec() and deletes itself when closed.
 */
#include "app/dev_views.h"

#include "common/day_time.h"
#include "models/table_model.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace rd {

namespace {

bool isSpareField(const FieldDef& field)
{
    // Matching is by field name alone, so any field with one of these names is left out of every
    // grid.
    static const QStringList spare = {"B1", "B2", "Int1", "Int2", "Sml1", "Sml2", "F1", "F2", "Str1", "Str2"};
    return spare.contains(field.name);
}

// Every field but the spare block, read-only.
QWidget* grid(Competition& competition, const TableBase& table, QWidget* parent)
{
    // One static StderrDialogs is passed to every model built here. Being static, it outlives each
    // of them.
    static StderrDialogs noEdits;
    std::vector<GridColumn> columns;
    for (const FieldDef& field : table.schema().fields) {
        if (isSpareField(field))
            continue;
        GridColumn column;
        column.field = field.id;
        column.caption = field.name;
        // Columns are marked not editable, and the view below also refuses every edit trigger.
        // Time fields show as h:m:s and every other type as plain text.
        column.editable = false;
        column.format = field.type == FieldType::Time ? GridColumn::Format::TimeHms : GridColumn::Format::Plain;
        columns.push_back(column);
    }
    auto* box = new QGroupBox(table.schema().name, parent);
    auto* layout = new QVBoxLayout(box);
    auto* view = new QTableView(box);
    // The model is parented to the view, so it is deleted along with the dialog.
    view->setModel(new TableModel(competition, table.id(), std::move(columns), noEdits, view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setDefaultSectionSize(20);
    layout->addWidget(view);
    return box;
}

QDialog* makeView(QWidget* parent, const QString& title, bool fullScreen)
{
    auto* dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    const QRect screen = dialog->screen()->availableGeometry();
    // Always the full available width. The height is full for the competition view and two thirds
    // otherwise: 900 available pixels give 600.
    dialog->resize(screen.width(), fullScreen ? screen.height() : screen.height() * 2 / 3);
    return dialog;
}

QPushButton* closeButton(QDialog* dialog)
{
    auto* button = new QPushButton(QStringLiteral("&Close"), dialog);
    // accept() closes the dialog, and WA_DeleteOnClose then deletes it with all its children.
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    return button;
}

QLabel* flagBox(const QString& name, bool set, QWidget* parent)
{
    auto* label = new QLabel(name, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    // Lime for a set flag, red for a clear one.
    label->setStyleSheet(QStringLiteral("background:%1; padding:2px 6px;").arg(set ? "lime" : "red"));
    return label;
}

} // namespace

void showRouteTablesView(QWidget* parent, Competition& competition, int first)
{
    // The title names both routes: first = 3 gives "Etapy 3 a 4".
    QDialog* dialog = makeView(parent, QStringLiteral("Etapy %1 a %2").arg(first).arg(first + 1), false);
    auto* layout = new QGridLayout(dialog);
    // Column i holds route first + i, with its crews table in row 0 and its details in row 1. The
    // Close button goes under the second column.
    for (int i = 0; i < 2; ++i) {
        const int route = first + i;
        layout->addWidget(grid(competition, competition.routeCrews(route), dialog), 0, i);
        layout->addWidget(grid(competition, competition.routeDetails(route), dialog), 1, i);
    }
    layout->addWidget(closeButton(dialog), 2, 1, Qt::AlignRight);
    // exec() blocks until Close or the window's close button ends the dialog.
    dialog->exec();
}

void showCompetitionTablesView(QWidget* parent, Competition& competition)
{
    QDialog* dialog = makeView(parent, QString::fromUtf8("Trat, Jména, Vítr, G"), true);
    auto* layout = new QGridLayout(dialog);
    layout->addWidget(grid(competition, competition.trat, dialog), 0, 0);
    layout->addWidget(grid(competition, competition.jm, dialog), 0, 1);
    layout->addWidget(grid(competition, competition.vitr, dialog), 1, 0);
    layout->addWidget(grid(competition, competition.vys, dialog), 1, 1);

    const Settings& s = competition.settings;
    auto* globals = new QGroupBox(QStringLiteral("G"), dialog);
    auto* g = new QGridLayout(globals);
    // The empty first heading sits above the column of route numbers. One column follows for each
    // value and flag shown below.
    const QStringList heads = {"",        "GDelkaTr", "GCasNavic", "GIntSt", "GCasNaPrip",
                               "GZmCasy", "GZmTr",    "GZmTrPl",   "GZmVitr"};
    for (int c = 0; c < heads.size(); ++c)
        g->addWidget(new QLabel(heads[c], globals), 0, c);
    // Route r (zero-based) takes row r + 1, and row 0 holds the headings. Times show as h:m:s. The
    // flags ask isStale with the one-based route number.
    for (int r = 0; r < kRouteCount; ++r) {
        g->addWidget(new QLabel(QString::number(r + 1), globals), r + 1, 0);
        g->addWidget(new QLabel(QString::number(s.GDelkaTr[r]), globals), r + 1, 1);
        g->addWidget(new QLabel(formatHms(s.GCasNavic[r]), globals), r + 1, 2);
        g->addWidget(new QLabel(formatHms(s.GIntSt[r]), globals), r + 1, 3);
        g->addWidget(new QLabel(formatHms(s.GCasNaPrip[r]), globals), r + 1, 4);
        g->addWidget(flagBox(QStringLiteral("GZmCasy%1").arg(r + 1), s.isStale(Stale::Timetable, r + 1), globals),
                     r + 1, 5);
        g->addWidget(flagBox(QStringLiteral("GZmTr%1").arg(r + 1), s.isStale(Stale::Course, r + 1), globals), r + 1, 6);
        g->addWidget(flagBox(QStringLiteral("GZmTrPl%1").arg(r + 1), s.isStale(Stale::CourseMarks, r + 1), globals),
                     r + 1, 7);
        g->addWidget(flagBox(QStringLiteral("GZmVitr%1").arg(r + 1), s.isStale(Stale::Wind, r + 1), globals), r + 1, 8);
    }
    // The one flag that isn't per route is placed at row 5, column 5, below the route rows when
    // there are four routes.
    g->addWidget(flagBox(QStringLiteral("GZmJmDoEx"), s.isStale(Stale::RouteCrews), globals), 5, 5);
    // The directory line spans all nine columns.
    g->addWidget(new QLabel(QStringLiteral("GLastDir: ") + competition.dir, globals), 6, 0, 1, 9);
    layout->addWidget(globals, 2, 0, 1, 2);
    layout->addWidget(closeButton(dialog), 3, 1, Qt::AlignRight);
    // The upper pair of tables gets three parts of the spare height and the lower pair two. The
    // settings group and button rows don't stretch.
    layout->setRowStretch(0, 3);
    layout->setRowStretch(1, 2);
    dialog->exec();
}

} // namespace rd
