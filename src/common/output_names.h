#pragma once

#include <QDate>
#include <QString>

namespace rd {

// Where the lists saved from a preview go: "Output" in the competition's
// folder, so that they are found again beside the competition.
QString outputFolderOf(const QString& competitionDir);

// "<competition> - <list> - <yyyy-MM-dd><suffix>" in the output folder; the
// competition is named by its folder. Characters no file system takes, and
// the path separators, become "_".
QString suggestedOutputPath(const QString& competitionDir, const QString& listTitle, const QDate& date,
                            const QString& suffix);

} // namespace rd
