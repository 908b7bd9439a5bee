/*
 * Builds the competitor list: start number, name, team, aircraft type, registration, TAS and the
 * low-time-crew mark. The fixed widths add up to 396, which leaves the name column about 322 of
 * the 718 content width. The last column prints "yes" only when boolField("Dvoji") is true and is
 * blank otherwise. The judge and the director sign the list.
 */
#include "reports/layouts/columns.h"
#include "reports/layouts/layouts.h"

namespace rd::reports::layouts {

Layout frxJmena()
{
    return listLayout(
        QStringLiteral("frxJmena"),
        {
            {"frPocetZav", "No.", 32, "PocetZav", TextFormat::Integer, kCentre},
            {"frJmeno", "Name", kRestOfRow, "Jmeno"},
            {"frAK", "Team", 130, "AK"},
            {"frTyp", "Type", 60, "Typ"},
            {"frImatr", "Registration", 70, "Imatr"},
            {"frPVR", "TAS", 40, "PVR", TextFormat::Integer, kCentre},
            {"frDvoji",
             "Low Time Crew",
             64,
             {},
             TextFormat::Plain,
             kCentre,
             [](const RowContext& c) { return c.boolField("Dvoji") ? QStringLiteral("yes") : QString(); }},
        },
        Signatures::JudgeAndDirector);
}

} // namespace rd::reports::layouts
