/*
 * Maps routes 1..kRouteCount to colour words and letters, gives flown-order ordinals, and parses a
 * route from a number or a colour word.
 */
#include "data/routes.h"

namespace rd {

namespace {
const char* const kWords[] = {"RED", "GREEN", "BLUE", "YELLOW"};
} // namespace

bool isRoute(int route)
{
    return route >= 1 && route <= kRouteCount;
}

QChar routeLetter(int route)
{
    // The letter is the colour word's first character, so route 3 gives 'B'; any other number
    // gives 'X'.
    return isRoute(route) ? QLatin1Char(kWords[route - 1][0]) : QLatin1Char('X');
}

QString routeWord(int route)
{
    return isRoute(route) ? QString::fromLatin1(kWords[route - 1]) : QString();
}

QString flownOrderOrdinal(int order)
{
    static const char* const ordinals[] = {"1st", "2nd", "3rd", "4th"};
    return order >= 1 && order <= 4 ? QString::fromLatin1(ordinals[order - 1]) : QString();
}

std::optional<int> parseRoute(const QString& text)
{
    const QString t = text.trimmed();
    bool number = false;
    const int index = t.toInt(&number);
    // A numeric text is never tried as a colour word, so "5" gives nothing.
    if (number)
        return isRoute(index) ? std::optional<int>(index) : std::nullopt;
    for (int route = 1; route <= kRouteCount; ++route)
        if (t.compare(QLatin1String(kWords[route - 1]), Qt::CaseInsensitive) == 0)
            return route;
    return std::nullopt;
}

} // namespace rd
