#include "reports/layouts/columns.h"
#include "reports/layouts/layouts.h"

namespace rd::reports::layouts {

Layout frxChyby()
{
    return listLayout(QStringLiteral("frxChyby"),
                      {
                          {"frPorSt", "Start No", 60, "PorSt", TextFormat::Integer, kCentre},
                          {"frJmeno", "Name", 298, "Jmeno"},
                          {"frSTrbKrouzeni", "Circling", 120, "STrbKrouzeni", TextFormat::Integer, kCentre},
                          {"frSTrbVyskaMin", "Altitude min.", 120, "STrbVyskaMin", TextFormat::Integer, kCentre},
                          {"frSTrbVyskaMax", "Altitude max.", 120, "STrbVyskaMax", TextFormat::Integer, kCentre},
                      },
                      Signatures::All);
}

} // namespace rd::reports::layouts
