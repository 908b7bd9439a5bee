/*
 * Splits the evaluator's whole log into sections, one per crew, and pairs them in order with the
 * logger files. Beside each logger file it writes two files: a short ".log" holding the section
 * header and the tails of its star lines, and an "_evaluation.log" holding the whole section.
 * Writes go through a FileBatch: names are reserved one by one, contents are filled in parallel,
 * and then the batch is committed. Every problem is collected into the result instead of stopping
 * the run.
 */
#include "evaluation/evaluation_log.h"

#include "evaluation/evaluation_events.h"
#include "evaluation/exchange_files.h"
#include "evaluation/file_batch.h"
#include "evaluation/logger_files.h"
#include "evaluation/parallel_work.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace rd {

namespace {

// The first 15 lines of the log are never searched for section headers.
constexpr int kLogHeaderLines = 15;

bool isSectionHeader(const QString& line)
{
    return line.size() >= 4 && line[3] == QLatin1Char('*');
}

int crewOfHeader(const QString& line)
{
    bool ok = false;
    const int crew = line.left(3).trimmed().toInt(&ok);
    // Gives -1 when the first three characters, trimmed, are not a number.
    return ok ? crew : -1;
}

} // namespace

std::vector<LogSection> logSections(const QStringList& log)
{
    std::vector<LogSection> sections;
    for (int i = kLogHeaderLines; i < log.size(); ++i) {
        if (!isSectionHeader(log[i]))
            continue;
        if (!sections.empty())
            sections.back().end = i;
        // Each section runs until the next header, and the last one runs to the end of the log.
        sections.push_back({crewOfHeader(log[i]), i, int(log.size())});
    }
    return sections;
}

std::vector<std::optional<LogSection>> pairSectionsWithFiles(const QStringList& loggerFiles,
                                                             const std::vector<LogSection>& sections)
{
    std::vector<std::optional<LogSection>> paired;
    std::size_t next = 0;
    for (const QString& file : loggerFiles) {
        // Sections must come in the order of the files. With files 03, 05, 07 and sections 03, 07,
        // file 05 gets no section because 07 differs, and 07 stays waiting for the file that
        // follows.
        if (next < sections.size() && sections[next].crew == crewNumberOfLoggerFile(file))
            paired.emplace_back(sections[next++]);
        else
            paired.emplace_back(std::nullopt);
    }
    return paired;
}

QStringList companionLogLines(const QStringList& log, const LogSection& section)
{
    QStringList lines{log[section.first]};
    for (int i = section.first + 1; i < section.end; ++i) {
        if (log[i].startsWith(QLatin1Char('*')))
            lines << log[i].right(6);
    }
    return lines;
}

bool isCompanionLog(const QStringList& lines)
{
    // A file counts as a companion log only when its first line is exactly a four-character header
    // with a numeric crew. Any other ".log" file is therefore not mistaken for one.
    return !lines.isEmpty() && lines.first().size() == 4 && isSectionHeader(lines.first())
           && crewOfHeader(lines.first()) >= 0;
}

bool readCompanionLog(const QString& loggerFile, QStringList* lines)
{
    const QString path = findIgnoringCase(replacedExtension(loggerFile, QStringLiteral(".log")));
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QStringList read;
    if (!readExchangeLines(path, &read) || !isCompanionLog(read))
        return false;
    *lines = read;
    return true;
}

CompanionLogsWritten writeCompanionLogs(const QStringList& loggerFiles, const QStringList& log)
{
    CompanionLogsWritten result;
    QStringList& problems = result.failures;
    const std::vector<std::optional<LogSection>> paired = pairSectionsWithFiles(loggerFiles, logSections(log));
    FileBatch batch;
    std::vector<std::pair<int, QByteArray>> fills;
    // One file beside the logger file: written from its section, or an old
    // one of ours removed when there is none now; a foreign one kept.
    // "05a_evaluation.igc" would have its ".log" where 05a.igc keeps its
    // findings: a name wanted twice is written for neither.
    QHash<QString, int> wantedTimes;
    for (const QString& file : loggerFiles) {
        // Names are counted in lower case, to match the case-insensitive lookup of existing files.
        ++wantedTimes[replacedExtension(file, QStringLiteral(".log")).toLower()];
        ++wantedTimes[evaluationLogPath(file).toLower()];
    }
    auto place = [&](const QString& wanted, const std::optional<LogSection>& section, auto linesOf) {
        if (wantedTimes.value(wanted.toLower()) > 1) {
            const QString problem = QStringLiteral("%1 would belong to two logger files and is not written; rename "
                                                   "one of them.")
                                        .arg(QFileInfo(wanted).fileName());
            if (!problems.contains(problem))
                problems << problem;
            return;
        }
        const QString existing = findIgnoringCase(wanted);
        QStringList old;
        // Anything at the name that is not a readable file in the companion format is reported as
        // left alone. It is never overwritten or removed.
        const bool foreign =
            !existing.isEmpty()
            && (!QFileInfo(existing).isFile() || !readExchangeLines(existing, &old) || !isCompanionLog(old));
        if (foreign) {
            result.leftAlone << QFileInfo(existing).fileName();
            return;
        }
        if (!section) {
            // Its marks would belong to another crew's flight.
            if (!existing.isEmpty() && !QFile::remove(existing))
                problems << QStringLiteral("The old file %1 cannot be deleted.").arg(QFileInfo(existing).fileName());
            return;
        }
        QString error;
        // An existing file is reserved under its own spelling, so a file found in different case
        // is replaced instead of gaining a second file beside it.
        const int index = batch.reserve(existing.isEmpty() ? wanted : existing, &error);
        if (index < 0)
            problems << error;
        else
            fills.emplace_back(index, exchangeBytes(linesOf(*section)));
    };
    for (int k = 0; k < loggerFiles.size(); ++k) {
        const std::optional<LogSection>& section = paired[std::size_t(k)];
        place(replacedExtension(loggerFiles[k], QStringLiteral(".log")), section,
              [&](const LogSection& s) { return companionLogLines(log, s); });
        place(evaluationLogPath(loggerFiles[k]), section,
              [&](const LogSection& s) { return log.mid(s.first, s.end - s.first); });
    }
    // Each fill has its own error slot, so the parallel workers never write to a shared list.
    std::vector<QString> errors(fills.size());
    runInParallel(int(fills.size()), 8, [&](int i) {
        const auto& [index, bytes] = fills[std::size_t(i)];
        batch.fill(index, bytes, &errors[std::size_t(i)]);
    });
    for (const QString& error : errors)
        if (!error.isEmpty())
            problems << error;
    // Whatever commit reports is added after the fill errors.
    problems << batch.commit();
    return result;
}

} // namespace rd
