#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace rd {

// The evaluator's log GPS_INx.log split per logger file: after the first 15
// lines, a line whose fourth character is "*" ("007*") starts the section
// of the next logger file that had fix records.
struct LogSection {
    int crew = 0;  // the first three characters of the header
    int first = 0; // index of the header line
    int end = 0;   // one past the last line
};
std::vector<LogSection> logSections(const QStringList& log);

// For each evaluated file in order, the section that belongs to it, if any.
// A logger file without fix records adds no section, so a file takes the
// next section only when that section's crew number is the file's own.
std::vector<std::optional<LogSection>> pairSectionsWithFiles(const QStringList& loggerFiles,
                                                             const std::vector<LogSection>& sections);

// The companion lines of a section, as the flown-track KML reads them: the
// header, then the fix time hhmmss of every "* " and "** " line (flying
// outside the course sector).
QStringList companionLogLines(const QStringList& log, const LogSection& section);

// A companion log that this program wrote: it starts with a section header.
bool isCompanionLog(const QStringList& lines);

// Writes "<logger file>.log" beside every evaluated file from its section,
// and "<logger file>_evaluation.log" holding the whole section, all in one
// batch; removes old ones of a file that has no section now. A file of
// either name that is not one of ours is left alone and named in
// `leftAlone`; what could not be written or removed is in `failures`, one
// text each.
struct CompanionLogsWritten {
    QStringList leftAlone;
    QStringList failures;
};
CompanionLogsWritten writeCompanionLogs(const QStringList& loggerFiles, const QStringList& log);

// The companion log of a logger file found without regard to case, when it
// is one of ours; its lines in *lines. False when there is none.
bool readCompanionLog(const QString& loggerFile, QStringList* lines);

} // namespace rd
