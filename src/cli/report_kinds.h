#pragma once

#include "cli/cli_command.h"

#include <functional>
#include <vector>

namespace rd::cli {

// One kind of "report KIND DIR [ROUTE] --pdf FILE": each area registers its
// kinds in its own cmd_report_*.cpp through RD_REPORT_KIND.
struct ReportKind {
    QString name;
    std::function<int(Competition&, const Arguments&, CliDialogs&)> write;
};

bool registerReportKind(ReportKind kind);
const ReportKind* reportKind(const QString& name);

} // namespace rd::cli

#define RD_REPORT_KIND(...)                                                                                            \
    static const bool RD_CLI_CONCAT(rdReportKind, __LINE__) =                                                          \
        rd::cli::registerReportKind(rd::cli::ReportKind{__VA_ARGS__})
