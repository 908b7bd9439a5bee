/*
 * Checks that source files include only what their layer allows. readLayerTable turns a text table
 * into layers: each is a folder, a flag allowing Qt Widgets headers, and the folders it may
 * include, with @aliases standing for folder lists. findViolations walks every .h and .cpp under
 * the source root and finds each file's layer by its longest matching folder. It checks
 * angle-bracket includes only for Widgets headers, and resolves quoted ones to a target layer that
 * must be the file's own or one it may include. Violations come back sorted by file and line.
 */
#include "include_layers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

namespace rd::layering {

namespace {

bool isUnder(const QString& path, const QString& folder)
{
    // The slash check keeps src/ab from counting as under src/a, while the folder itself still
    // matches.
    return path == folder || path.startsWith(folder + u'/');
}

} // namespace

const Layer* LayerTable::layerOf(const QString& relativePath) const
{
    const Layer* best = nullptr;
    for (const Layer& layer : layers)
        if (isUnder(relativePath, layer.folder) && (!best || layer.folder.size() > best->folder.size()))
            best = &layer;
    return best;
}

LayerTable readLayerTable(const QString& text)
{
    LayerTable table;
    QHash<QString, QStringList> aliases;
    // Alias words become the folders recorded for them so far, so an alias must be defined above
    // its first use and may build on earlier aliases.
    const auto expand = [&](const QStringList& words) {
        QStringList folders;
        for (const QString& word : words) {
            if (!word.startsWith(u'@')) {
                folders << word;
                continue;
            }
            if (!aliases.contains(word))
                throw std::runtime_error(("unknown alias " + word).toStdString());
            folders << aliases.value(word);
        }
        return folders;
    };
    // Every line is counted, blank and comment ones included, so errors give the table's own line
    // numbers.
    int number = 0;
    for (QString line : text.split(u'\n')) {
        ++number;
        // Everything after # is a comment; a trimmed line that is not empty has at least one word
        // for first().
        line = line.section(u'#', 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
        // @name = folders defines an alias; defining the same name again replaces the earlier
        // list.
        if (words.first().startsWith(u'@')) {
            if (words.size() < 2 || words.at(1) != u"=")
                throw std::runtime_error("line " + std::to_string(number) + ": alias needs '='");
            aliases.insert(words.first(), expand(words.mid(2)));
            continue;
        }
        // A layer line is a folder, then widgets or -, then the folders it may include; only
        // widgets lets the layer use Qt Widgets headers.
        if (words.size() < 2 || (words.at(1) != u"widgets" && words.at(1) != u"-"))
            throw std::runtime_error("line " + std::to_string(number) + ": folder, then 'widgets' or '-'");
        table.layers.push_back({words.first(), words.at(1) == u"widgets", expand(words.mid(2))});
    }
    return table;
}

QSet<QString> widgetsOnlyHeaders(const QString& widgetsDir, const QStringList& otherModuleDirs)
{
    QSet<QString> headers;
    // Starts with every file name in the widgets directory and removes any name also found in
    // another module directory, leaving names that can only be Widgets headers.
    for (const QString& name : QDir(widgetsDir).entryList(QDir::Files))
        headers.insert(name);
    for (const QString& dir : otherModuleDirs)
        for (const QString& name : QDir(dir).entryList(QDir::Files))
            headers.remove(name);
    return headers;
}

std::vector<Violation> findViolations(const QString& srcRoot, const LayerTable& table,
                                      const QSet<QString>& widgetsHeaders)
{
    static const QRegularExpression includeLine(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    const QDir root(QFileInfo(srcRoot).absoluteFilePath());
    std::vector<Violation> violations;
    QDirIterator files(root.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = root.relativeFilePath(path);
        const Layer* layer = table.layerOf(relative);
        QFile file(path);
        // A file that cannot be read stops the whole check with an exception, even when it sits in
        // no layer.
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot read " + path).toStdString());
        if (!layer) {
            violations.push_back({relative, 0, {}, QStringLiteral("the file sits in no layer of the table")});
            continue;
        }
        int number = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++number;
            const QRegularExpressionMatch match = includeLine.match(line);
            if (!match.hasMatch())
                continue;
            const QString include = match.captured(2);
            if (match.captured(1) == u"<") {
                // An angle include counts as Widgets when it starts with QtWidgets/ or is a bare
                // name in the widgets-only set.
                const bool widgetsHeader = include.startsWith(QStringLiteral("QtWidgets/"))
                                           || (!include.contains(u'/') && widgetsHeaders.contains(include));
                if (widgetsHeader && !layer->widgets)
                    violations.push_back(
                        {relative, number, include, QStringLiteral("a Qt Widgets header below the windows")});
                continue;
            }
            // A quoted include is found beside the file first, then under src/.
            const QString besideFile = QFileInfo(path).dir().filePath(include);
            const QString targetPath =
                QFileInfo::exists(besideFile) ? QDir::cleanPath(root.relativeFilePath(besideFile)) : include;
            const Layer* target = table.layerOf(targetPath);
            if (!target) {
                violations.push_back({relative, number, include, QStringLiteral("it points outside every layer")});
                continue;
            }
            // Includes within the same layer are always allowed; any other needs the target's
            // folder in the layer's mayInclude list.
            if (target == layer || layer->mayInclude.contains(target->folder))
                continue;
            violations.push_back(
                {relative, number, include, layer->folder + QStringLiteral(" may not include ") + target->folder});
        }
    }
    // Sorting by file and then line makes the report's order independent of the order in which
    // files were visited.
    std::sort(violations.begin(), violations.end(), [](const Violation& a, const Violation& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return violations;
}

} // namespace rd::layering
