#include "crews/competitors.h"

#include "common/codepage.h"
#include "common/text_helpers.h"
#include "crews/route_tables.h"
#include "data/backups.h"
#include "data/bulk_edit.h"
#include "data/competition_store.h"
#include "data/routes.h"

#include <QRegularExpression>

#include <algorithm>

namespace rd {

namespace {

bool isEmptyCrew(const CrewRecord& crew)
{
    return crew.Jmeno.trimmed().isEmpty() && crew.AK.trimmed().isEmpty() && crew.Typ.trimmed().isEmpty()
           && crew.Imatr.trimmed().isEmpty();
}

// Stores a value, naming the crew when the field refuses it.
template <class T, class V>
bool store(Competition& c, int row, const Field<CrewRecord, T>& field, const V& value, const QString& where,
           UserDialogs& dialogs)
{
    const QString refusal = c.jm.set(row, field, value);
    if (refusal.isEmpty())
        return true;
    dialogs.error(QStringLiteral("%1: %2").arg(where, refusal));
    return false;
}

bool storeEntry(Competition& c, int row, const CrewEntry& e, const QString& where, UserDialogs& dialogs)
{
    return store(c, row, cdsJm::Jmeno, e.name, where, dialogs) && store(c, row, cdsJm::AK, e.team, where, dialogs)
           && store(c, row, cdsJm::Typ, e.type, where, dialogs)
           && store(c, row, cdsJm::Imatr, e.registration, where, dialogs)
           && store(c, row, cdsJm::PVR, e.tas, where, dialogs)
           && store(c, row, cdsJm::Dvoji, e.lowTime, where, dialogs);
}

std::optional<bool> parseMark(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("1") || t == QLatin1String("yes") || t == QLatin1String("true"))
        return true;
    if (t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("no") || t == QLatin1String("false"))
        return false;
    return std::nullopt;
}

QStringList cellsOf(const QString& line)
{
    const QChar separator =
        line.count(QLatin1Char(';')) >= line.count(QLatin1Char(',')) ? QLatin1Char(';') : QLatin1Char(',');
    return line.split(separator);
}

std::optional<CrewEntry> parseLine(const QString& line, int lineNumber, UserDialogs& dialogs)
{
    const QStringList cells = cellsOf(line);
    const QString where = QStringLiteral("Line %1").arg(lineNumber);
    if (cells.size() != 6) {
        dialogs.error(QStringLiteral("%1: a crew takes six columns (name, team, type, registration, TAS, low-time "
                                     "mark); this line has %2.")
                          .arg(where)
                          .arg(cells.size()));
        return std::nullopt;
    }
    CrewEntry e;
    e.name = cells[0].trimmed();
    e.team = cells[1].trimmed();
    e.type = cells[2].trimmed();
    e.registration = cells[3].trimmed();
    bool ok = false;
    e.tas = cells[4].trimmed().toInt(&ok);
    if (!ok || e.tas < 0) {
        dialogs.error(QStringLiteral("%1: the TAS \"%2\" is not a whole number of knots from 0 up.")
                          .arg(where, withVisibleControls(cells[4].trimmed())));
        return std::nullopt;
    }
    const auto mark = parseMark(cells[5]);
    if (!mark) {
        dialogs.error(QStringLiteral("%1: the low-time mark \"%2\" is not 0 or 1.")
                          .arg(where, withVisibleControls(cells[5].trimmed())));
        return std::nullopt;
    }
    e.lowTime = *mark;
    return e;
}

// A header row names all six columns, each by one of its names; a crew
// whose name merely begins with "Name" or "Jmeno" is a crew.
bool isHeader(const QString& line)
{
    static const QStringList columns[] = {
        {QStringLiteral("jmeno"), QStringLiteral("name"), QStringLiteral("crew")},
        {QStringLiteral("ak"), QStringLiteral("team")},
        {QStringLiteral("typ"), QStringLiteral("type"), QStringLiteral("aircraft type")},
        {QStringLiteral("imatr"), QStringLiteral("registration")},
        {QStringLiteral("pvr"), QStringLiteral("tas")},
        {QStringLiteral("dvoji"), QStringLiteral("low time crew"), QStringLiteral("low-time crew"),
         QStringLiteral("low-time mark"), QStringLiteral("ltc")},
    };
    const QStringList cells = cellsOf(line);
    if (cells.size() != 6)
        return false;
    for (int k = 0; k < 6; ++k)
        if (!columns[k].contains(cells[k].trimmed().toLower()))
            return false;
    return true;
}

} // namespace

void openCompetitors(Competition& c, UserDialogs& dialogs)
{
    BulkEdit bulk(c, dialogs);
    AfterPostDetached detached(c);
    const Settings& s = c.settings;
    const QString colour = isRoute(s.GCisEt) ? routeWord(s.GCisEt) : QString();
    for (int row = 0; row < c.jm.rowCount(); ++row) {
        c.jm.setComputed(row, cdsJm::Nazev, s.GNazev.left(60));
        c.jm.setComputed(row, cdsJm::Nazev1, s.GNazev1.left(60));
        c.jm.setComputed(row, cdsJm::Nazev2, s.GNazev2.left(60));
        c.jm.setComputed(row, cdsJm::Nazev3, s.GNazev3.left(60));
        c.jm.setComputed(row, cdsJm::ClrEt, colour);
    }
    bulk.commit();
}

bool closeCompetitors(Competition& c, UserDialogs& dialogs)
{
    BulkEdit bulk(c, dialogs);
    {
        AfterPostDetached detached(c);
        if (c.jm.rowCount() > kMaxCrews) {
            dialogs.warning(kTooManyCrews);
            const IndexDef byName{QStringLiteral("Jmeno"), {{&cdsJm::Jmeno, false}}};
            std::vector<int> surplus = c.jm.sortedRows(byName);
            surplus.erase(surplus.begin(), surplus.begin() + kMaxCrews);
            std::sort(surplus.rbegin(), surplus.rend());
            for (int row : surplus)
                c.jm.deleteRow(row);
        }
        if (c.jm.rowCount() > 1) {
            for (int row = c.jm.rowCount() - 1; row >= 0; --row)
                if (isEmptyCrew(c.jm[row]))
                    c.jm.deleteRow(row);
            // A reserve holds no starting number, so that it never meets a
            // flying crew's number.
            for (int row = 0; row < c.jm.rowCount(); ++row)
                if (c.jm[row].PVR == 0)
                    for (int route = 1; route <= kRouteCount; ++route)
                        c.jm.setComputed(row, cdsJm::PorStN(route), 0);
        }
    }
    // Numbers and airspeeds may have changed too: every route is brought in
    // line (a route in line changes nothing).
    if (!transferCrewsToAllRoutes(c, dialogs))
        return false;
    return bulk.commit();
}

bool importCrews(Competition& c, const QByteArray& csv, UserDialogs& dialogs)
{
    const QString encoding = foreignEncoding(csv);
    if (!encoding.isEmpty()) {
        dialogs.error(
            QStringLiteral("The crews file is %1, not text in UTF-8 or Windows-1250; save it as UTF-8 "
                           "(or Windows-1250) text and import it again. No crew was added.")
                .arg(encoding == QLatin1String("binary data") ? encoding : encoding + QStringLiteral(" text")));
        return false;
    }
    QStringList lines = decodeUserText(csv).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    std::vector<std::pair<int, CrewEntry>> entries;
    for (int k = 0; k < lines.size(); ++k) {
        const QString line = lines[k].trimmed();
        if (line.isEmpty() || (entries.empty() && k == 0 && isHeader(line)))
            continue;
        const auto entry = parseLine(line, k + 1, dialogs);
        if (!entry)
            return false;
        entries.emplace_back(k + 1, *entry);
    }
    if (c.jm.rowCount() + int(entries.size()) > kMaxCrews) {
        dialogs.error(QStringLiteral("%1 The competition has %2 crews and the file %3.")
                          .arg(kTooManyCrews)
                          .arg(c.jm.rowCount())
                          .arg(entries.size()));
        return false;
    }
    BulkEdit bulk(c, dialogs);
    for (const auto& [lineNumber, entry] : entries) {
        const QString where = QStringLiteral("Line %1").arg(lineNumber);
        if (findCrew(c, entry.name, entry.registration) >= 0) {
            dialogs.error(QStringLiteral("%1: the crew %2 (%3) is already entered.")
                              .arg(where, withVisibleControls(entry.name), withVisibleControls(entry.registration)));
            return false;
        }
        const InsertResult inserted = c.jm.insertRow();
        if (inserted.row < 0) {
            dialogs.error(QStringLiteral("No crew can be added while a starting list is open."));
            return false;
        }
        if (!storeEntry(c, inserted.row, entry, where, dialogs))
            return false;
    }
    return closeCompetitors(c, dialogs) && bulk.commit();
}

int findCrew(const Competition& c, const QString& name, const QString& registration)
{
    for (int row = 0; row < c.jm.rowCount(); ++row)
        if (c.jm[row].Jmeno == name && c.jm[row].Imatr == registration)
            return row;
    return -1;
}

bool setCrew(Competition& c, const QString& name, const QString& registration, const CrewChange& change,
             UserDialogs& dialogs)
{
    // One whole: a refusal anywhere, also by a route, leaves everything as it was.
    BulkEdit bulk(c, dialogs);
    int row = findCrew(c, name, registration);
    const QString where = QStringLiteral("%1 (%2)").arg(withVisibleControls(name), withVisibleControls(registration));
    if (row < 0) {
        if (c.jm.rowCount() >= kMaxCrews) {
            dialogs.error(kTooManyCrews);
            return false;
        }
        row = c.jm.insertRow().row;
        if (row < 0 || !store(c, row, cdsJm::Jmeno, name, where, dialogs)
            || !store(c, row, cdsJm::Imatr, registration, where, dialogs))
            return false;
    }
    if (change.name || change.registration) {
        const int other =
            findCrew(c, change.name.value_or(c.jm[row].Jmeno), change.registration.value_or(c.jm[row].Imatr));
        if (other >= 0 && other != row) {
            dialogs.error(QStringLiteral("%1: there is a crew %2 (%3) already.")
                              .arg(where, c.jm[other].Jmeno, c.jm[other].Imatr));
            return false;
        }
    }
    if ((change.name && !store(c, row, cdsJm::Jmeno, *change.name, where, dialogs))
        || (change.registration && !store(c, row, cdsJm::Imatr, *change.registration, where, dialogs))
        || (change.team && !store(c, row, cdsJm::AK, *change.team, where, dialogs))
        || (change.type && !store(c, row, cdsJm::Typ, *change.type, where, dialogs)))
        return false;
    if (change.tas && (*change.tas < 0 || !store(c, row, cdsJm::PVR, *change.tas, where, dialogs))) {
        if (*change.tas < 0)
            dialogs.error(QStringLiteral("%1: the TAS must not be negative.").arg(where));
        return false;
    }
    if (change.lowTime && !store(c, row, cdsJm::Dvoji, *change.lowTime, where, dialogs))
        return false;
    if (isRoute(change.route)) {
        if (change.startNumber && !setStartingNumber(c, row, change.route, *change.startNumber, dialogs))
            return false;
        if (change.takeOff && !store(c, row, cdsJm::CasStN(change.route), *change.takeOff, where, dialogs))
            return false;
        if (change.group && !store(c, row, cdsJm::SkupN(change.route), *change.group, where, dialogs))
            return false;
    }
    if (!closeCompetitors(c, dialogs) || !bulk.commit())
        return false;
    const int changed = findCrew(c, change.name.value_or(name), change.registration.value_or(registration));
    if (changed < 0)
        return true;
    const CrewRecord& crew = c.jm[changed];
    if (crew.PVR > 0 && std::all_of(std::begin(crew.PorStN), std::end(crew.PorStN), [](qint32 n) { return n == 0; }))
        dialogs.information(QStringLiteral("%1 (%2) holds no starting number on any route: give it one in the "
                                           "starting list of each route it flies.")
                                .arg(crew.Jmeno, crew.Imatr));
    return true;
}

bool setStartingNumber(Competition& c, int row, int route, int number, UserDialogs& dialogs)
{
    const CrewRecord& crew = c.jm[row];
    const QString where = QStringLiteral("%1 (%2)").arg(crew.Jmeno, crew.Imatr);
    if (number < 0 || number > kMaxCrews) {
        dialogs.error(QStringLiteral("%1: a starting number is 1 to %2, or 0 for a crew that does not start the "
                                     "%3 route.")
                          .arg(where)
                          .arg(kMaxCrews)
                          .arg(routeWord(route)));
        return false;
    }
    if (number > 0 && crew.PVR == 0) {
        dialogs.error(
            QStringLiteral("%1 is a reserve (TAS 0) and holds no starting number: enter its TAS first.").arg(where));
        return false;
    }
    for (const CrewRecord& other : c.jm.rows())
        if (number > 0 && &other != &crew && other.PorStN[route - 1] == number) {
            dialogs.error(QStringLiteral("%1: starting number %2 of the %3 route is held by %4 (%5).")
                              .arg(where)
                              .arg(number)
                              .arg(routeWord(route), other.Jmeno, other.Imatr));
            return false;
        }
    const qint16 mask = qint16(1 << (route - 1));
    const qint16 withdrawn = qint16(number == 0 ? crew.spare.Sml1 | mask : crew.spare.Sml1 & ~mask);
    return store(c, row, cdsJm::PorStN(route), number, where, dialogs)
           && store(c, row, cdsJm::WithdrawnRoutes, withdrawn, where, dialogs);
}

bool deleteCrew(Competition& c, const QString& name, const QString& registration, UserDialogs& dialogs)
{
    const int row = findCrew(c, name, registration);
    if (row < 0) {
        dialogs.error(QStringLiteral("There is no crew %1 (%2).")
                          .arg(withVisibleControls(name), withVisibleControls(registration)));
        return false;
    }
    if (!backupBeforeDropping(c, QStringLiteral("deleting the crew %1 (%2)").arg(name, registration), dialogs))
        return false;
    BulkEdit bulk(c, dialogs);
    c.jm.deleteRow(row);
    return closeCompetitors(c, dialogs) && bulk.commit();
}

void numberCrewsForPrint(Competition& c, const std::vector<int>& rows)
{
    AfterPostDetached detached(c);
    int number = 0;
    for (int row : rows)
        c.jm.setComputed(row, cdsJm::PocetZav, ++number);
}

} // namespace rd
