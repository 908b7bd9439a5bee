#pragma once

#include "shell/program_paths.h"

#include <QString>

namespace rd {

// Installed, the first start makes the user's data folder with a copy of the
// shipped example in it. Once the folder exists nothing is copied again, so a
// competition the user keeps there, or an example they removed, is never
// touched. The folder appears whole or not at all: a failed copy is retried at
// the next start. Returns what went wrong, or an empty string.
QString prepareUserDataFolder(const ProgramPaths& paths);

inline QString exampleNotCopied(const QString& dataDir, const QString& reason)
{
    return QStringLiteral("The example competition could not be copied into \"%1\" (%2). "
                          "The program starts without it.")
        .arg(dataDir, reason);
}

} // namespace rd
