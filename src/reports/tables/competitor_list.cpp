/*
 * Builds the competitor list report. competitorOrderIndex turns a sort choice into index keys, and
 * competitorListRows picks and orders the cdsJm rows. competitorList wraps those rows in a
 * TableRows source under the frxJmena layout with the common heading. PreparedReport keeps the
 * rows source alive beside the report, which only points at it. competitorListPdf fills and writes
 * the report in one call.
 */
#include "reports/tables/competitor_list.h"

#include "data/competition.h"
#include "data/schemas.h"
#include "reports/common_heading.h"
#include "reports/layouts/layouts.h"
#include "reports/output.h"
#include "reports/tables/settings_heading.h"

namespace rd::reports {

IndexDef competitorOrderIndex(CompetitorOrder order)
{
    const auto keys = [](std::initializer_list<const void*> fields) {
        IndexDef index;
        for (const void* f : fields)
            index.keys.push_back({f, false});
        return index;
    };
    using namespace cdsJm;
    switch (order) {
    case CompetitorOrder::Name: return keys({&Jmeno, &AK});
    case CompetitorOrder::Team: return keys({&AK, &Jmeno, &Imatr});
    case CompetitorOrder::Type: return keys({&Typ, &AK, &Jmeno});
    case CompetitorOrder::Registration: return keys({&Imatr, &AK, &Jmeno});
    // TAS uses the predefined PVR index instead of a list of keys.
    case CompetitorOrder::TAS: return indexes::cdsJmPVR();
    case CompetitorOrder::None: break;
    }
    // None, and any value the switch does not return for, yields an IndexDef with no keys.
    return {};
}

std::optional<CompetitorOrder> competitorOrderFromText(const QString& text)
{
    // Matching ignores case and surrounding spaces, so " Tas " gives TAS. Any other text, empty
    // included, gives nullopt.
    const QString t = text.trimmed().toLower();
    const std::pair<const char*, CompetitorOrder> names[] = {
        {"name", CompetitorOrder::Name}, {"team", CompetitorOrder::Team},
        {"type", CompetitorOrder::Type}, {"registration", CompetitorOrder::Registration},
        {"tas", CompetitorOrder::TAS},   {"none", CompetitorOrder::None}};
    for (const auto& [name, order] : names)
        if (t == QLatin1String(name))
            return order;
    return std::nullopt;
}

std::vector<int> competitorListRows(const Competition& competition, CompetitorOrder order, bool unfiltered)
{
    std::vector<int> rows = TableRows::allRows(competition.jm);
    // Sorting happens only for a chosen order; None keeps the allRows order.
    if (order != CompetitorOrder::None)
        rows = competition.jm.sortedRows(competitorOrderIndex(order), rows);
    if (!unfiltered)
        std::erase_if(rows, [&](int r) { return competition.jm[r].PVR <= 0; });
    return rows;
}

PreparedReport competitorList(const Competition& competition, CompetitorOrder order, bool unfiltered)
{
    const std::vector<int> rows = competitorListRows(competition, order, unfiltered);
    PreparedReport prepared;
    // The rows source is heap-owned by prepared, so the pointer given to setRows stays valid when
    // prepared is moved out.
    prepared.rows = std::make_unique<TableRows>(competition.jm, rows);
    prepared.report = Report(layouts::frxJmena());
    fillCommonHeading(prepared.report,
                      headingFromSettings(competition.settings, QStringLiteral("Competitor's list"), competition.dir));
    prepared.report.setRows(prepared.rows.get());
    // The unfiltered list gets fixed rows (32, 8). Otherwise applyRowHeight sizes the rows from
    // the number of listed crews, together with frPocetZav.
    if (unfiltered)
        setRowHeight(prepared.report.layout(), 32, 8);
    else
        applyRowHeight(prepared.report.layout(), int(rows.size()), QStringLiteral("frPocetZav"));
    return prepared;
}

QString competitorListPdf(const Competition& competition, CompetitorOrder order, const QString& pdfPath)
{
    PreparedReport prepared = competitorList(competition, order);
    // prepared, which owns the rows, lives until writePdf returns, because prepare() reads the row
    // source.
    return writePdf(prepared.report.prepare(), pdfPath);
}

} // namespace rd::reports
