/*
 * Reads the evaluator's fixed-column result lines. Columns are 1-based: 1-3 hold the crew, 5 the
 * track-error flag and 7-8 its leg. Blocks of 31 characters, one per course point, start at column
 * 21. Short lines read as if padded with blanks. readResultLines checks the first line's length,
 * then parses each line and stops at the first bad one, naming the file and the 1-based line.
 */
#include "evaluation/result_file.h"

#include "evaluation/exchange_files.h"

namespace rd {

namespace {

// Characters `from`..`from + count - 1` (1-based) of a line; positions past
// its end read as blanks, as the result lines are read.
QString columns(const QString& line, int from, int count)
{
    // Example: for the line "12", from 2 and count 3, mid gives "2" and the padding gives "2  ".
    return line.mid(from - 1, count).leftJustified(count, QLatin1Char(' '));
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

std::optional<int> integerOf(const QString& text)
{
    // Only ASCII digits after trimming are accepted, with no sign and no inner blank: " 07" gives
    // 7, "1 2" and "-1" give nullopt, and a blank text gives nullopt too.
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    int value = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

QString notAnInteger(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

// A count of two characters: blanks are 0.
std::optional<int> countAt(const QString& line, int column, QString* error)
{
    // Blank counts read as 0; *error is written only when the text is not a number.
    const QString text = columns(line, column, 2);
    if (isBlank(text))
        return 0;
    const std::optional<int> value = integerOf(text);
    if (!value)
        *error = notAnInteger(text);
    return value;
}

// A number of the block's head: blanks are unknown (-1).
std::optional<int> headNumberAt(const QString& line, int column, int count, QString* error)
{
    const QString text = columns(line, column, count);
    if (isBlank(text))
        return -1;
    const std::optional<int> value = integerOf(text);
    if (!value)
        *error = notAnInteger(text);
    return value;
}

} // namespace

std::optional<ResultLine> parseResultLine(const QString& line, QString* error)
{
    ResultLine result;
    const QString crewText = columns(line, 1, 3);
    // The crew column must hold a number; a blank one fails, because integerOf rejects empty text.
    const std::optional<int> crew = integerOf(crewText);
    if (!crew) {
        *error = notAnInteger(crewText);
        return std::nullopt;
    }
    result.crew = *crew;
    // Any value other than "N", a blank included, counts as a track error.
    result.trackError = columns(line, 5, 1) != QLatin1String("N");
    const QString legText = columns(line, 7, 2);
    const std::optional<int> leg = integerOf(legText);
    if (!leg) {
        *error = notAnInteger(legText);
        return std::nullopt;
    }
    result.trackErrorLeg = *leg;

    // A block: ",LL,K,NNNNN,hh.mm.ss,F,aa,bb,cc" with its time at column c.
    for (int c = 21; c <= line.size(); c += 31) {
        PointResult point;
        const std::optional<int> leg = headNumberAt(line, c - 11, 2, error);
        // Each read runs only if the one before succeeded, so *error keeps the first failing text.
        const std::optional<int> kind = leg ? headNumberAt(line, c - 8, 1, error) : std::nullopt;
        if (!kind)
            return std::nullopt;
        point.leg = *leg;
        point.kind = *kind;
        point.name = columns(line, c - 6, 5).trimmed();
        const QString hh = columns(line, c, 2), mm = columns(line, c + 3, 2), ss = columns(line, c + 6, 2);
        // An all-blank time leaves the point not passed, with hours, minutes and seconds at 0. A
        // partly blank time such as "12.  .00" is an error.
        if (!(isBlank(hh) && isBlank(mm) && isBlank(ss))) {
            const std::optional<int> h = integerOf(hh), m = integerOf(mm), s = integerOf(ss);
            if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) {
                *error = QStringLiteral("'%1' is not a valid time").arg(columns(line, c, 8));
                return std::nullopt;
            }
            point.passed = true;
            point.hours = *h;
            point.minutes = *m;
            point.seconds = *s;
        }
        const std::optional<int> below = countAt(line, c + 11, error);
        const std::optional<int> above = below ? countAt(line, c + 14, error) : std::nullopt;
        const std::optional<int> circling = above ? countAt(line, c + 17, error) : std::nullopt;
        if (!circling)
            return std::nullopt;
        point.belowMinimum = *below;
        point.aboveMaximum = *above;
        point.circling = *circling;
        result.points.push_back(point);
    }
    return result;
}

std::optional<std::vector<ResultLine>> readResultLines(const QStringList& lines, int route, QString* error)
{
    const QString name = legFileName(route);
    if (lines.isEmpty()) {
        *error = QStringLiteral("File %1 is empty.").arg(name);
        return std::nullopt;
    }
    // Only the first line's length is checked: 11 characters or fewer means no data, 1008 or more
    // means too many points.
    if (lines.first().size() <= 11) {
        *error = kNoDataForDownload;
        return std::nullopt;
    }
    if (lines.first().size() >= 1008) {
        *error = kTooManyPoints;
        return std::nullopt;
    }
    std::vector<ResultLine> results;
    for (int i = 0; i < lines.size(); ++i) {
        QString reason;
        std::optional<ResultLine> parsed = parseResultLine(lines[i], &reason);
        if (!parsed) {
            *error = QStringLiteral("File %1, line %2: %3.").arg(name).arg(i + 1).arg(reason);
            return std::nullopt;
        }
        results.push_back(std::move(*parsed));
    }
    return results;
}

} // namespace rd
