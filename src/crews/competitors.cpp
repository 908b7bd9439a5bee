/*
 * Keeps the crew table c.jm: refreshing computed fields, CSV import, changing or deleting one
 * crew, and starting numbers. A crew is identified by its name and registration together, exactly
 * as stored. The changing functions run inside a BulkEdit and return its commit. closeCompetitors
 * is their shared final step: it trims the table to kMaxCrews, drops blank crews, clears reserves'
 * numbers and brings every route in line.
 */
#include "crews/competitors.h"

#include "common/text_helpers.h"
#include "crews/route_tables.h"
#include "crews/stored_results.h"
#include "data/backups.h"
#include "data/bulk_edit.h"
#include "data/competition_store.h"
#include "data/routes.h"

#include <algorithm>

namespace rd {

namespace {

// A crew counts as empty only on its four text fields after trimming; TAS and numbers are not
// looked at.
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
    // Fields are stored in this order and storing stops at the first refusal, which has already
    // been reported with `where`.
    return store(c, row, cdsJm::Jmeno, e.name, where, dialogs) && store(c, row, cdsJm::AK, e.team, where, dialogs)
           && store(c, row, cdsJm::Typ, e.type, where, dialogs)
           && store(c, row, cdsJm::Imatr, e.registration, where, dialogs)
           && store(c, row, cdsJm::PVR, e.tas, where, dialogs)
           && store(c, row, cdsJm::Dvoji, e.lowTime, where, dialogs);
}

// "Name (registration)" of each crew, one a line, with what is stored for
// it on the routes it flies.
QString crewsWithResults(const Competition& c, const std::vector<int>& rows)
{
    QStringList lines;
    for (int row : rows) {
        const CrewRecord& crew = c.jm[row];
        QStringList stored;
        // PorStN holds one number per route at index route - 1; a number below 1 means the crew
        // does not start that route and is not searched.
        for (int route = 1; route <= kRouteCount; ++route) {
            const int number = crew.PorStN[route - 1];
            if (number < 1)
                continue;
            const QStringList found = storedResultsOf(c, route, number);
            if (!found.isEmpty())
                stored << QStringLiteral("%1 route: %2").arg(routeWord(route), found.join(QStringLiteral(", ")));
        }
        QString line = QStringLiteral("%1 (%2)").arg(withVisibleControls(crew.Jmeno), withVisibleControls(crew.Imatr));
        if (!stored.isEmpty())
            line += QStringLiteral(" with ") + stored.join(QStringLiteral("; "));
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void openCompetitors(Competition& c, UserDialogs& dialogs)
{
    BulkEdit bulk(c, dialogs);
    AfterPostDetached detached(c);
    const Settings& s = c.settings;
    // ClrEt gets the current route's word, or an empty text when GCisEt is not a route.
    const QString colour = isRoute(s.GCisEt) ? routeWord(s.GCisEt) : QString();
    for (int row = 0; row < c.jm.rowCount(); ++row) {
        // The four competition titles are copied into every crew row, cut to 60 characters each.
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
            // Rows are sorted by name and the first kMaxCrews are kept, so with 3 crews over the
            // limit the last 3 by name are deleted.
            const IndexDef byName{QStringLiteral("Jmeno"), {{&cdsJm::Jmeno, false}}};
            std::vector<int> surplus = c.jm.sortedRows(byName);
            surplus.erase(surplus.begin(), surplus.begin() + kMaxCrews);
            // Rows are deleted from the highest index down, so each deletion leaves the indexes
            // still to delete unchanged.
            std::sort(surplus.rbegin(), surplus.rend());
            for (int row : surplus)
                c.jm.deleteRow(row);
        }
        // Blank crews are dropped only while more than one crew exists, walking backwards so the
        // indexes still to visit stay valid.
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

bool importCrews(Competition& c, const QByteArray& csv, UserDialogs& dialogs, CrewImport mode)
{
    // Reading the file reports its own errors; an unreadable file returns false and changes
    // nothing.
    const auto file = readCrewFile(csv, dialogs);
    return file && importCrews(c, *file, dialogs, mode);
}

bool importCrews(Competition& c, const CrewFile& file, UserDialogs& dialogs, CrewImport mode)
{
    const bool replace = mode == CrewImport::Replace;
    const int kept = replace ? 0 : c.jm.rowCount();
    // On replace the current crews do not count, e.g. 30 crews already entered plus 25 in the file
    // are checked as 25 in replace mode and 55 otherwise.
    if (kept + int(file.rows.size()) > kMaxCrews) {
        dialogs.error(QStringLiteral("%1 The competition has %2 crews and the file %3.")
                          .arg(kTooManyCrews)
                          .arg(kept)
                          .arg(file.rows.size()));
        return false;
    }
    // Replacing keeps a crew of the file already entered (by name and
    // registration) with its numbers and results; the others go.
    std::vector<int> leaving;
    if (replace) {
        for (int row = 0; row < c.jm.rowCount(); ++row) {
            const CrewRecord& crew = c.jm[row];
            const bool inFile = std::any_of(file.rows.begin(), file.rows.end(), [&](const CrewFileRow& r) {
                return r.crew.name == crew.Jmeno && r.crew.registration == crew.Imatr;
            });
            if (!inFile && !isEmptyCrew(crew))
                leaving.push_back(row);
        }
        // The user sees each crew that would leave, with its stored results, and may stop; a
        // backup is made before any of them is deleted.
        if (!leaving.empty()
            && !dialogs.question(QStringLiteral("Replacing the crews by those of the file deletes these %1 crews, "
                                                "which the file does not hold:\n%2\nGo on?")
                                     .arg(leaving.size())
                                     .arg(crewsWithResults(c, leaving))))
            return false;
        if (!leaving.empty() && !backupBeforeDropping(c, QStringLiteral("replacing the crews by a file"), dialogs))
            return false;
    }
    BulkEdit bulk(c, dialogs);
    // Deleted from the highest row down, so the other row indexes gathered above stay valid.
    std::sort(leaving.rbegin(), leaving.rend());
    for (int row : leaving)
        c.jm.deleteRow(row);
    for (std::size_t k = 0; k < file.rows.size(); ++k) {
        const CrewFileRow& r = file.rows[k];
        const QString where = QStringLiteral("Line %1").arg(r.line);
        // A crew appearing twice in the file is refused on its second line; in add mode a crew
        // already in the table is refused too, while replace mode rewrites that crew's fields from
        // the file.
        const auto twice = std::find_if(file.rows.begin(), file.rows.begin() + qsizetype(k), [&](const CrewFileRow& o) {
            return o.crew.name == r.crew.name && o.crew.registration == r.crew.registration;
        });
        int row = findCrew(c, r.crew.name, r.crew.registration);
        if (twice != file.rows.begin() + qsizetype(k) || (row >= 0 && !replace)) {
            dialogs.error(QStringLiteral("%1: the crew %2 (%3) is already entered.")
                              .arg(where, withVisibleControls(r.crew.name), withVisibleControls(r.crew.registration)));
            return false;
        }
        if (row < 0) {
            // A negative row from insertRow is read as a starting list being open.
            row = c.jm.insertRow().row;
            if (row < 0) {
                dialogs.error(QStringLiteral("No crew can be added while a starting list is open."));
                return false;
            }
        }
        if (!storeEntry(c, row, r.crew, where, dialogs))
            return false;
    }
    // The imported rows go through the same closing step as a manual edit before the bulk edit
    // commits.
    return closeCompetitors(c, dialogs) && bulk.commit();
}

// Exact, case-sensitive match on both fields; the first matching row wins, -1 when none matches.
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
        // A new crew is refused once the table holds kMaxCrews.
        if (c.jm.rowCount() >= kMaxCrews) {
            dialogs.error(kTooManyCrews);
            return false;
        }
        row = c.jm.insertRow().row;
        // A new crew gets its name and registration before any other change, so the rename check
        // below compares against them.
        if (row < 0 || !store(c, row, cdsJm::Jmeno, name, where, dialogs)
            || !store(c, row, cdsJm::Imatr, registration, where, dialogs))
            return false;
    }
    if (change.name || change.registration) {
        // A field not being changed keeps its current value, so a rename is checked for a clash
        // with any other crew.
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
    // A negative TAS is refused before storing; the error is shown here because store did not run.
    if (change.tas && (*change.tas < 0 || !store(c, row, cdsJm::PVR, *change.tas, where, dialogs))) {
        if (*change.tas < 0)
            dialogs.error(QStringLiteral("%1: the TAS must not be negative.").arg(where));
        return false;
    }
    if (change.lowTime && !store(c, row, cdsJm::Dvoji, *change.lowTime, where, dialogs))
        return false;
    // Starting number, take-off time and group are applied only when change.route names a route.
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
    // The crew is looked up again, since closeCompetitors may delete rows and shift indexes; it is
    // not found when the closing step dropped it.
    const int changed = findCrew(c, change.name.value_or(name), change.registration.value_or(registration));
    if (changed < 0)
        return true;
    const CrewRecord& crew = c.jm[changed];
    // A flying crew (TAS above 0) with no starting number on any route gets a reminder, and the
    // change still succeeds.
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
    // 0 withdraws the crew from the route; 1 to kMaxCrews are the only other accepted numbers.
    if (number < 0 || number > kMaxCrews) {
        dialogs.error(QStringLiteral("%1: a starting number is 1 to %2, or 0 for a crew that does not start the "
                                     "%3 route.")
                          .arg(where)
                          .arg(kMaxCrews)
                          .arg(routeWord(route)));
        return false;
    }
    // A reserve has TAS 0 and may only hold 0.
    if (number > 0 && crew.PVR == 0) {
        dialogs.error(
            QStringLiteral("%1 is a reserve (TAS 0) and holds no starting number: enter its TAS first.").arg(where));
        return false;
    }
    // Numbers above 0 must be unique within the route; any number of crews may hold 0.
    for (const CrewRecord& other : c.jm.rows())
        if (number > 0 && &other != &crew && other.PorStN[route - 1] == number) {
            dialogs.error(QStringLiteral("%1: starting number %2 of the %3 route is held by %4 (%5).")
                              .arg(where)
                              .arg(number)
                              .arg(routeWord(route), other.Jmeno, other.Imatr));
            return false;
        }
    // Bit route - 1 marks the route: for route 3 the mask is 4, so Sml1 of 1 becomes 5 when the
    // number is 0 and stays 1 otherwise.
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
    // The backup comes first; if it fails nothing is deleted.
    if (!backupBeforeDropping(c, QStringLiteral("deleting the crew %1 (%2)").arg(name, registration), dialogs))
        return false;
    BulkEdit bulk(c, dialogs);
    c.jm.deleteRow(row);
    return closeCompetitors(c, dialogs) && bulk.commit();
}

// Crews are numbered from 1 in the order given, e.g. rows {5, 2, 9} get 1, 2 and 3.
void numberCrewsForPrint(Competition& c, const std::vector<int>& rows)
{
    AfterPostDetached detached(c);
    int number = 0;
    for (int row : rows)
        c.jm.setComputed(row, cdsJm::PocetZav, ++number);
}

} // namespace rd
