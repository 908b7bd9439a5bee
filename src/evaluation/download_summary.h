#pragma once

#include "data/competition.h"
#include "evaluation/evaluation_run.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace rd {

// What a logger download read, for the organiser before the debriefing forms.
struct DownloadSummary {
    struct Crew {
        int number = 0;
        QString name;
        int gatesFound = 0; // SP to FP points with a passage time
        int gates = 0;
        int findings = 0;   // altitude and circling findings, a track error
        bool takeOffFound = false;
    };
    int route = 0;
    std::vector<Crew> crews; // by starting number
    QStringList refused;     // "file: why"
};

DownloadSummary summarizeDownload(const Competition& competition, int route, const EvaluationOutput& output);
QString describeDownload(const DownloadSummary& summary);

} // namespace rd
