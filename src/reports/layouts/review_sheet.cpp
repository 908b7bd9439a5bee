/*
 * Builds the chief judge's review sheet as a list with one row per review item; the note column
 * takes whatever width the other seven columns leave, and the sheet carries the judge's signature.
 */
#include "reports/layouts/columns.h"
#include "reports/layouts/layouts.h"

namespace rd::reports::layouts {

Layout frxReview()
{
    return listLayout(QStringLiteral("frxReview"),
                      {
                          {"frId", "Id", 40, "Id"},
                          {"frPorSt", "No", 26, "StartNo", TextFormat::Integer, kCentre},
                          {"frCrew", "Crew", 96, "Crew"},
                          {"frPoint", "Point", 40, "Point", TextFormat::Plain, kCentre},
                          {"frKind", "Item", 66, "Kind"},
                          {"frValue", "Value", 96, "Value"},
                          {"frState", "Mark", 56, "State"},
                          {"frNote", "Note", kRestOfRow, "Note"},
                      },
                      Signatures::Judge);
}

} // namespace rd::reports::layouts
