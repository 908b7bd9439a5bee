/*
 * Turns the program's arguments into run settings in two steps. parseArguments takes out a
 * "--files LIST" pair and joins the rest with single blanks. parseCommandLine splits that text at
 * commas into the mode, the variant letter, the course, the output and an optional logger field.
 * routeLetter and logPathFor derive further file names from the course and output paths.
 */
#include "command_line.h"

namespace gateeval {

Invocation parseArguments(const QStringList& arguments)
{
    Invocation inv;
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--files")) {
            if (i + 1 >= arguments.size()) {
                inv.error = QStringLiteral("The option --files needs the name of a list file.");
                return inv;
            }
            // The list name is the next argument, which is then skipped; "--files" as the last
            // argument is an error.
            inv.fileList = arguments[++i];
            continue;
        }
        rest << arguments[i];
    }
    inv.fieldText = rest.join(QLatin1Char(' '));
    return inv;
}

std::optional<CommandLine> parseCommandLine(const QString& fieldText)
{
    QString text = fieldText;
    int commas = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char(',')) {
            ++commas;
            // Counting stops at a fifth comma, and such text is then refused below: "1,N,a,b"
            // gives four fields, "1,N,a,b,c,d" none.
            if (commas == 5) {
                text.truncate(i);
                break;
            }
        }
    }
    if (commas < 3 || commas > 4)
        return std::nullopt;
    const QStringList fields = text.split(QLatin1Char(','));
    auto field = [&](int i) { return fields.value(i).trimmed(); };
    CommandLine cl;
    cl.legsMode = field(0) == QLatin1String("1");
    cl.modeTwo = field(0) == QLatin1String("2");
    cl.turnVariant = field(1).compare(QLatin1String("P"), Qt::CaseInsensitive) == 0;
    cl.coursePath = field(2);
    cl.outputPath = field(3);
    // An empty fifth field is no logger file: the window opens as without it.
    if (fields.size() > 4 && !field(4).isEmpty())
        cl.loggerPath = field(4);
    return cl;
}

QChar routeLetter(const QString& coursePath)
{
    const QString upper = coursePath.toUpper();
    const qsizetype at = upper.indexOf(QLatin1String(".TX"));
    // Covers both no ".TX" at all (-1) and one at the very start, with no character before it.
    if (at < 1)
        return QLatin1Char('X');
    const QChar c = upper[at - 1];
    const bool plain =
        (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    return plain ? c : QLatin1Char('X');
}

QString logPathFor(const QString& outputPath)
{
    const qsizetype sep = std::max(outputPath.lastIndexOf(QLatin1Char('/')), outputPath.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = outputPath.lastIndexOf(QLatin1Char('.'));
    // Only a dot after the last separator of either kind counts as an extension: "d.x/out" gives
    // "d.x/out.log", and "out.res" gives "out.log".
    if (dot > sep)
        return outputPath.left(dot + 1) + QLatin1String("log");
    return outputPath + QLatin1String(".log");
}

} // namespace gateeval
