// Lists the includes of src/ that break the layer table; exit 1 when any does.
// Usage: layering_check SRC LAYERS_FILE QTWIDGETS_DIR [OTHER_QT_MODULE_DIR...]
#include "include_layers.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <exception>

// Exit codes fall three ways. It returns 2 when the arguments, the table file or a thrown
// std::exception stop the check before a verdict, 1 when findViolations reports anything, and 0
// only for a tree with no violation.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // mid(1) drops the program name, so args.at(0) is SRC, at(1) the table file and at(2) the Qt
    // Widgets include folder; everything from at(3) on goes to widgetsOnlyHeaders as the other
    // modules' folders.
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) {
        std::fputs("usage: layering_check SRC LAYERS_FILE QTWIDGETS_DIR [OTHER_QT_MODULE_DIR...]\n", stderr);
        return 2;
    }
    try {
        QFile tableFile(args.at(1));
        if (!tableFile.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(1)));
            return 2;
        }
        const auto table = rd::layering::readLayerTable(QString::fromUtf8(tableFile.readAll()));
        const auto headers = rd::layering::widgetsOnlyHeaders(args.at(2), args.mid(3));
        const auto violations = rd::layering::findViolations(args.at(0), table, headers);
        for (const auto& v : violations)
            std::printf("%s:%d: %s: %s\n", qPrintable(v.file), v.line, qPrintable(v.include), qPrintable(v.why));
        // The count is printed even when it is zero, so a clean run still leaves one line of
        // output.
        std::printf("%zu includes or files break the layers\n", violations.size());
        return violations.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
