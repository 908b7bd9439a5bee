#pragma once

#include "data/competition_store.h"
#include "shell/session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A program folder beside a data folder, as an installation lays them out:
//   <root>/bin/                 the program's directory
//   <root>/DATA_RallyDesk/...   competitions
//   <root>/home/                the root default
struct Installation {
    QTemporaryDir root;
    rd::ProgramPaths paths;

    Installation()
    {
        QDir(root.path()).mkpath(QStringLiteral("bin"));
        QDir(root.path()).mkpath(QStringLiteral("home"));
        paths.programDir = root.path() + QStringLiteral("/bin/");
        paths.rootDefault = root.path() + QStringLiteral("/home/");
    }

    QString path(const QString& relative) const { return root.path() + QLatin1Char('/') + relative; }

    // Creates a complete competition `name` under `parent` (relative to root).
    QString makeCompetition(const QString& parent, const QString& name) const
    {
        QDir(root.path()).mkpath(parent);
        rd::Competition competition;
        rd::ScriptedDialogs dialogs;
        dialogs.inputs.push_back(name);
        rd::createCompetition(competition, path(parent), dialogs);
        return rd::withTrailingSlash(path(parent + QLatin1Char('/') + name));
    }
};
