/*
 * Writes a route's starting list as files. FFASkyTraqExport copies each crew's number on the route
 * into PorSt in a committed bulk edit, then lists the crews with an airspeed and a number of 1 or
 * more, in number order, as "NN_name" lines with transliterated names. All lines go to
 * "!Competitors.txt" in Windows-1250 with CRLF. When the "AFLOS_Names" folder exists and is no
 * link, its files are deleted and each listed crew gets a file named after its line.
 */
#include "crews/logger_names.h"

#include "common/atomic_file.h"
#include "common/codepage.h"
#include "data/bulk_edit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace rd {

QString transliterateCrewName(const QString& name)
{
    static const std::pair<const char*, const char*> table[] = {
        {"Á", "A"},  {"á", "a"}, {"Ä", "Ae"}, {"ä", "ae"}, {"Č", "C"},  {"č", "c"}, {"Ď", "D"}, {"ď", "d"},
        {"É", "E"},  {"é", "e"}, {"ě", "e"},  {"Í", "I"},  {"í", "i"},  {"Ľ", "L"}, {"ľ", "l"}, {"Ň", "N"},
        {"ň", "n"},  {"Ó", "O"}, {"ó", "o"},  {"Ö", "Oe"}, {"ö", "oe"}, {"Ř", "R"}, {"ř", "r"}, {"Š", "S"},
        {"š", "s"},  {"Ť", "T"}, {"ť", "t"},  {"Ú", "U"},  {"ú", "u"},  {"Ů", "U"}, {"ů", "u"}, {"Ü", "Ue"},
        {"ü", "ue"}, {"Ý", "Y"}, {"ý", "y"},  {"Ž", "Z"},  {"ž", "z"},
    };
    QString result = name;
    // Applied in table order over the whole name; letters not in the table stay, so "Čermák" gives
    // "Cermak" and "Müller" gives "Mueller".
    for (const auto& [from, to] : table)
        result.replace(QString::fromUtf8(from), QString::fromLatin1(to));
    return result;
}

QString safeFileName(const QString& line)
{
    QString name;
    for (QChar c : line)
        name += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control || c.isNull())
                    ? QLatin1Char('_')
                    : c;
    // Repeats until no ".." is left: "..." gives "_.." and then "__.".
    while (name.contains(QLatin1String("..")))
        name.replace(QLatin1String(".."), QLatin1String("_."));
    return name;
}

bool FFASkyTraqExport(Competition& c, int route, UserDialogs& dialogs)
{
    const int i = route - 1;
    std::vector<int> crews;
    {
        BulkEdit bulk(c, dialogs);
        AfterPostDetached detached(c);
        for (int row = 0; row < c.jm.rowCount(); ++row) {
            // Set for every row, reserves included.
            c.jm.setComputed(row, cdsJm::PorSt, c.jm[row].PorStN[i]);
            if (c.jm[row].PVR > 0 && c.jm[row].PorStN[i] >= 1)
                crews.push_back(row);
        }
        bulk.commit();
    }
    // Stable, so a repeated number keeps row order.
    std::stable_sort(crews.begin(), crews.end(), [&](int a, int b) { return c.jm[a].PorStN[i] < c.jm[b].PorStN[i]; });

    QStringList lines;
    for (int row : crews)
        lines << QStringLiteral("%1_%2")
                     .arg(c.jm[row].PorStN[i], 2, 10, QLatin1Char('0'))
                     .arg(transliterateCrewName(c.jm[row].Jmeno));
    QByteArray text;
    for (const QString& line : lines)
        text += toWindows1250(line) + "\r\n";

    const QDir dir(c.dir);
    QString error;
    if (!writeFileAtomically(dir.filePath(QStringLiteral("!Competitors.txt")), text, &error)) {
        dialogs.error(error);
        return false;
    }

    const QString namesDir = dir.filePath(QStringLiteral("AFLOS_Names"));
    const QFileInfo names(namesDir);
    if (names.isSymLink()) {
        dialogs.warning(QStringLiteral("\"AFLOS_Names\" is a link, not a folder of the competition; the crews' files "
                                       "were not written into it."));
        return false;
    }
    // Without the folder the export ends after the list file.
    if (!names.isDir())
        return true;
    const QDir folder(namesDir);
    // The names these files had the last time were told then.
    const QStringList before = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        // Only plain files are removed; links and subfolders stay. A failed delete stops the
        // export before any crew file is written, after the list file is already written.
        if (entry.isFile() && !entry.isSymLink() && !QFile::remove(entry.absoluteFilePath())) {
            dialogs.error(
                QStringLiteral("The file %1 cannot be deleted.").arg(QDir::toNativeSeparators(entry.filePath())));
            return false;
        }
    }
    QStringList renamed;
    std::vector<std::pair<QString, QByteArray>> files;
    for (std::size_t k = 0; k < crews.size(); ++k) {
        const QString& line = lines.at(qsizetype(k));
        const QString fileName = safeFileName(line) + QStringLiteral(".gac");
        // Every "Pilot / Navigator" loses its "/": the files are named so
        // anyway, and only a name that lost more is worth telling.
        QString slashless = line;
        slashless.replace(QLatin1Char('/'), QLatin1Char('_'));
        // A line "03_Novak / Dvorak" gives "03_Novak _ Dvorak.gac", the same as its slashless
        // form, so it is not told; names already present last time are not told again.
        if (fileName != slashless + QStringLiteral(".gac") && !before.contains(fileName))
            renamed << QStringLiteral("%1: \"%2\"").arg(c.jm[crews[k]].Jmeno, fileName);
        // Every crew's file holds the whole list text.
        files.emplace_back(folder.filePath(fileName), text);
    }
    if (!writeFilesAtomically(files, &error)) {
        dialogs.error(error);
        return false;
    }
    if (!renamed.isEmpty())
        dialogs.informationList(QStringLiteral("These crews' names hold characters no file name may hold; their files "
                                               "in \"AFLOS_Names\" are named:"),
                                renamed);
    return true;
}

} // namespace rd
