/*
 * Builds the frxPorSt starting list and offers addTitleNote, which appends a centred note under a
 * layout's title. One Vyb predicate drives both the CAT. cell and its heading hfrVyb. A group
 * header keyed on Skup opens each group of crews.
 */
#include "reports/layouts/columns.h"
#include "reports/layouts/layouts.h"

namespace rd::reports::layouts {

Layout frxPorSt()
{
    // The CAT. cell and the printIf of hfrVyb share this predicate. The page header is laid out
    // for the row about to print, so the heading follows that row's Vyb flag.
    const auto categories = [](const RowContext& c) { return c.boolField("Vyb"); };
    Layout l = listLayout(QStringLiteral("frxPorSt"),
                          {
                              {"frPorSt", "Start\nNo", 36, "PorSt", TextFormat::Integer, kCentre},
                              {"frJmeno", "Name", kRestOfRow, "Jmeno"},
                              {"frAK", "Team", 118, "AK"},
                              {"frImatr", "Registration", 70, "Imatr"},
                              {"frPVR", "TAS", 40, "PVR", TextFormat::Integer, kCentre},
                              {"frCasPrip", "DELIVERY\nTIME", 68, "CasPrip", TextFormat::Time, kCentre},
                              {"frCasSt", "TAKE-OFF\nTIME", 68, "CasSt", TextFormat::Time, kCentre},
                              {"frVyb",
                               "CAT.",
                               44,
                               {},
                               TextFormat::Plain,
                               kCentre,
                               [categories](const RowContext& c) {
                                   // The cell prints LTC only when both Vyb and Dvoji are set.
                                   // Otherwise the text is empty, and the filler drops empty texts
                                   // rather than printing them.
                                   return categories(c) && c.boolField("Dvoji") ? QStringLiteral("LTC") : QString();
                               }},
                          },
                          Signatures::JudgeAndDirector, 34);
    // The category heading belongs to lists printed with categories only.
    l.object(QStringLiteral("hfrVyb"))->printIf = categories;

    // The group heading goes before the first crew of every group.
    Band& g = l.addBand(BandKind::GroupHeader, QStringLiteral("GroupHeader1"), 26);
    // A header is placed whenever Skup differs from the previous row's value. It is kept on the
    // same page as the first master row of its group.
    g.groupField = QStringLiteral("Skup");
    g.addText(QStringLiteral("frGroupCaption"), QRectF(2, 6, 80, 18), QStringLiteral("Group No."),
              TextStyle{10, true, kLeft});
    g.addField(QStringLiteral("frSkup"), QRectF(84, 6, 60, 18), QStringLiteral("Skup"), TextFormat::Integer,
               TextStyle{10, true, kLeft});
    return l;
}

// Appends a note under whatever the title band already holds. Without a title band, nothing is
// added.
void addTitleNote(Layout& layout, const QString& name, const QString& text)
{
    Band* title = layout.band(BandKind::Title);
    if (!title)
        return;
    const double height = 22;
    // The label is 4 shorter than the 22 the band grows by, which leaves a gap below it. For
    // example, a title 60 high gets the label at 60–78 and becomes 82 high.
    title->addLabel(name, QRectF(0, title->height, layout.contentWidth(), height - 4), text,
                    TextStyle{9, true, Qt::AlignCenter, true});
    title->height += height;
}

} // namespace rd::reports::layouts
