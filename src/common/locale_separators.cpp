#include "common/locale_separators.h"

namespace rd {

LocaleSeparators LocaleSeparators::fromLocale(const QLocale& locale)
{
    LocaleSeparators separators;
    const QString decimal = locale.decimalPoint();
    if (decimal.size() == 1)
        separators.decimal = decimal.at(0);
    // The long time format names its separator right after the hours.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    for (QChar c : format) {
        if (c != QLatin1Char('h') && c != QLatin1Char('H') && c != QLatin1Char(' ')) {
            separators.time = c;
            break;
        }
    }
    return separators;
}

} // namespace rd
