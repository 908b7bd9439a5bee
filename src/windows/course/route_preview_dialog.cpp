/*
 * Shows imported CourseRecord rows in an editable table and keeps `m_rows` in step with it. Every
 * edit runs `readBack`, which copies the whole grid into `m_rows`. It then runs `refresh`, which
 * numbers the legs, fills the leg length and track cells and reruns the route check that enables
 * OK. `fill` rebuilds the grid from `m_rows`, and `m_filling` stops the grid's own writes from
 * re-entering that cycle. `importRouteFileWithPreview` reads the file, runs the dialog and passes
 * the accepted rows to `importRouteRows`.
 */
#include "windows/course/route_preview_dialog.h"

#include "course/course_import.h"
#include "course/route_preview.h"
#include "windows/common/window_helpers.h"

#include <QComboBox>
#include <QFileInfo>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rd {

namespace {

// The order is the CircInt value: `readBack` stores the combo's current index, so index 1 is "arc
// clockwise".
const QStringList kLegTypes{QStringLiteral("straight"), QStringLiteral("arc clockwise"),
                            QStringLiteral("arc anticlockwise")};

// The value is stored under EditRole, so its variant type (int or double) decides the editor the
// grid offers; `editable` false is used for the computed columns.
QTableWidgetItem* numberItem(const QVariant& value, bool editable = true)
{
    auto* item = new QTableWidgetItem;
    item->setData(Qt::EditRole, value);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// The tick can be toggled but the cell has no editable text; `readBack` reads only its check
// state.
QTableWidgetItem* tickItem(bool on)
{
    auto* item = new QTableWidgetItem;
    item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

RoutePreviewDialog::RoutePreviewDialog(const QString& fileName, std::vector<CourseRecord> rows,
                                       const QStringList& notes, QWidget* parent)
    : QDialog(parent), m_rows(std::move(rows))
{
    setWindowTitle(QStringLiteral("Route from %1").arg(fileName));
    auto* layout = new QVBoxLayout(this);
    if (!notes.isEmpty())
        layout->addWidget(new QLabel(notes.join(u'\n'), this));

    m_grid = new QTableWidget(0, ColumnCount, this);
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Kind"), QStringLiteral("Time check"),
                                       QStringLiteral("Valid"), QStringLiteral("Min alt."), QStringLiteral("Max alt."),
                                       QStringLiteral("Gate azimuth"), QStringLiteral("Leg type"),
                                       QStringLiteral("Centre lat."), QStringLiteral("Centre long."),
                                       QStringLiteral("Leg NM"), QStringLiteral("Track °")});
    m_grid->horizontalHeaderItem(LegNm)->setToolTip(QStringLiteral("Great-circle length from the point before"));
    layout->addWidget(m_grid);

    auto* takeOff = new QHBoxLayout;
    takeOff->addWidget(new QLabel(QStringLiteral("Runway direction (°):"), this));
    m_runway = new QDoubleSpinBox(this);
    m_runway->setRange(0, 360);
    m_runway->setDecimals(0);
    takeOff->addWidget(m_runway);
    // The lambda calls the member `addSecondTakeOff`, which reads the runway value from
    // `m_runway`.
    m_addTakeOff = addButton(takeOff, this, QStringLiteral("Second T/O from runway direction"),
                             [this] { addSecondTakeOff(); });
    takeOff->addStretch();
    layout->addLayout(takeOff);

    m_check = new QLabel(this);
    m_check->setWordWrap(true);
    layout->addWidget(m_check);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = addButton(buttons, this, QStringLiteral("OK"), [this] { accept(); });
    addButton(buttons, this, QStringLiteral("Cancel"), [this] { reject(); });
    layout->addLayout(buttons);

    // `itemChanged` also fires for `setItem` and `setText` calls made in code, so it is ignored
    // while `m_filling` is set; otherwise `refresh` writing LegNm would call itself again.
    connect(m_grid, &QTableWidget::itemChanged, this, [this] {
        if (!m_filling) {
            readBack();
            refresh();
        }
    });
    // `fill` ends with `refresh`, so the check label, OK and take-off buttons are set before the
    // dialog is first shown.
    fill();
    resize(1000, 520);
}

QComboBox* RoutePreviewDialog::kindBox(int row) const
{
    // Returns null when the row has no combo, for example when the row is out of range, because
    // `qobject_cast` of a null widget is null.
    return qobject_cast<QComboBox*>(m_grid->cellWidget(row, Kind));
}

QComboBox* RoutePreviewDialog::legTypeBox(int row) const
{
    return qobject_cast<QComboBox*>(m_grid->cellWidget(row, LegType));
}

void RoutePreviewDialog::fill()
{
    // `fill` is also called after a second take-off is added, so the row count can change;
    // `setRowCount` and `setCellWidget` replace the previous contents.
    m_filling = true;
    m_grid->setRowCount(int(m_rows.size()));
    for (int k = 0; k < int(m_rows.size()); ++k) {
        const CourseRecord& r = m_rows[std::size_t(k)];
        auto* name = new QTableWidgetItem(r.Misto);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(k, Name, name);

        auto* kind = new QComboBox(m_grid);
        kind->addItem(QStringLiteral("(choose)"), 0);
        for (const PreviewKind& choice : previewKinds())
            kind->addItem(choice.label, choice.kind);
        // When CisMi matches no kind, `findData` gives -1, which is clamped to 0, the "(choose)"
        // entry whose data is 0; the next `readBack` then stores CisMi 0.
        kind->setCurrentIndex(std::max(0, kind->findData(int(r.CisMi))));
        m_grid->setCellWidget(k, Kind, kind);
        // Combo changes do not emit `itemChanged`, so they need their own connection. The
        // connection is made after `setCurrentIndex`, so building the row does not trigger it.
        connect(kind, &QComboBox::currentIndexChanged, this, [this] {
            readBack();
            refresh();
        });

        m_grid->setItem(k, TimeCheck, tickItem(r.MerenyCP));
        m_grid->setItem(k, Valid, tickItem(r.Pl));
        m_grid->setItem(k, MinAltitude, numberItem(int(r.ZadanaVyskaMin)));
        m_grid->setItem(k, MaxAltitude, numberItem(int(r.ZadanaVyskaMax)));
        m_grid->setItem(k, GateAzimuth, numberItem(int(r.AzimBr)));

        auto* legType = new QComboBox(m_grid);
        legType->addItems(kLegTypes);
        // A CircInt outside 0..2, for example 5, is shown as "straight" and becomes 0 on the next
        // `readBack`.
        legType->setCurrentIndex(r.CircInt >= 0 && r.CircInt <= 2 ? r.CircInt : 0);
        m_grid->setCellWidget(k, LegType, legType);
        connect(legType, &QComboBox::currentIndexChanged, this, [this] {
            readBack();
            refresh();
        });

        m_grid->setItem(k, CentreLatitude, numberItem(r.LatitKruz));
        m_grid->setItem(k, CentreLongitude, numberItem(r.LongKruz));
        // These cells start empty and read-only; only `refresh` writes them.
        m_grid->setItem(k, LegNm, numberItem(QString(), false));
        m_grid->setItem(k, TrackDeg, numberItem(QString(), false));
    }
    m_filling = false;
    refresh();
}

void RoutePreviewDialog::readBack()
{
    // Every row is copied, not only the edited one. This assumes the grid has exactly one row per
    // record, which `fill` ensures.
    for (int k = 0; k < int(m_rows.size()); ++k) {
        CourseRecord& r = m_rows[std::size_t(k)];
        r.CisMi = qint16(kindBox(k)->currentData().toInt());
        r.MerenyCP = m_grid->item(k, TimeCheck)->checkState() == Qt::Checked;
        r.Pl = m_grid->item(k, Valid)->checkState() == Qt::Checked;
        r.ZadanaVyskaMin = m_grid->item(k, MinAltitude)->data(Qt::EditRole).toInt();
        r.ZadanaVyskaMax = m_grid->item(k, MaxAltitude)->data(Qt::EditRole).toInt();
        r.AzimBr = m_grid->item(k, GateAzimuth)->data(Qt::EditRole).toInt();
        r.CircInt = qint16(legTypeBox(k)->currentIndex());
        r.LatitKruz = m_grid->item(k, CentreLatitude)->data(Qt::EditRole).toDouble();
        r.LongKruz = m_grid->item(k, CentreLongitude)->data(Qt::EditRole).toDouble();
    }
}

void RoutePreviewDialog::refresh()
{
    // Legs are numbered in `m_rows` before `previewLegs` computes them, and `legs` is indexed by
    // row. For example, nm 12.345 shows "12.35" and a track of 87.6 shows "88".
    numberPreviewLegs(m_rows);
    const std::vector<PreviewLeg> legs = previewLegs(m_rows);
    // `setText` emits `itemChanged`, so the guard keeps these writes from starting another
    // `readBack`.
    m_filling = true;
    for (int k = 0; k < int(m_rows.size()); ++k) {
        const PreviewLeg& leg = legs[std::size_t(k)];
        m_grid->item(k, LegNm)->setText(leg.shown ? QString::number(leg.nm, 'f', 2) : QString());
        m_grid->item(k, TrackDeg)->setText(leg.shown ? QString::number(leg.trackDeg, 'f', 0) : QString());
    }
    m_filling = false;
    const QString failure = previewRowsFailure(m_rows);
    m_check->setText(failure.isEmpty() ? QStringLiteral("Route check: OK.")
                                       : QStringLiteral("Route check: %1").arg(failure));
    // OK is enabled only while `previewRowsFailure` returns an empty string.
    m_ok->setEnabled(failure.isEmpty());
    // A second take-off can be added only when exactly one take-off row exists.
    m_addTakeOff->setEnabled(takeOffCount(m_rows) == 1);
    m_runway->setEnabled(takeOffCount(m_rows) == 1);
}

void RoutePreviewDialog::addSecondTakeOff()
{
    // Edits are read back first because the `fill` that follows rebuilds the grid from `m_rows`. A
    // refusal appears in the check label until the next `refresh` replaces it.
    readBack();
    // The `rd::` qualifier selects the free function rather than this member.
    const QString refusal = rd::addSecondTakeOff(m_rows, m_runway->value());
    if (!refusal.isEmpty()) {
        m_check->setText(refusal);
        return;
    }
    fill();
}

} // namespace rd

namespace rd {

// `summary` may be null. Its file name is set only when the rows were stored.
bool importRouteFileWithPreview(CourseContext& context, const QString& path, int route, QWidget* parent,
                                CourseImportSummary* summary)
{
    const RoutePreview preview = readRoutePreview(path, route);
    if (!preview.ok()) {
        context.dialogs.error(kCourseFileRejected + QStringLiteral("\n\n") + preview.error);
        return false;
    }
    const QString fileName = QFileInfo(path).fileName();
    RoutePreviewDialog dialog(fileName, preview.rows, preview.notes, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!importRouteRows(context, route, dialog.rows(), false, summary))
        return false;
    if (summary)
        summary->fileName = fileName;
    return true;
}

} // namespace rd
