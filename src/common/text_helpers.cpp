#include "common/text_helpers.h"

namespace rd {

namespace {

int positionAfterNth(const QString& s, QChar separator, int n)
{
    int position = 1;
    int from = 0;
    for (int i = 0; i < n; ++i) {
        const int found = s.indexOf(separator, from);
        if (found < 0)
            break;
        position = found + 2; // 1-based index of the character after it
        from = found + 1;
    }
    return position;
}

} // namespace

int Carka(const QString& s, int n)
{
    if (s.count(QLatin1Char(',')) < n)
        return 222;
    return positionAfterNth(s, QLatin1Char(','), n);
}

int PrvniZnak(const QString& s, int n)
{
    return positionAfterNth(s, QLatin1Char('_'), n);
}

QString UprStr(QString s)
{
    while (s.size() >= 2 && s.endsWith(QLatin1Char('0')) && s.at(s.size() - 2) != QLatin1Char('.'))
        s.chop(1);
    return s;
}

} // namespace rd
