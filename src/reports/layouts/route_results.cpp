/*
 * Builds the frxVys_E result list from resultCrewColumns, then a Registration column and five
 * centred integer columns, signed with Signatures::All.
 */
#include "reports/layouts/columns.h"
#include "reports/layouts/layouts.h"

namespace rd::reports::layouts {

Layout frxVys_E()
{
    std::vector<Column> cols = resultCrewColumns(kRestOfRow, 118, 50);
    cols.push_back({"frImatr", "Registration", 70, "Imatr"});
    // Navig. reads no single field; it prints the row's sum of STrbTP, STrbKrouzeni and STrbVysky.
    // For example, 10, 0 and 5 print "15".
    cols.push_back({"frNavig", "Navig.", 44, {}, TextFormat::Integer, kCentre, [](const RowContext& c) {
                        return QString::number(c.intField("STrbTP") + c.intField("STrbKrouzeni")
                                               + c.intField("STrbVysky"));
                    }});
    cols.push_back({"frSTrbObj", "Observ.", 44, "STrbObj", TextFormat::Integer, kCentre});
    cols.push_back({"frSTrbOst", "Other", 44, "STrbOst", TextFormat::Integer, kCentre});
    cols.push_back({"frSTrbLndCelk", "LND", 44, "STrbLndCelk", TextFormat::Integer, kCentre});
    cols.push_back({"frTrbCelk", "Total", 44, "TrbCelk", TextFormat::Integer, kCentre});
    return listLayout(QStringLiteral("frxVys_E"), cols, Signatures::All);
}

} // namespace rd::reports::layouts
