/*
 * Combines a MapView with a checkable crew list and tool buttons over one MapContent that the
 * panel owns. m_shown holds one flag per crew of the content; the view's painter and pointer
 * callbacks read it, along with m_focus, on each repaint or mouse move, so ticking a crew only has
 * to update the flag and repaint. Ticks made by code go through showCrews and showAll with
 * m_filling set, so crewToggled reacts only to the user's clicks.
 */
#include "windows/map/map_panel.h"

#include "windows/map/map_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace rd {

namespace {

constexpr int kCrewColumn = 0, kNoteColumn = 1;

} // namespace

MapPanel::MapPanel(std::unique_ptr<MapContent> content, QWidget* parent)
    : QWidget(parent), m_content(std::move(content))
{
    // Every crew starts hidden; showCrews then ticks all that have a track.
    m_shown.assign(m_content->crews().size(), false);
    build();
    showCrews({});
}

MapPanel::~MapPanel() = default;

void MapPanel::build()
{
    m_view = new MapView(this);
    m_view->setHome(m_content->routeWorld());
    m_view->setPainter(
        [this](QPainter& painter, const map::Viewport& view) { m_content->paint(painter, view, m_shown, m_focus); });
    m_view->setPointer(
        [this](const map::Viewport& view, QPointF pixel) { return m_content->fixAt(view, pixel, m_shown); });

    m_crews = new QTreeWidget(this);
    m_crews->setColumnCount(2);
    m_crews->setHeaderLabels({tr("Crew"), tr("Track")});
    m_crews->setRootIsDecorated(false);
    m_crews->setSelectionMode(QAbstractItemView::NoSelection);
    const std::vector<MapCrewEntry>& crews = m_content->crews();
    for (std::size_t i = 0; i < crews.size(); ++i) {
        auto* item = new QTreeWidgetItem(m_crews);
        item->setText(kCrewColumn, crews[i].label);
        // The crew's index in crews() is kept in UserRole, so the handlers find its flag without
        // relying on row order.
        item->setData(kCrewColumn, Qt::UserRole, int(i));
        if (!crews[i].absent.isEmpty()) {
            // Without ItemIsEnabled or ItemIsUserCheckable the row is greyed out and cannot be
            // ticked; its note says why.
            item->setFlags(Qt::ItemNeverHasChildren);
            item->setText(kNoteColumn, crews[i].absent);
            item->setToolTip(kCrewColumn, crews[i].absent);
            item->setToolTip(kNoteColumn, crews[i].absent);
        } else {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren);
            if (crews[i].outside) {
                item->setText(kNoteColumn, tr("outside"));
                item->setToolTip(kNoteColumn, tr("The track is far from the course."));
            }
        }
        // A check state is set on every row so each shows a box; this runs before itemChanged is
        // connected, so no toggles fire.
        item->setCheckState(kCrewColumn, Qt::Unchecked);
    }
    m_crews->header()->setSectionResizeMode(kCrewColumn, QHeaderView::ResizeToContents);
    connect(m_crews, &QTreeWidget::itemChanged, this, &MapPanel::crewToggled);

    auto* all = new QPushButton(tr("&All"), this);
    auto* none = new QPushButton(tr("N&one"), this);
    connect(all, &QPushButton::clicked, this, [this] { showAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { showAll(false); });
    m_fit = new QPushButton(tr("&Fit Route"), this);
    connect(m_fit, &QPushButton::clicked, m_view, &MapView::fitHome);
    m_distance = new QPushButton(tr("&Distance"), this);
    m_distance->setCheckable(true);
    m_distance->setToolTip(tr("Click two points on the map to measure between them."));
    // Button and view stay in step both ways; setMeasuring emits measuringChanged only on a real
    // change, so the reverse connection does not loop.
    connect(m_distance, &QPushButton::toggled, m_view, &MapView::setMeasuring);
    // Escape in the map ends the measurement too.
    connect(m_view, &MapView::measuringChanged, m_distance, &QPushButton::setChecked);

    auto* listSide = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listSide);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(m_crews);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(all);
    listButtons->addWidget(none);
    listLayout->addLayout(listButtons);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_view);
    splitter->addWidget(listSide);
    // The map gets four parts of the width for the list's one.
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);

    m_status = new QLabel(this);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(m_view, &MapView::status, m_status, &QLabel::setText);

    auto* tools = new QHBoxLayout;
    tools->addWidget(m_fit);
    tools->addWidget(m_distance);
    tools->addWidget(m_status, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(tools);
}

void MapPanel::crewToggled(QTreeWidgetItem* item, int column)
{
    // Ignores ticks set by code and changes in the Track column.
    if (m_filling || column != kCrewColumn)
        return;
    const int crew = item->data(kCrewColumn, Qt::UserRole).toInt();
    m_shown[crew] = item->checkState(kCrewColumn) == Qt::Checked;
    m_view->update();
}

void MapPanel::showCrews(const std::vector<int>& startingNumbers)
{
    const std::vector<MapCrewEntry>& crews = m_content->crews();
    m_filling = true;
    for (int i = 0; i < m_crews->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_crews->topLevelItem(i);
        const int crew = item->data(kCrewColumn, Qt::UserRole).toInt();
        // An empty list wants every crew; otherwise only those whose starting number is listed, so
        // {12} ticks crew 12 alone.
        const bool wanted = startingNumbers.empty()
                            || std::find(startingNumbers.begin(), startingNumbers.end(), crews[crew].startingNumber)
                                   != startingNumbers.end();
        // A crew without a track stays unticked even when wanted.
        m_shown[crew] = wanted && crews[crew].absent.isEmpty();
        item->setCheckState(kCrewColumn, m_shown[crew] ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
    m_view->update();
}

void MapPanel::showAll(bool on)
{
    // All means every crew with a track, the same rule as the constructor uses.
    if (on)
        return showCrews({});
    m_filling = true;
    for (int i = 0; i < m_crews->topLevelItemCount(); ++i)
        m_crews->topLevelItem(i)->setCheckState(kCrewColumn, Qt::Unchecked);
    m_filling = false;
    // The flags are reset in one pass, since crewToggled was silenced while the ticks were
    // cleared.
    std::fill(m_shown.begin(), m_shown.end(), false);
    m_view->update();
}

void MapPanel::focusOn(const MapFocus& focus)
{
    // The focus is kept for paint, which receives it on every repaint.
    m_focus = focus;
    // The item's crew alone: the others' tracks and labels hide its fixes.
    if (focus.crew >= 0 && focus.crew < int(m_shown.size()) && m_content->crews()[focus.crew].absent.isEmpty())
        showCrews({m_content->crews()[focus.crew].startingNumber});
    const QRectF world = m_content->focusWorld(focus);
    // A null rectangle from focusWorld leaves the view where it was; the repaint still draws the
    // focus.
    if (!world.isNull())
        m_view->showWorld(world);
    m_view->update();
}

void MapPanel::clearFocus()
{
    // Only the focus goes; the ticked crews and the view stay as they are.
    m_focus.reset();
    m_view->update();
}

} // namespace rd
