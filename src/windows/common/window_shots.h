#pragma once

// Development aid shared by the picture tools (rd_*_shots): open a
// competition from the command line and save pictures of windows over it.
#include "common/user_dialogs.h"
#include "data/competition.h"

#include <QDir>
#include <QString>

#include <optional>

class QWidget;

namespace rd {

struct ShotTarget {
    QDir out;      // where the pictures go
    int route = 1; // the route the windows show
};

// "<program> <competition dir> <output dir> [route]": opens the competition
// and selects the route. nullopt after a usage line (*exitCode 2) or a
// competition that did not open (*exitCode 1).
std::optional<ShotTarget> openForShots(int argc, char* argv[], const char* program, Competition& competition,
                                       UserDialogs& dialogs, int* exitCode);

// Shows the window, saves "<name>.png" in `out`, prints its path and hides it.
void shootWindow(QWidget& window, const QDir& out, const QString& name);

} // namespace rd
