/*
 * Reads a semicolon-separated crew-fault file into a map keyed by crew number, one fault per line
 * as kind;crew;value, or kind;crew;name;value for the late, missed and dip kinds. Blank lines and
 * lines starting with '#' are skipped. Reading stops at the first line that fails, and a message
 * naming the file, line number and text is returned; an empty string means every line was taken.
 */
#include "crew_plan.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace flights {

// Entries are added to the map passed in; a later line for the same crew and kind overwrites the
// earlier value.
QString readFaults(const QString& path, std::map<int, CrewFaults>& faults)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("%1: cannot be read").arg(path);
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char(';'));
        // A line needs at least three fields, and the crew field must parse as an integer.
        bool ok = f.size() >= 3;
        const int crew = ok ? f[1].toInt(&ok) : 0;
        const QString kind = f[0];
        // Clears ok when field i is missing or is not a number, and returns 0 in that case.
        auto number = [&](int i) {
            bool good = i < f.size();
            const double v = good ? f[i].toDouble(&good) : 0;
            ok = ok && good;
            return v;
        };
        CrewFaults& c = faults[crew];
        if (ok && kind == QLatin1String("interval")) {
            c.fixSeconds = int(number(2));
            // The interval must be 1 to 8 seconds.
            ok = ok && c.fixSeconds >= 1 && c.fixSeconds <= 8;
        } else if (ok && kind == QLatin1String("format")) {
            // The format is set to gac only when the field is exactly "gac"; any other text clears
            // it.
            c.gac = f[2] == QLatin1String("gac");
        } else if (ok && kind == QLatin1String("late") && f.size() == 4) {
            // Needs exactly four fields and is keyed by point name: "late;5;TP3;40" sets
            // lateAt["TP3"] to 40 for crew 5.
            c.lateAt[f[2]] = int(number(3));
        } else if (ok && kind == QLatin1String("missed") && f.size() == 4) {
            c.missed = f[2];
            c.missedByMetres = number(3);
        } else if (ok && kind == QLatin1String("dip") && f.size() == 4) {
            c.dipAfter = f[2];
            c.dipFeet = number(3);
        } else if (ok && kind == QLatin1String("hand-in")) {
            c.handInMinutes = int(number(2));
        } else {
            ok = false;
        }
        if (!ok)
            return QStringLiteral("%1 line %2: '%3' is not a crew fault").arg(path).arg(lineNumber).arg(line);
    }
    // An empty string means the whole file was read.
    return {};
}

} // namespace flights
