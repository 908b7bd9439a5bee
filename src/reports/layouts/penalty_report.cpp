/*
 * Builds the list of crews with circling or altitude penalties: start number, a name column taking
 * the rest of the row, and the three penalty sums, each 100 wide and centred.
 */
#include "reports/layouts/columns.h"
#include "reports/layouts/layouts.h"

namespace rd::reports::layouts {

Layout frxChyby()
{
    return listLayout(QStringLiteral("frxChyby"),
                      {
                          {"frPorSt", "Start No", 48, "PorSt", TextFormat::Integer, kCentre},
                          {"frJmeno", "Name", kRestOfRow, "Jmeno"},
                          {"frSTrbKrouzeni", "Circling", 100, "STrbKrouzeni", TextFormat::Integer, kCentre},
                          {"frSTrbVyskaMin", "Altitude min.", 100, "STrbVyskaMin", TextFormat::Integer, kCentre},
                          {"frSTrbVyskaMax", "Altitude max.", 100, "STrbVyskaMax", TextFormat::Integer, kCentre},
                      },
                      Signatures::All);
}

} // namespace rd::reports::layouts
