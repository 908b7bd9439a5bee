/*
 * Records judges' edits to one route's crew and detail tables as history log entries. The
 * constructor lists the watched fields of each table with their captions, snapshots their values
 * per row, and subscribes to table changes. changed marks the affected rows dirty and flushes at
 * once unless a bulk edit is running. flush compares dirty rows of both tables with the snapshot,
 * turns each difference into an "old -> new" entry, updates the snapshot and appends the entries
 * to the history file in the competition's directory. A failed append warns the user only once per
 * recorder.
 */
#include "scoring/entry_history.h"

#include "common/day_time.h"
#include "data/history_log.h"
#include "scoring/landing_entry.h"
#include "scoring/penalty_entry.h"

namespace rd {

namespace {

// "&2 Applying power ..." -> "Applying power ..."
QString faultText(int item)
{
    // The '&' access-key marker and the leading item number are dropped.
    QString caption = landingFaultCaption(item);
    caption.remove(QLatin1Char('&'));
    // Without a blank, indexOf gives -1 and mid(0) keeps the whole caption.
    const int blank = caption.indexOf(QLatin1Char(' '));
    return caption.mid(blank + 1);
}

} // namespace

QString historyValue(const FieldDef& field, const QVariant& value)
{
    switch (field.type) {
    case FieldType::Time: {
        const double time = value.toDouble();
        // An empty time is written as 0, the same text parseClockTime accepts as no time.
        return isEmptyTime(time) ? QStringLiteral("0") : formatHms(time);
    }
    case FieldType::Boolean: return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    // Text is quoted, so an empty or blank-only value stays visible in the log.
    case FieldType::Text: return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    default: return value.toString();
    }
}

EntryRecorder::EntryRecorder(Competition& competition, int route, UserDialogs& dialogs)
    : m_competition(competition), m_route(route), m_dialogs(dialogs)
{
    // The order of the pushes below fixes each field's index into Side::values, so take must run
    // only after both lists are complete.
    m_crews.table = routeCrewTableId(route);
    m_details.table = routeDetailTableId(route);
    const TableSchema& crewSchema = competition.table(m_crews.table).schema();
    for (const CrewPenaltyField* f : observationFields())
        m_crews.fields.push_back({&crewSchema.def(f), crewFieldCaption(*f)});
    for (const CrewPenaltyField* f : otherPenaltyFields())
        m_crews.fields.push_back({&crewSchema.def(f), crewFieldCaption(*f)});
    for (int landing = 1; landing <= 2; ++landing) {
        const QString name = QStringLiteral("Landing No.%1").arg(landing);
        m_crews.fields.push_back({&crewSchema.def(&cdsE::AreaLetter(landing)), name + QStringLiteral(" area")});
        m_crews.fields.push_back(
            {&crewSchema.def(&cdsE::TrbLndMetry(landing)), name + QStringLiteral(" area penalty")});
        for (int item = 1; item <= kLandingItems; ++item) {
            const QString fault = QStringLiteral("%1: %2").arg(name, faultText(item));
            m_crews.fields.push_back({&crewSchema.def(&cdsE::TrbLndB(landing, item)), fault});
            m_crews.fields.push_back(
                {&crewSchema.def(&cdsE::TrbLnd(landing, item)), fault + QStringLiteral(", points")});
        }
    }
    const TableSchema& detailSchema = competition.table(m_details.table).schema();
    m_details.fields = {{&detailSchema.def(&cdsED::CasA), pointColumnCaption(PointColumn::CasA)},
                        {&detailSchema.def(&cdsED::Kr), pointColumnCaption(PointColumn::Kr)},
                        {&detailSchema.def(&cdsED::VyskaMin), pointColumnCaption(PointColumn::VyskaMin)},
                        {&detailSchema.def(&cdsED::VyskaMax), pointColumnCaption(PointColumn::VyskaMax)}};
    // The snapshot is taken before subscribing, so the first change is compared against the values
    // from before it.
    take(m_crews);
    take(m_details);
    // The callback keeps this pointer, which is why the recorder cannot be copied.
    m_subscription = competition.subscribe([this](const TableChange& change) { changed(change); });
}

EntryRecorder::~EntryRecorder()
{
    // What a bulk edit kept counts once it is on disk; a refused command
    // gave everything back, so nothing differs.
    if (!m_competition.hasUnsavedRows(m_crews.table) && !m_competition.hasUnsavedRows(m_details.table))
        flush();
}

void EntryRecorder::take(Side& side)
{
    const TableBase& table = m_competition.table(side.table);
    // Every row gets one value per watched field, in the order of side.fields.
    side.values.assign(std::size_t(table.rowCount()), {});
    for (int row = 0; row < table.rowCount(); ++row)
        for (const Watched& w : side.fields)
            side.values[std::size_t(row)].push_back(table.value(row, *w.field));
    side.dirty.clear();
    side.allDirty = false;
}

void EntryRecorder::changed(const TableChange& change)
{
    // Changes to any other table are ignored.
    Side* side = change.table == m_crews.table ? &m_crews : change.table == m_details.table ? &m_details : nullptr;
    if (!side)
        return;
    // A change of rows, or a change without a row (row below 0), makes the whole table be
    // compared.
    if (change.rowsChanged || change.row < 0)
        side->allDirty = true;
    else
        side->dirty.insert(change.row);
    // During a bulk edit the dirty rows pile up until the destructor flushes them.
    if (!m_competition.inBulkEdit())
        flush();
}

void EntryRecorder::compare(Side& side, bool crewTable, std::vector<HistoryEntry>& entries)
{
    const TableBase& table = m_competition.table(side.table);
    if (!side.allDirty && side.dirty.empty())
        return;
    // Rows added or removed are no judges' entry: start again from them.
    if (std::size_t(table.rowCount()) != side.values.size())
        return take(side);
    // The set removes duplicates, so a row both marked dirty and covered by allDirty is compared
    // once.
    std::set<int> rows = side.dirty;
    if (side.allDirty)
        for (int row = 0; row < table.rowCount(); ++row)
            rows.insert(row);
    const auto& crews = m_competition.routeCrews(m_route);
    for (int row : rows) {
        auto& before = side.values[std::size_t(row)];
        for (std::size_t f = 0; f < side.fields.size(); ++f) {
            const QVariant now = table.value(row, *side.fields[f].field);
            // Only values that differ from the snapshot make an entry, so rewriting the same value
            // logs nothing.
            if (now == before[f])
                continue;
            HistoryEntry entry;
            entry.route = m_route;
            entry.what = side.fields[f].caption;
            entry.change = historyValue(*side.fields[f].field, before[f]) + QStringLiteral(" -> ")
                           + historyValue(*side.fields[f].field, now);
            // Crew table rows index routeCrews directly, while detail rows are traced back to
            // their crew through PorSt.
            if (crewTable) {
                entry.crew = crews[row].PorSt;
                entry.crewName = crews[row].Jmeno;
            } else {
                const RouteDetailRecord& point = m_competition.routeDetails(m_route)[row];
                entry.crew = point.PorSt;
                // If several crew rows share the PorSt, the last one's name is kept.
                for (const RouteCrewRecord& crew : crews.rows())
                    if (crew.PorSt == point.PorSt)
                        entry.crewName = crew.Jmeno;
                const std::vector<int> points = m_competition.detailRowsOf(m_route, point.PorSt);
                const auto at = std::find(points.begin(), points.end(), row);
                // The point number is the row's 1-based position among its crew's detail rows. For
                // example, the third row of the block gives point 3, followed by its Mi.
                entry.what =
                    QStringLiteral("%1, point %2 %3").arg(entry.what).arg(at - points.begin() + 1).arg(point.Mi);
            }
            entries.push_back(entry);
            // The snapshot is updated at once, so the same change is not logged again by a later
            // flush.
            before[f] = now;
        }
    }
    side.dirty.clear();
    side.allDirty = false;
}

void EntryRecorder::flush()
{
    std::vector<HistoryEntry> entries;
    compare(m_crews, true, entries);
    compare(m_details, false, entries);
    // Without a directory nothing is written, but the snapshot has already moved on, so those
    // changes are not logged later.
    if (entries.empty() || m_competition.dir.isEmpty())
        return;
    QString error;
    // m_warned keeps repeated failures from opening a warning on every flush.
    if (!appendHistory(m_competition.dir, entries, &error) && !m_warned) {
        m_warned = true;
        m_dialogs.warning(error);
    }
}

} // namespace rd
