#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace gateeval {

class FileSystemCalls;

// How the run talks to the user: a box on a screen, standard error without.
class Messenger {
public:
    virtual ~Messenger() = default;
    virtual void message(const QString& text) = 0;
};

// The file-selection window, or anything standing in for it.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen files in order, or nothing when the user left without
    // asking for a calculation.
    virtual std::optional<QStringList> choose(const QString& directory) = 0;
};

struct RunSettings {
    QStringList arguments;    // the program's arguments, without its name
    QString currentDirectory; // where the list of evaluated files goes
    Messenger* messenger = nullptr;
    FileChooser* chooser = nullptr;
    FileSystemCalls* fileSystem = nullptr; // the real calls when none
    int threads = 0;                       // logger files evaluated side by side; 0 for every core
};

extern const char* const kWrongFieldCount;

// The whole evaluator: command line, course, mode 1 or mode 2.
void runEvaluator(const RunSettings& settings);

} // namespace gateeval
