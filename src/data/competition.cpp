/*
 * Holds the competition's tables and runs every edit through one path: applyEdit checks a value
 * against its field, then its row, writes it only when it differs, raises the revision, runs the
 * table rules and tells subscribers; insertRow and deleteRow follow the same order. While m_bulk
 * is set, each table is remembered before its first change. Revisions compared with
 * m_savedRevision tell which tables the files lack.
 */
#include "data/competition.h"

#include "common/day_time.h"
#include "data/bulk_edit.h"
#include "data/competition_store.h"
#include "data/field_checks.h"
#include "data/store_access.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace rd {

namespace {

// For I = 0..kRouteCount-1 the pack expansion builds each element in place with route number I+1,
// so the first table gets id(1) and schema(1).
template <class Record, std::size_t... I>
std::array<Table<Record>, kRouteCount> perRouteTables(TableId (*id)(int), const TableSchema& (*schema)(int),
                                                      std::index_sequence<I...>)
{
    return {Table<Record>(id(int(I) + 1), schema(int(I) + 1))...};
}

QVariant asVariant(const FieldValue& value)
{
    return std::visit([](const auto& v) { return QVariant::fromValue(v); }, value);
}

// The reason a value does not fit a field, or an empty text; the common
// case costs no conversion.
QString refusalOf(const FieldDef& field, const FieldValue& value)
{
    switch (field.type) {
    case FieldType::Int32:
    case FieldType::Int16: {
        const qint64 v = std::get<qint64>(value);
        // Integers must fit the storage type before the field's own bounds: 40000 in an Int16
        // field fails at 32767 whatever its maximum says.
        const qint64 low = field.type == FieldType::Int16 ? -32768 : std::numeric_limits<qint32>::min();
        const qint64 high = field.type == FieldType::Int16 ? 32767 : std::numeric_limits<qint32>::max();
        if (v >= low && v <= high && double(v) >= field.minimum && double(v) <= field.maximum)
            return field.is(cdsJm::PVR) ? tasRefusal(v) : QString();
        break;
    }
    case FieldType::Double:
    case FieldType::Time: {
        const double v = std::get<double>(value);
        // NaN and infinities fail isfinite and fall through to field.refusal for the message.
        if (std::isfinite(v) && v >= field.minimum && v <= field.maximum)
            return {};
        break;
    }
    case FieldType::Boolean: return {};
    case FieldType::Text:
        // A text within size still has its characters checked; an overlong one goes to
        // field.refusal.
        if (std::get<QString>(value).size() <= field.size)
            return controlCharacterRefusal(field.name, std::get<QString>(value));
        break;
    }
    return field.refusal(asVariant(value));
}

// Stores `value` where `p` points, when `write`; tells whether it differs
// from what is there.
bool differs(const FieldDef& field, void* p, const FieldValue& value, bool write)
{
    // Compares first, so an equal value is neither written nor a change; with write false it is
    // the dry run applyEdit uses to decide on a snapshot.
    auto put = [write](auto* target, auto newValue) {
        if (*target == newValue)
            return false;
        if (write)
            *target = newValue;
        return true;
    };
    switch (field.type) {
    // applyEdit runs refusalOf first, which has held the value within the qint32 or qint16 range,
    // so the narrowing keeps it.
    case FieldType::Int32: return put(static_cast<qint32*>(p), qint32(std::get<qint64>(value)));
    case FieldType::Int16: return put(static_cast<qint16*>(p), qint16(std::get<qint64>(value)));
    case FieldType::Double:
    case FieldType::Time: return put(static_cast<double*>(p), std::get<double>(value));
    case FieldType::Boolean: return put(static_cast<bool*>(p), std::get<bool>(value));
    case FieldType::Text: return put(static_cast<QString*>(p), std::get<QString>(value));
    }
    return false;
}

bool isSavedBeforeInsert(TableId id)
{
    return id == TableId::Jm || id == TableId::Trat || id == TableId::Vitr;
}

} // namespace

Competition::Competition()
    : jm(TableId::Jm, crewSchema()), trat(TableId::Trat, courseSchema()), vitr(TableId::Vitr, windSchema()),
      e(perRouteTables<RouteCrewRecord>(routeCrewTableId, routeCrewSchema, std::make_index_sequence<kRouteCount>())),
      ed(perRouteTables<RouteDetailRecord>(routeDetailTableId, routeDetailSchema,
                                           std::make_index_sequence<kRouteCount>())),
      vys(TableId::Vys, resultSchema()), porSt(TableId::PorSt, startOrderSchema()),
      rev(TableId::Rev, reviewMarkSchema())
{
    // Every id below kTableCount goes through table(), which falls back to jm for an id it does
    // not list, so each listed table learns its owner.
    for (int id = 0; id < kTableCount; ++id)
        table(TableId(id)).m_owner = this;
}

Competition::~Competition() = default;

bool Competition::readOnly() const
{
    return access && access->readOnly;
}

TableBase& Competition::table(TableId id)
{
    switch (id) {
    case TableId::Jm: return jm;
    case TableId::Trat: return trat;
    case TableId::Vitr: return vitr;
    case TableId::Vys: return vys;
    case TableId::PorSt: return porSt;
    case TableId::Rev: return rev;
    case TableId::E1:
    case TableId::E2:
    case TableId::E3:
    // The arithmetic needs E1..E4 to be consecutive ids: E3 maps to index 2; at() throws for an
    // index past the array.
    case TableId::E4: return e.at(std::size_t(int(id) - int(TableId::E1)));
    case TableId::E1D:
    case TableId::E2D:
    case TableId::E3D:
    case TableId::E4D: return ed.at(std::size_t(int(id) - int(TableId::E1D)));
    }
    return jm;
}

const TableBase& Competition::table(TableId id) const
{
    return const_cast<Competition*>(this)->table(id);
}

std::array<TableId, 12> Competition::storedTableIds()
{
    return {TableId::Jm,  TableId::Trat, TableId::Vitr, TableId::E1,  TableId::E1D, TableId::E2,
            TableId::E2D, TableId::E3,   TableId::E3D,  TableId::E4,  TableId::E4D, TableId::Rev};
}

std::vector<int> Competition::detailRowsOf(int route, int porSt) const
{
    const auto& details = routeDetails(route);
    std::vector<int> rows;
    for (int i = 0; i < details.rowCount(); ++i)
        if (details[i].PorSt == porSt)
            rows.push_back(i);
    return details.sortedRows(indexes::routeDetailDefault(), rows);
}

std::vector<int> Competition::courseRowsOf(int route) const
{
    std::vector<int> rows;
    for (int i = 0; i < trat.rowCount(); ++i)
        if (trat[i].CisEt == route)
            rows.push_back(i);
    return trat.sortedRows(indexes::courseDefault(), rows);
}

int Competition::PocetZav()
{
    // Counts afresh on every call rather than keeping a running total; the callback is told only
    // when one is set.
    int count = 0;
    for (const CrewRecord& crew : jm.rows())
        if (crew.PVR > 0)
            ++count;
    if (crewCountChanged)
        crewCountChanged(count);
    return count;
}

// Why a value does not fit the other values of its row's crew; empty when it
// does. A hand-over time before the crew's FP time is a typing error: the
// answer sheet is handed in after the flight.
QString Competition::rowRefusal(const TableBase& table, int row, const FieldDef& field, const FieldValue& value) const
{
    const int id = int(table.id());
    // Only the CasA field of the E1D..E4D tables is checked against its row; every other edit
    // passes here.
    if (id < int(TableId::E1D) || id > int(TableId::E4D) || !field.is(cdsED::CasA))
        return {};
    const auto& details = ed[std::size_t(id - int(TableId::E1D))];
    const RouteDetailRecord& r = details[row];
    const double handOver = std::get<double>(value);
    // Only a landing-point row with a time is compared; an empty time passes.
    if (r.CisMi != kLandingPoint || isEmptyTime(handOver))
        return {};
    // Searches the same crew's finish-point rows that have a time; a negative clockSecondsBetween
    // from the hand-over to that CasA refuses the value.
    for (const RouteDetailRecord& point : details.rows())
        if (point.PorSt == r.PorSt && point.CisMi == kFinishPoint && !isEmptyTime(point.CasA)
            && clockSecondsBetween(handOver, point.CasA) < 0)
            return QStringLiteral("The hand-over time %1 is before the crew's FP time %2: the answer sheet is "
                                  "handed in after the flight.")
                .arg(formatHms(handOver), formatHms(point.CasA));
    return {};
}

QString Competition::applyEdit(TableBase& table, int row, const FieldDef& field, const FieldValue& value)
{
    // A missing row throws, while a refused value comes back as text for the user.
    if (row < 0 || row >= table.rowCount())
        throw std::out_of_range(
            QStringLiteral("row %1 of %2 does not exist").arg(row).arg(table.schema().name).toStdString());
    // Field checks run first, so rowRefusal only sees values that fit the field's type and bounds.
    QString refusal = refusalOf(field, value);
    if (refusal.isEmpty())
        refusal = rowRefusal(table, row, field, value);
    if (!refusal.isEmpty())
        return refusal;
    void* p = field.address(table.mutableRow(row));
    // Remembered before the change, so an abandoned bulk edit gives it back.
    if (m_bulk && differs(field, p, value, false))
        rememberForRollback(table);
    // Only a real change raises the revision, runs fieldChanged and notifies; an equal value
    // leaves hasUnsavedRows as it was.
    if (differs(field, p, value, true)) {
        ++table.m_revision;
        fieldChanged(table.id(), row, field);
        notify({table.id(), row, false});
    }
    rowPosted(table.id(), row);
    return {};
}

InsertResult Competition::insertRow(TableBase& table, int before)
{
    InsertResult result;
    const TableId id = table.id();
    // A refused insertion returns result untouched, with no snapshot, row or notice.
    if (!newRowAllowed(id, before, table.rowCount()))
        return result;
    // An insertion that the user abandons must never lose the earlier rows;
    // a bulk edit saved them once when it began.
    if (isSavedBeforeInsert(id) && !m_bulk && tablesOpen && !cdsChybi && !dir.isEmpty())
        saveTableQuietly(*this, id, &result.saveError);
    // Does nothing outside a bulk edit; inside, the table is snapshot before the new row.
    rememberForRollback(table);
    const int count = table.rowCount();
    // A negative or too large position appends: with 5 rows, before = -1 or 7 gives at = 5, and
    // before = 2 inserts at 2.
    const int at = (before < 0 || before > count) ? count : before;
    table.insertDefaultRow(at);
    ++table.m_revision;
    newRowDefaults(id, at);
    notify({id, -1, true});
    result.row = at;
    return result;
}

void Competition::deleteRow(TableBase& table, int row)
{
    if (row < 0 || row >= table.rowCount())
        throw std::out_of_range("deleting a row that does not exist");
    rememberForRollback(table);
    // The route is read before removeRow while the row exists; a course row of a valid route marks
    // its course and evaluation stale.
    if (table.id() == TableId::Trat) {
        const int route = trat[row].CisEt;
        if (isRoute(route)) {
            markStale(Stale::Course, route);
            markEvaluationStale(route);
        }
    }
    table.removeRow(row);
    ++table.m_revision;
    rowDeleted(table.id());
    notify({table.id(), -1, true});
}

void Competition::rememberForRollback(TableBase& table)
{
    if (m_bulk)
        m_bulk->remember(table);
}

void Competition::notify(const TableChange& change)
{
    if (m_listeners.empty())
        return;
    // A listener may end its subscription while being told.
    const auto listeners = m_listeners;
    for (const auto& [id, listener] : listeners)
        listener(change);
}

Competition::Subscription Competition::subscribe(std::function<void(const TableChange&)> listener)
{
    // Ids only grow, so an ended subscription's id is never given again and the map tells
    // listeners in subscription order.
    const int id = m_nextListener++;
    m_listeners.emplace(id, std::move(listener));
    return Subscription(this, id);
}

Competition::Subscription::Subscription(Subscription&& other) noexcept
    : m_competition(other.m_competition), m_id(other.m_id)
{
    // The moved-from object forgets the competition, so only one destructor erases the listener.
    other.m_competition = nullptr;
}

Competition::Subscription& Competition::Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        if (m_competition)
            m_competition->m_listeners.erase(m_id);
        m_competition = other.m_competition;
        m_id = other.m_id;
        other.m_competition = nullptr;
    }
    return *this;
}

Competition::Subscription::~Subscription()
{
    if (m_competition)
        m_competition->m_listeners.erase(m_id);
}

bool Competition::hasUnsavedRows(TableId id) const
{
    // Equal revisions mean the file holds the table; rollBack restores a revision, so a table
    // saved before an abandoned bulk edit reads as saved again.
    return table(id).revision() != m_savedRevision[std::size_t(id)];
}

void Competition::markSaved(TableId id)
{
    m_savedRevision[std::size_t(id)] = table(id).revision();
}

WindowShowing::WindowShowing(Competition& competition, ShowingWindow window)
    : m_competition(competition), m_window(window)
{
    // A count, not a flag: two open windows of one kind keep isShowing true until both close.
    ++m_competition.m_showing[int(window)];
}

WindowShowing::~WindowShowing()
{
    --m_competition.m_showing[int(m_window)];
}

ImportingCourse::ImportingCourse(Competition& competition) : m_competition(competition)
{
    ++m_competition.m_importingCourse;
}

ImportingCourse::~ImportingCourse()
{
    --m_competition.m_importingCourse;
}

AfterPostDetached::AfterPostDetached(Competition& competition) : m_competition(competition)
{
    ++m_competition.m_afterPostDetached;
}

AfterPostDetached::~AfterPostDetached()
{
    // Only the last guard to end runs the counter, so nested guards count once.
    if (--m_competition.m_afterPostDetached == 0)
        m_competition.PocetZav();
}

} // namespace rd
