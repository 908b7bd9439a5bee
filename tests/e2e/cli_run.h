#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// One run of the built rallydesk-cli: its exit code and what it printed.
struct CliRun {
    int code = -1;
    QString out, err;
};

inline CliRun cli(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(RALLYDESK_BIN_DIR "/rallydesk-cli"), args);
    CliRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
