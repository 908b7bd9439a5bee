/*
 * Turns landing judges' input into stored crew values. It looks up fault captions, maps an area
 * letter to its penalty, and picks fault points from Settings. Both entry functions store the
 * penalty first and then the letter or tick, returning at the first refused set.
 */
#include "scoring/landing_entry.h"

namespace rd {

QString landingFaultCaption(int item)
{
    static const char* const captions[kLandingItems] = {
        "&1 Landig out of landing box, rolling out of box",
        "&2 Applying power after touchdown, within the lnd. box",
        "&3 Go around without touching ground, (without being forced)",
        "&4 Go around instead of full stop",
        "&5 No attempt to land at designated landing field",
        "&6 Abnormal landing",
    };
    // Item numbers outside 1..kLandingItems give an empty caption.
    return item >= 1 && item <= kLandingItems ? QString::fromLatin1(captions[item - 1]) : QString();
}

bool landingExists(const Settings& settings, int landing)
{
    // Any landing number other than 1 or 2 is false.
    return landing == 1 || (landing == 2 && settings.GDvePrist);
}

std::optional<qint32> areaPenalty(const Settings& settings, const QString& letter)
{
    const QString upper = letter.toUpper();
    // An empty text or "0" means no area and scores 0.
    if (upper.isEmpty() || upper == QLatin1String("0"))
        return 0;
    if (upper.size() != 1)
        return std::nullopt;
    const QChar c = upper.at(0);
    if (c >= QLatin1Char('A') && c <= QLatin1Char('H'))
        return settings.GArea[c.unicode() - 'A'];
    if (c == QLatin1Char('X'))
        return settings.GAreaX;
    if (c == QLatin1Char('Y'))
        return settings.GAreaY;
    return std::nullopt;
}

qint32 landingFaultPenalty(const Settings& s, int item, bool b)
{
    switch (item) {
    // The flag selects the low-time-crew (B) constant of each pair.
    case 1: return b ? s.GOut1B : s.GOut1;
    case 2: return b ? s.GPWRB : s.GPWR;
    case 3: return b ? s.GNo_TaGB : s.GNo_TaG;
    case 4: return b ? s.GAfter_TaGB : s.GAfter_TaG;
    case 5: return b ? s.GNo_LNDB : s.GNo_LND;
    case 6: return b ? s.GAbnB : s.GAbn;
    default: return 0;
    }
}

QString enterAreaLetter(Competition& competition, int route, int crewRow, int landing, const QString& text)
{
    // The letter is stored upper-cased, so "c" is stored as "C" with the penalty GArea[2].
    const QString letter = text.toUpper();
    const std::optional<qint32> penalty = areaPenalty(competition.settings, letter);
    if (!penalty)
        return kWrongAssignment + QStringLiteral(" The area letters are A to H, X and Y, or 0 for none.");
    auto& crews = competition.routeCrews(route);
    // A refused penalty returns at once and leaves the letter as it was.
    const QString refused = crews.set(crewRow, cdsE::TrbLndMetry(landing), *penalty);
    if (!refused.isEmpty())
        return refused;
    return crews.set(crewRow, cdsE::AreaLetter(landing), letter);
}

QString enterLandingFault(Competition& competition, int route, int crewRow, int landing, int item, bool found)
{
    auto& crews = competition.routeCrews(route);
    // The crew's Dvoji is passed as the low-time-crew flag. A cleared fault stores 0.
    const qint32 penalty = found ? landingFaultPenalty(competition.settings, item, crews[crewRow].Dvoji) : 0;
    const QString refused = crews.set(crewRow, cdsE::TrbLnd(landing, item), penalty);
    if (!refused.isEmpty())
        return refused;
    return crews.set(crewRow, cdsE::TrbLndB(landing, item), found);
}

} // namespace rd
