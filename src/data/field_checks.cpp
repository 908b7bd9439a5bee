/*
 * Builds the texts that refuse two kinds of input: a crew's true airspeed outside the ranges set
 * in field_checks.h, and a text holding a control character found by firstControlCharacter. Each
 * returns an empty string when the value passes.
 */
#include "data/field_checks.h"

#include "common/text_helpers.h"

namespace rd {

QString tasRefusal(qint64 tas)
{
    // Two accepted ranges with a gap between them: with kTeamOnlyTas 10, kLowestTas 20 and
    // kHighestTas 300, a TAS of 15 or 301 is refused, while 0, 7 and 120 pass.
    if ((tas >= 0 && tas <= kTeamOnlyTas) || (tas >= kLowestTas && tas <= kHighestTas))
        return {};
    return QStringLiteral("A TAS of %1 kt is not possible: a crew flies at %2 to %3 kt, or has 0 to stay off the "
                          "starting lists (1 to %4 marks a crew that counts for its team only).")
        .arg(tas)
        .arg(kLowestTas)
        .arg(kHighestTas)
        .arg(kTeamOnlyTas);
}

QString controlCharacterRefusal(const QString& fieldName, const QString& text)
{
    const QChar c = firstControlCharacter(text);
    if (c.isNull())
        return {};
    // The code point is shown as at least four upper-case hex digits, so ESC (27) reads U+001B.
    return QStringLiteral("'%1' must not hold control characters (it holds U+%2); it was not stored.")
        .arg(fieldName, QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

} // namespace rd
