/*
 * Builds the suggested path of a saved list from the competition folder's own name, the list title
 * and the date, each made file-safe, inside outputFolderOf.
 */
#include "common/output_names.h"

#include <QDir>
#include <QFileInfo>

namespace rd {

namespace {

QString fileNamePart(const QString& text)
{
    QString part;
    for (QChar ch : text.simplified())
        part += (ch.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(ch)) ? u'_' : ch;
    // simplified() has already collapsed whitespace; the cut to 80 characters may end on a space,
    // hence the second trim. "a/b  c" gives "a_b c".
    return part.left(80).trimmed();
}

} // namespace

QString outputFolderOf(const QString& competitionDir)
{
    return QDir(competitionDir).filePath(QStringLiteral("Output"));
}

QString suggestedOutputPath(const QString& competitionDir, const QString& listTitle, const QDate& date,
                            const QString& suffix)
{
    QStringList parts;
    const QString competition = fileNamePart(QFileInfo(QDir::cleanPath(competitionDir)).fileName());
    if (!competition.isEmpty())
        parts << competition;
    if (const QString list = fileNamePart(listTitle); !list.isEmpty())
        parts << list;
    parts << date.toString(Qt::ISODate);
    return QDir(outputFolderOf(competitionDir)).filePath(parts.join(QStringLiteral(" - ")) + suffix);
}

} // namespace rd
