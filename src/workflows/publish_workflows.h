#pragma once

#include "common/progress.h"
#include "publishing/csv_writer.h"
#include "scoring/result_category.h"
#include "workflows/course_workflows.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace rd {

struct PublishRequest {
    QString folder;
    bool official = false;
    ResultCategory category = ResultCategory::Together;
    publishing::CsvFormat csv;
    QDateTime now = QDateTime::currentDateTimeUtc();
};

struct PublishSummary {
    QStringList published; // "Results of the RED route: version 2 (changed)"
    QStringList leftOut;   // "BLUE route results: why"
    QStringList changes;   // what moved on each list that changed
    QStringList notes;     // warnings met on the way (crews without a landing letter ...)
    QString text(const QString& folder) const;
};

// "Results › Publish": every list that can be made now (the results of each
// route that was flown, the individual, Air BP Trophy, landing and team
// results over those routes, the starting list of each route that has one)
// as PDF, CSV and HTML in `folder`, with an index.html linking them and
// naming the lists left out and why. Each list is stamped with its
// publication time and version; the record of publications is written when
// every file was. nullopt after a message: the folder may not be written
// (it would replace a file of the competition, it holds other files and no
// page of an earlier publication, it cannot be made) or a file failed.
std::optional<PublishSummary> publishFolder(CourseContext& context, const PublishRequest& request,
                                            Progress& progress);

inline const QString kIndexFileName = QStringLiteral("index.html");

} // namespace rd
