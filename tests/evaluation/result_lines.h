#pragma once

// Result lines as the evaluator writes them, for the tests of their reading.
#include <QString>
#include <QStringList>

#include <vector>

struct Block {
    int leg = 0;
    int kind = 4;
    QString name = QStringLiteral("TP");
    QString time; // "hh.mm.ss"; empty: not passed
    int below = 0, above = 0, circling = 0;
};

// "CCC,N,00" or "CCC,A,LL", then one block of 31 characters per point.
inline QString resultLine(int crew, const std::vector<Block>& blocks, int trackErrorLeg = -1)
{
    QString line = QStringLiteral("%1,%2,%3")
                       .arg(crew, 3, 10, QLatin1Char('0'))
                       .arg(trackErrorLeg < 0 ? QStringLiteral("N") : QStringLiteral("A"))
                       .arg(std::max(trackErrorLeg, 0), 2, 10, QLatin1Char('0'));
    for (const Block& b : blocks)
        line += QStringLiteral(",%1,%2,%3,%4,N,%5,%6,%7")
                    .arg(b.leg, 2, 10, QLatin1Char('0'))
                    .arg(b.kind)
                    .arg(b.name.rightJustified(5, QLatin1Char(' ')))
                    .arg(b.time.isEmpty() ? QStringLiteral("  .  .  ") : b.time)
                    .arg(b.below, 2, 10, QLatin1Char('0'))
                    .arg(b.above, 2, 10, QLatin1Char('0'))
                    .arg(b.circling, 2, 10, QLatin1Char('0'));
    return line;
}

// The six points of a short route: two T/O, SP, two TPs, FP.
inline std::vector<Block> sixPoints(const QStringList& times)
{
    const int kinds[] = {1, 1, 2, 4, 4, 5};
    const char* names[] = {"T/O", "T/O", "SP", "TP1", "TP2", "FP"};
    std::vector<Block> blocks;
    for (int i = 0; i < 6; ++i)
        blocks.push_back({i < 3 ? 0 : i - 2, kinds[i], QString::fromLatin1(names[i]), times.value(i)});
    return blocks;
}
