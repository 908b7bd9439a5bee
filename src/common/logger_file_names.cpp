#include "common/logger_file_names.h"

#include <algorithm>

namespace rd {

namespace {

struct NumberPrefix {
    int value = 0;
    qsizetype start = 0; // where the digits begin in the name
    qsizetype end = 0;   // one past the last digit
};

// How the evaluator reads the first two characters of a name.
NumberPrefix numberPrefix(const QString& name)
{
    const QString head = name.left(2);
    NumberPrefix p;
    qsizetype i = 0;
    while (i < head.size() && (head[i] == QLatin1Char(' ') || head[i] == QLatin1Char('\t')))
        ++i;
    // A sign reads as the evaluator reads it: a negative number gives 0.
    if (i < head.size() && head[i] == QLatin1Char('-'))
        return {};
    if (i < head.size() && head[i] == QLatin1Char('+'))
        ++i;
    p.start = p.end = i;
    for (; i < head.size() && head[i] >= QLatin1Char('0') && head[i] <= QLatin1Char('9'); ++i)
        p.value = p.value * 10 + (head[i].unicode() - '0');
    p.end = i;
    return p;
}

} // namespace

int crewNumberOfLoggerFile(const QString& path)
{
    const qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return numberPrefix(path.mid(separator + 1)).value;
}

QString loggerFileNameWithNumber(const QString& name, int number)
{
    const NumberPrefix p = numberPrefix(name);
    const qsizetype width = std::max<qsizetype>(p.end - p.start, 1);
    // Two digits after a sign or blank would not fit the two characters read.
    const qsizetype from = number > 9 ? 0 : p.start;
    return name.left(from) + QString::number(number).rightJustified(width, QLatin1Char('0')) + name.mid(p.end);
}

} // namespace rd
