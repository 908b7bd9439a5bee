// Runs many random sequences of the office's edits (tests/e2e/competition_days.h)
// and prints how many steps and sequences ran without a difference, with the
// first failure of each sequence that had one, and the failures by kind.
// Usage: competition_days_bench BIN_DIR [SEQUENCES] [SEED] [STEPS]
#include "e2e/competition_days.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 5) {
        std::fprintf(stderr, "usage: competition_days_bench BIN_DIR [SEQUENCES] [SEED] [STEPS]\n");
        return 2;
    }
    const int sequences = args.value(2, QStringLiteral("50")).toInt();
    const unsigned seed = args.value(3, QStringLiteral("1")).toUInt();
    const int steps = args.value(4, QStringLiteral("12")).toInt();
    int cleanSequences = 0, cleanSteps = 0;
    std::map<QString, int> kinds;
    for (int k = 0; k < sequences; ++k) {
        QTemporaryDir work;
        QString report;
        const int passed = days::runSequence(work.path(), args[1], seed + unsigned(k), steps, &report);
        cleanSteps += passed;
        if (passed == steps) {
            ++cleanSequences;
            continue;
        }
        std::printf("%s\n\n", qPrintable(report));
        // The failing step and the first line of its failure.
        const QStringList lines = report.split(u'\n');
        static const QRegularExpression numbers(QStringLiteral("\\d+"));
        QString last = lines.value(1).section(QStringLiteral("; "), -1).remove(QStringLiteral("steps: ")).trimmed();
        QString what = lines.value(2).trimmed().section(u':', 0, 0);
        kinds[last.replace(numbers, QStringLiteral("#")) + QStringLiteral(" -> ")
              + what.replace(numbers, QStringLiteral("#"))]++;
        std::fflush(stdout);
    }
    std::printf("failures by step and kind:\n");
    for (const auto& [kind, count] : kinds)
        std::printf("  %4d  %s\n", count, qPrintable(kind));
    std::printf("%d of %d sequences and %d of %d steps ran without a difference (seeds %u..%u, %d steps each)\n",
                cleanSequences, sequences, cleanSteps, sequences * steps, seed, seed + unsigned(sequences) - 1, steps);
    return cleanSequences == sequences ? 0 : 1;
}
