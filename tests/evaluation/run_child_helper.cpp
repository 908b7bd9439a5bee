// Starts a long child through the runner and waits for it, as the programs
// start the evaluator; a test kills this process and looks at the child.
#include "evaluation/process_runner.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    rd::BlockingWait wait;
    // The child writes its process id, then sleeps in the same process.
    const QString script = QStringLiteral("echo $$ > '%1'; exec sleep 60").arg(QString::fromLocal8Bit(argv[1]));
    rd::runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, QStringLiteral("/"), 120000, wait);
    return 0;
}
