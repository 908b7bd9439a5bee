#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace rd::publishing {

// The front page of a publishing folder.
struct IndexPage {
    struct Entry {
        QString title;       // as the list prints it
        QString publication; // "Published ..., version 2, official"
        QStringList files;   // file names inside the folder: PDF, CSV, HTML
    };
    struct LeftOut {
        QString list;
        QString reason;
    };
    QString competition;
    QString placeAndDate;
    std::vector<Entry> entries;
    std::vector<LeftOut> leftOut;
};

// Marks a page as the front page of a publishing folder, so that publishing
// again may replace it and nothing else is replaced.
inline constexpr char kIndexMarker[] = "<meta name=\"generator\" content=\"RallyDesk publishing\">";

// index.html: every list linked by its file names (relative links), the
// lists that could not be made named with why; every text escaped.
QByteArray indexHtmlOf(const IndexPage& page);

} // namespace rd::publishing
