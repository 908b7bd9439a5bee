#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace gateeval {

// The arguments of the program: the optional "--files LIST" is taken off,
// the rest is joined with blanks and split at commas.
struct Invocation {
    QString fieldText;
    std::optional<QString> fileList;
    QString error; // a malformed option
};

Invocation parseArguments(const QStringList& arguments);

struct CommandLine {
    bool legsMode = false;    // mode "1"
    bool modeTwo = false;     // mode "2": without a logger file the window opens
    bool turnVariant = false; // letter "P"
    QString coursePath;
    QString outputPath;
    std::optional<QString> loggerPath;
};

// Empty when the line does not hold four or five fields.
std::optional<CommandLine> parseCommandLine(const QString& fieldText);

// The character before the first ".TX" of the upper-cased course path,
// "X" without one. Only a letter or digit is taken, so the list file name
// built from it always stays in its directory.
QChar routeLetter(const QString& coursePath);

// Output path with its file name's extension replaced by "log".
QString logPathFor(const QString& outputPath);

} // namespace gateeval
