// Makes the competition the crew benchmarks time rallydesk-cli on: 99 crews,
// ten aircraft flown by two crews each, a 37-row route (35 imported rows
// and the two landing rows) computed by the evaluator, the wind of group 1,
// a starting list and the timetable, so that the legs are up to date.
//   crews_bench make PARENT      creates PARENT/Bench
#include "crews/competitors.h"
#include "crews/wind_table.h"
#include "data/competition_store.h"
#include "workflows/crew_workflows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdio>

using namespace rd;

namespace {

QByteArray courseOf35Rows()
{
    QByteArray text = "1,0,1,T/O,49.800000,15.100000,\n1,0,1,T/O,49.801000,15.103000,\n"
                      "1,0,2,SP,49.850000,15.150000,0,500,3000,\n";
    for (int point = 1; point <= 31; ++point) {
        const double angle = point * 0.35;
        text += QStringLiteral("1,%1,4,%2%3,%4,%5,0,500,3000,\n")
                    .arg((point + 1) / 2)
                    .arg(point % 2 ? QLatin1Char('A') : QLatin1Char('B'))
                    .arg(point, 2, 10, QLatin1Char('0'))
                    .arg(49.85 + 0.25 * std::sin(angle), 0, 'f', 6)
                    .arg(15.15 + 0.4 * std::sin(angle / 2), 0, 'f', 6)
                    .toLatin1();
    }
    text += "1,17,5,FP,49.820000,15.050000,\n";
    return text;
}

// Crews 1..20 fly ten aircraft two by two; the others have their own.
QByteArray crewsCsv()
{
    QByteArray csv;
    for (int k = 1; k <= 99; ++k) {
        const QByteArray registration =
            k <= 20 ? "OK-S" + QByteArray::number((k + 1) / 2) : "OK-" + QByteArray::number(k);
        csv += "Pilot " + QByteArray::number(k) + " / Navigator " + QByteArray::number(k) + ";Club "
               + QByteArray::number(k % 12) + ";C172;" + registration + ";" + QByteArray::number(80 + (k * 7) % 50)
               + ";" + (k % 9 == 0 ? "1" : "0") + "\n";
    }
    return csv;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2 || args[0] != QLatin1String("make")) {
        std::fprintf(stderr, "usage: crews_bench make PARENT\n");
        return 2;
    }
    StderrDialogs dialogs(true);
    ScriptedDialogs name;
    name.inputs.push_back(QStringLiteral("Bench"));
    Competition c;
    if (!createCompetition(c, args[1], name) || !importCrews(c, crewsCsv(), dialogs))
        return 1;
    QFile file(c.dir + QStringLiteral("course35.txt"));
    if (!file.open(QIODevice::WriteOnly) || file.write(courseOf35Rows()) <= 0)
        return 1;
    file.close();
    CourseState state;
    CourseContext context{c, dialogs,
                          EvaluatorProgram::besideProgram(app.applicationDirPath() + QStringLiteral("/../bin")), state};
    if (!importCourseFile(context, file.fileName()))
        return 1;
    c.settings.GIntSt[0] = 2 / 1440.0;
    WindChange wind;
    wind.direction = 250;
    wind.speed = 15;
    wind.timeToSp = 10 / 1440.0;
    wind.firstTakeOff = 7 / 24.0;
    if (!setGroupWind(c, 1, 1, wind, dialogs) || !computeAutomaticStartingList(context, 1, {}))
        return 1;
    closeStartingList(c, 1, dialogs);
    NoProgress progress;
    if (!computeTimetable(context, 1, progress).computed || !saveCompetition(c, dialogs))
        return 1;
    std::printf("%d crews, %d course rows, %d detail rows\n", c.jm.rowCount(), int(c.courseRowsOf(1).size()),
                c.routeDetails(1).rowCount());
    return 0;
}
