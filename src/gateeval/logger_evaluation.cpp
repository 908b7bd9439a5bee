/*
 * Evaluates one logger file in memory. The name is joined to the directory and opened, its fixes
 * go through readLoggerFile with log lines gathered in a LineBuffer, and resultLine() sums the
 * flight up.
 */
#include "logger_evaluation.h"
#include "flight_evaluation.h"
#include "input_file.h"
#include "line_sink.h"
#include "logger_reader.h"

#include <QDir>

namespace gateeval {

namespace {
class LineBuffer : public LineSink {
public:
    explicit LineBuffer(std::string& text) : text_(text) {}
    void line(std::string_view text) override
    {
        text_.append(text);
        text_.append("\r\n");
    }

private:
    std::string& text_;
};
} // namespace

LoggerOutcome evaluateLoggerFile(const Course& course, const QString& path, const QString& directory)
{
    LoggerOutcome outcome;
    // An empty name stays empty, so openInputFile reports that no file was named instead of
    // opening the directory. An absolute name is kept by QDir::filePath.
    const QString local = path.isEmpty() ? path : QDir(directory).filePath(path);
    InputFile file = openInputFile(local, QStringLiteral("logger file"));
    if (!file.file) {
        outcome.error = file.error;
        return outcome;
    }
    LineBuffer log(outcome.log);
    // The crew number comes from the name as given, not from the joined path.
    FlightEvaluation evaluation(course, log, crewNumber(path.toStdString()));
    if (!readLoggerFile(file.file.get(), evaluation, course, log)) {
        outcome.error = utf16Refusal(QStringLiteral("logger file"), path);
        outcome.log.clear();
        return outcome;
    }
    outcome.result = evaluation.resultLine();
    return outcome;
}

} // namespace gateeval
