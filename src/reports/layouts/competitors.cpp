#include "reports/layouts/columns.h"
#include "reports/layouts/layouts.h"

namespace rd::reports::layouts {

Layout frxJmena()
{
    return listLayout(
        QStringLiteral("frxJmena"),
        {
            {"frPocetZav", "No.", 40, "PocetZav", TextFormat::Integer, kCentre},
            {"frJmeno", "Name", 230, "Jmeno"},
            {"frAK", "Team", 130, "AK"},
            {"frTyp", "Type", 80, "Typ"},
            {"frImatr", "Registration", 95, "Imatr"},
            {"frPVR", "TAS", 55, "PVR", TextFormat::Integer, kCentre},
            {"frDvoji",
             "Low Time Crew",
             88,
             {},
             TextFormat::Plain,
             kCentre,
             [](const RowContext& c) { return c.boolField("Dvoji") ? QStringLiteral("yes") : QString(); }},
        },
        Signatures::JudgeAndDirector);
}

} // namespace rd::reports::layouts
