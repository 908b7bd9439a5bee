/*
 * Adapts a built flight scene and an optional base map to the map panel's content interface. The
 * constructor derives one crew entry per scene crew, in scene order, so entry indices and scene
 * crew indices match. paint, fixAt and focusWorld all turn the panel's shown flags and focus into
 * map options through one helper, then hand them to the map drawing functions.
 */
#include "windows/map/scene_content.h"

#include <QCoreApplication>

#include <algorithm>

namespace rd {

namespace {

// A local tr translates strings under the class's context without the class being a QObject.
QString tr(const char* text)
{
    return QCoreApplication::translate("rd::SceneContent", text);
}

} // namespace

SceneContent::SceneContent(map::FlightScene scene, std::shared_ptr<const map::BaseMap> baseMap)
    : m_scene(std::move(scene))
    , m_baseMap(std::move(baseMap))
{
    for (const map::CrewTrack& crew : m_scene.crews) {
        MapCrewEntry entry;
        entry.startingNumber = crew.startNumber;
        entry.label = QStringLiteral("%1  %2").arg(crew.startNumber).arg(crew.name);
        // A crew without a track gets a reason. When the scene gives none, the reason is "no
        // track".
        if (!crew.hasTrack())
            entry.absent = crew.missingReason.isEmpty() ? tr("no track") : crew.missingReason;
        entry.outside = crew.outside;
        m_crews.push_back(entry);
    }
}

SceneContent::~SceneContent() = default;

map::MapOptions SceneContent::options(const std::vector<bool>& shown, const std::optional<MapFocus>& focus) const
{
    map::MapOptions options;
    options.visible = shown;
    if (focus) {
        options.focusCrew = focus->crew;
        options.focusSecond = focus->seconds;
        // The focused crew is also the highlighted one.
        options.highlightCrew = focus->crew;
    }
    return options;
}

void SceneContent::paint(QPainter& painter, const map::Viewport& view, const std::vector<bool>& shown,
                         const std::optional<MapFocus>& focus) const
{
    map::paintComposedMap(painter, m_scene, m_baseMap.get(), view, options(shown, focus));
}

QString SceneContent::fixAt(const map::Viewport& view, QPointF pixel, const std::vector<bool>& shown) const
{
    // No focus is passed here, so hovering depends only on the shown flags.
    const auto hit = map::nearestFix(m_scene, view, pixel, kPointerPixels, options(shown, std::nullopt));
    if (!hit)
        return {};
    const map::CrewTrack& crew = m_scene.crews[std::size_t(hit->crew)];
    // The two-argument arg fills %2 and %3 at once. Numbers are rounded, so an altitude of 1234.6
    // ft shows as 1235 ft.
    return tr("%1 %2:  %3,  %4 ft (%5 m),  %6 kt")
        .arg(crew.startNumber)
        .arg(crew.name, hit->time)
        .arg(qRound(hit->altitudeFeet))
        .arg(qRound(hit->altitudeMetres))
        .arg(qRound(hit->groundSpeedKnots));
}

QRectF SceneContent::focusWorld(const MapFocus& focus) const
{
    // A crew index outside the scene falls back to the whole course.
    if (focus.crew < 0 || focus.crew >= int(m_scene.crews.size()))
        return routeWorld();
    const map::CrewTrack& crew = m_scene.crews[std::size_t(focus.crew)];
    // Points make null rectangles, which QRectF::united skips: bound by hand.
    double left = 2, top = 2, right = -1, bottom = -1;
    for (int fix : map::focusFixes(m_scene, options({}, focus))) {
        const map::SceneFix& f = crew.fixes[std::size_t(fix)];
        left = std::min(left, f.worldX);
        right = std::max(right, f.worldX);
        top = std::min(top, f.worldY);
        bottom = std::max(bottom, f.worldY);
    }
    // right < left means no focus fix was taken. Then the crew's track bounds are used, or the
    // course when the crew has no track.
    if (right < left)
        return crew.hasTrack() ? crew.worldBounds : routeWorld();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace rd
