#include "reports/layouts/columns.h"
#include "reports/layouts/layouts.h"

namespace rd::reports::layouts {

Layout frxVys_E()
{
    std::vector<Column> cols = resultCrewColumns(170, 120, 70);
    cols.push_back({"frImatr", "Registration", 78, "Imatr"});
    cols.push_back({"frNavig", "Navig.", 48, {}, TextFormat::Integer, kCentre, [](const RowContext& c) {
                        return QString::number(c.intField("STrbTP") + c.intField("STrbKrouzeni")
                                               + c.intField("STrbVysky"));
                    }});
    cols.push_back({"frSTrbObj", "Observ.", 48, "STrbObj", TextFormat::Integer, kCentre});
    cols.push_back({"frSTrbOst", "Other", 48, "STrbOst", TextFormat::Integer, kCentre});
    cols.push_back({"frSTrbLndCelk", "LND", 48, "STrbLndCelk", TextFormat::Integer, kCentre});
    cols.push_back({"frTrbCelk", "Total", 48, "TrbCelk", TextFormat::Integer, kCentre});
    return listLayout(QStringLiteral("frxVys_E"), cols, Signatures::All);
}

} // namespace rd::reports::layouts
