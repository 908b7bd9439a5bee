#include "app/dev_views.h"

#include "app/table_grid_model.h"
#include "common/day_time.h"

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

QWidget* grid(const QString& title, const TableBase& table, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    auto* view = new QTableView(box);
    view->setModel(new TableGridModel(table, view));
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
    dialog->resize(screen.width(), fullScreen ? screen.height() : screen.height() * 2 / 3);
    return dialog;
}

QPushButton* closeButton(QDialog* dialog)
{
    auto* button = new QPushButton(QStringLiteral("&Close"), dialog);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    return button;
}

QLabel* flagBox(const QString& name, bool set, QWidget* parent)
{
    auto* label = new QLabel(name, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background:%1; padding:2px 6px;").arg(set ? "lime" : "red"));
    return label;
}

} // namespace

void showRouteTablesView(QWidget* parent, const Competition& competition, int first)
{
    QDialog* dialog = makeView(parent, QStringLiteral("Etapy %1 a %2").arg(first).arg(first + 1), false);
    auto* layout = new QGridLayout(dialog);
    for (int i = 0; i < 2; ++i) {
        const int route = first + i;
        layout->addWidget(grid(competition.routeCrews(route).schema().name, competition.routeCrews(route), dialog), 0,
                          i);
        layout->addWidget(grid(competition.routeDetails(route).schema().name, competition.routeDetails(route), dialog),
                          1, i);
    }
    layout->addWidget(closeButton(dialog), 2, 1, Qt::AlignRight);
    dialog->exec();
}

void showCompetitionTablesView(QWidget* parent, const Competition& competition)
{
    QDialog* dialog = makeView(parent, QString::fromUtf8("Trat, Jména, Vítr, G"), true);
    auto* layout = new QGridLayout(dialog);
    layout->addWidget(grid(QStringLiteral("cdsTrat"), competition.trat, dialog), 0, 0);
    layout->addWidget(grid(QStringLiteral("cdsJm"), competition.jm, dialog), 0, 1);
    layout->addWidget(grid(QStringLiteral("cdsVitr"), competition.vitr, dialog), 1, 0);
    layout->addWidget(grid(QStringLiteral("cdsVys"), competition.vys, dialog), 1, 1);

    const Settings& s = competition.settings;
    auto* globals = new QGroupBox(QStringLiteral("G"), dialog);
    auto* g = new QGridLayout(globals);
    const QStringList heads = {"",        "GDelkaTr", "GCasNavic", "GIntSt", "GCasNaPrip",
                               "GZmCasy", "GZmTr",    "GZmTrPl",   "GZmVitr"};
    for (int c = 0; c < heads.size(); ++c)
        g->addWidget(new QLabel(heads[c], globals), 0, c);
    for (int r = 0; r < kRouteCount; ++r) {
        g->addWidget(new QLabel(QString::number(r + 1), globals), r + 1, 0);
        g->addWidget(new QLabel(QString::number(s.GDelkaTr[r]), globals), r + 1, 1);
        g->addWidget(new QLabel(formatHms(s.GCasNavic[r]), globals), r + 1, 2);
        g->addWidget(new QLabel(formatHms(s.GIntSt[r]), globals), r + 1, 3);
        g->addWidget(new QLabel(formatHms(s.GCasNaPrip[r]), globals), r + 1, 4);
        g->addWidget(flagBox(QStringLiteral("GZmCasy%1").arg(r + 1), s.GZmCasy[r], globals), r + 1, 5);
        g->addWidget(flagBox(QStringLiteral("GZmTr%1").arg(r + 1), s.GZmTr[r], globals), r + 1, 6);
        g->addWidget(flagBox(QStringLiteral("GZmTrPl%1").arg(r + 1), s.GZmTrPl[r], globals), r + 1, 7);
        g->addWidget(flagBox(QStringLiteral("GZmVitr%1").arg(r + 1), s.GZmVitr[r], globals), r + 1, 8);
    }
    g->addWidget(flagBox(QStringLiteral("GZmJmDoEx"), s.GZmJmDoEx, globals), 5, 5);
    g->addWidget(new QLabel(QStringLiteral("GLastDir: ") + competition.dir, globals), 6, 0, 1, 9);
    layout->addWidget(globals, 2, 0, 1, 2);
    layout->addWidget(closeButton(dialog), 3, 1, Qt::AlignRight);
    layout->setRowStretch(0, 3);
    layout->setRowStretch(1, 2);
    dialog->exec();
}

} // namespace rd
