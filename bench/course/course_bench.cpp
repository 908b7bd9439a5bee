// Course import and route computation, evaluator run included.
//   course_bench make PARENT      creates PARENT/Bench with a 35-row course file
//   course_bench import DIR       empties route RED, imports the file, computes it
// Time the second form over several runs (see run.sh).
#include "course/course_editing.h"
#include "data/competition_store.h"
#include "workflows/course_workflows.h"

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
    // Leg numbers stop at 20: two points a leg, a check point before its TP.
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

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    StderrDialogs dialogs(true);
    if (args.size() == 2 && args[0] == QLatin1String("make")) {
        ScriptedDialogs name;
        name.inputs.push_back(QStringLiteral("Bench"));
        Competition c;
        if (!createCompetition(c, args[1], name))
            return 1;
        QFile file(c.dir + QStringLiteral("course35.txt"));
        return file.open(QIODevice::WriteOnly) && file.write(courseOf35Rows()) > 0 ? 0 : 1;
    }
    if (args.size() == 2 && args[0] == QLatin1String("import")) {
        Competition c;
        if (openCompetition(c, args[1], dialogs) != OpenOutcome::Opened)
            return 1;
        emptyRoute(c, 1);
        CourseState state;
        CourseContext context{
            c, dialogs, EvaluatorProgram::besideProgram(app.applicationDirPath() + QStringLiteral("/../bin")), state};
        if (!importCourseFile(context, c.dir + QStringLiteral("course35.txt")))
            return 1;
        std::printf("%d rows\n", int(c.courseRowsOf(1).size()));
        return state.GZkTr ? 0 : 1;
    }
    std::fprintf(stderr, "usage: course_bench make PARENT | import DIR\n");
    return 2;
}
