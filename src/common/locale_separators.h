#pragma once

#include <QChar>
#include <QLocale>

namespace rd {

// The user's time and decimal separators. Everything that depends on them
// takes this as an argument, so the same code runs under any locale.
struct LocaleSeparators {
    QChar time = QLatin1Char(':');
    QChar decimal = QLatin1Char('.');

    static LocaleSeparators fromLocale(const QLocale& locale);
    static LocaleSeparators fromSystem() { return fromLocale(QLocale::system()); }
};

} // namespace rd
