/*
 * Checks the include-layer rules with GoogleTest in four ways: the project's own source tree
 * against its own layer table, the set of Widgets-only headers read from the installed Qt folders,
 * a scratch tree whose expected violations are listed in full, and table lines that readLayerTable
 * must refuse. RALLYDESK_LAYERS, RALLYDESK_SRC and the QT_*_HEADERS names are string macros the
 * build supplies as paths. The helpers turn them into the table and header set the tests share.
 */
#include "include_layers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd::layering;

namespace {

LayerTable projectTable()
{
    // EXPECT_TRUE is used because ASSERT_* only compiles in functions returning void. A failed
    // open is recorded, but the function goes on and hands readLayerTable whatever readAll gives
    // from the unopened file.
    QFile file(QStringLiteral(RALLYDESK_LAYERS));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return readLayerTable(QString::fromUtf8(file.readAll()));
}

QSet<QString> installedWidgetsHeaders()
{
    // Qt Core and Qt Gui are passed as the other modules so that their forwarding headers, such as
    // QAction and QString, drop out of the set, as the second test checks.
    return widgetsOnlyHeaders(QStringLiteral(QT_WIDGETS_HEADERS),
                              {QStringLiteral(QT_CORE_HEADERS), QStringLiteral(QT_GUI_HEADERS)});
}

// Builds one "file:line: include: why" line per violation, the same form layering_check prints. It
// is streamed into failure messages so a failing expectation shows every offender.
QString describe(const std::vector<Violation>& violations)
{
    QString text;
    for (const Violation& v : violations)
        text += QStringLiteral("%1:%2: %3: %4\n").arg(v.file).arg(v.line).arg(v.include, v.why);
    return text;
}

// Missing parent folders are made first, because scratch paths such as
// windows/crews/wind_window.cpp go several levels deep. ASSERT_TRUE here ends only this helper,
// not the calling test.
void write(const QString& root, const QString& path, const QByteArray& text)
{
    const QString full = QDir(root).filePath(path);
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

TEST(Layering, TheTreeKeepsItsLayers)
{
    const auto violations = findViolations(QStringLiteral(RALLYDESK_SRC), projectTable(), installedWidgetsHeaders());
    EXPECT_TRUE(violations.empty()) << describe(violations).toStdString();
}

TEST(Layering, WidgetsHeadersComeFromTheInstalledModule)
{
    const QSet<QString> headers = installedWidgetsHeaders();
    // Class-named headers, a lowercase file header and the module-wide header are all expected to
    // count as Widgets-only.
    for (const char* name : {"QMessageBox", "QDialog", "QTableView", "qwidget.h", "QtWidgets"})
        EXPECT_TRUE(headers.contains(QString::fromLatin1(name))) << name;
    // Classes that moved to Qt Gui keep a forwarding header in Qt Widgets.
    for (const char* name : {"QAction", "QString", "QPainter", "qaction.h"})
        EXPECT_FALSE(headers.contains(QString::fromLatin1(name))) << name;
}

// A scratch tree under the project's table: every wrong include is named,
// the right ones pass.
TEST(Layering, WrongIncludesInAScratchTreeAreCaught)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString src = dir.filePath(QStringLiteral("src"));
    write(src, "data/table.h", "#include \"common/codepage.h\"\n#include \"crews/timetable.h\"\n");
    write(src, "crews/timetable.cpp",
          "#include \"crews/timetable.h\"\n#include \"data/table.h\"\n#include \"scoring/crew_sums.h\"\n");
    write(src, "scoring/crew_sums.cpp", "#include <QString>\n#include <QMessageBox>\n");
    write(src, "common/codepage.cpp", "#include <QtWidgets/QDialog>\n#include <QAction>\n");
    write(src, "workflows/results.cpp", "#include \"shell/session.h\"\n");
    write(src, "cli/main.cpp", "#include \"workflows/results.h\"\n#include \"windows/common/qt_dialogs.h\"\n");
    write(src, "windows/crews/wind_window.cpp",
          "#include <QDialog>\n#include \"windows/common/qt_dialogs.h\"\n#include \"windows/scoring/panel.h\"\n");
    write(src, "gateeval/main.cpp", "#include \"windows/window_chooser.h\"\n");
    write(src, "gateeval/windows/window_chooser.h", "#include <QWidget>\n");
    write(src, "gateeval/reader.cpp", "#include \"data/table.h\"\n");
    write(src, "attic/old.cpp", "\n");

    const auto violations = findViolations(src, projectTable(), installedWidgetsHeaders());
    QStringList found;
    for (const Violation& v : violations)
        found << QStringLiteral("%1:%2 %3").arg(v.file).arg(v.line).arg(v.include);
    EXPECT_EQ(found, QStringList({
                         "attic/old.cpp:0 ",
                         "cli/main.cpp:2 windows/common/qt_dialogs.h",
                         "common/codepage.cpp:1 QtWidgets/QDialog",
                         "crews/timetable.cpp:3 scoring/crew_sums.h",
                         "data/table.h:2 crews/timetable.h",
                         "gateeval/reader.cpp:1 data/table.h",
                         "scoring/crew_sums.cpp:2 QMessageBox",
                         "windows/crews/wind_window.cpp:3 windows/scoring/panel.h",
                         "workflows/results.cpp:1 shell/session.h",
                     }))
        << describe(violations).toStdString();
}

TEST(Layering, ABadTableLineIsRefused)
{
    // "yes" is neither "widgets" nor "-" in the second column, and "@nowhere" names an alias the
    // text never defines.
    EXPECT_THROW(readLayerTable(QStringLiteral("crews yes common\n")), std::runtime_error);
    EXPECT_THROW(readLayerTable(QStringLiteral("crews - @nowhere\n")), std::runtime_error);
}
