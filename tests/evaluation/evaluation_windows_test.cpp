// The windows of the evaluation: the GPX download window, the wait for the
// evaluator, and the menu commands that compose them.
#include "e2e/evaluation_route.h"
#include "evaluation/track_exports.h"
#include "shell/command_handlers.h"
#include "shell/session.h"
#include "support/gtest_qt.h"
#include "windows/evaluation/evaluation_menu.h"
#include "windows/evaluation/evaluator_wait.h"
#include "windows/evaluation/gpx_download_window.h"
#include "windows/evaluation/logger_match_window.h"

#include "qt_app.h"
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace rd;

namespace {

class EvaluationWindows : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so all of them share what testApplication sets up
    // for the widgets.
    static void SetUpTestSuite() { testApplication(); }
};

QStringList texts(const QListWidget* list)
{
    // Item texts in row order, so list contents compare as a single QStringList.
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Runs `act` on the first visible dialog of type T once it shows.
template <class T>
void whenShown(std::function<void(T*)> act)
{
    // The timer has no parent and polls every 20 ms. act runs from the timer slot, which also
    // fires inside a modal dialog's own event loop. This lets a test drive a dialog that blocks
    // the call that opened it.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<T*>(w); window && window->isVisible()) {
                // The timer is stopped before act, so a nested event loop started by act cannot
                // fire it again and run act twice. deleteLater frees it once control returns to
                // the loop.
                timer->stop();
                timer->deleteLater();
                act(window);
                return;
            }
        }
    });
    timer->start(20);
}

} // namespace

TEST_F(EvaluationWindows, GpxWindowOffersTheRecordsAndChoosesTheLastOnShow)
{
    QTemporaryDir tmp;
    const QDir route(tmp.path());
    route.mkpath(QStringLiteral("RED/sub"));
    // RED holds two GPX records, the course's own RED.gpx, a text file and the subfolder sub.
    const QString dir = tmp.filePath(QStringLiteral("RED"));
    for (const char* name : {"03 alpha.gpx", "07 bravo.GPX", "RED.gpx", "05 notes.txt"})
        e2e::writeFile(dir + QLatin1Char('/') + QLatin1String(name), "<gpx/>");

    WindowGeometry geometry{0, 0, 479, 679};
    GpxDownloadWindow window(dir, geometry);
    window.show();
    QApplication::processEvents();
    // Only .gpx files in any letter case are listed, minus the one named after the folder.
    EXPECT_EQ(texts(window.files()), (QStringList{QStringLiteral("03 alpha.gpx"), QStringLiteral("07 bravo.GPX")}))
        << "the course's own GPX is no record";
    EXPECT_EQ(texts(window.chosen()), QStringList{QStringLiteral("07 bravo.GPX")}) << "the name, whole";
    // The folder label shows the native absolute path of RED.
    EXPECT_EQ(window.chosenFolder()->text(), QDir::toNativeSeparators(QDir(dir).absolutePath())) << "the folder above";
    EXPECT_EQ(QApplication::focusWidget(), window.files());
    // The geometry {0, 0, 479, 679} opens the window 679 wide and 479 high.
    EXPECT_EQ(window.size(), QSize(679, 479));
    EXPECT_TRUE(texts(window.directories()).contains(QStringLiteral("sub")));

    // Picking another row replaces the choice instead of adding to it.
    window.files()->setCurrentRow(0);
    EXPECT_EQ(texts(window.chosen()), QStringList{QStringLiteral("03 alpha.gpx")}) << "one file at most";
    // btnVseZpet clears the choice and the folder label; btnVseTam puts the current row back.
    window.findChild<QPushButton*>(QStringLiteral("btnVseZpet"))->click();
    EXPECT_TRUE(texts(window.chosen()).isEmpty());
    EXPECT_TRUE(window.chosenFolder()->text().isEmpty());
    window.findChild<QPushButton*>(QStringLiteral("btnVseTam"))->click();
    EXPECT_EQ(texts(window.chosen()), QStringList{QStringLiteral("03 alpha.gpx")});
    // Moving before Calculate lets the test see that the position, not just the size, is written
    // back into geometry.
    window.move(120, 90);
    window.calculateButton()->click();
    EXPECT_EQ(window.choice(), std::optional<QString>(dir + QStringLiteral("/03 alpha.gpx")));
    EXPECT_EQ(geometry.width, 679);
    EXPECT_NE(geometry.left, 0) << "the position is kept for the next time";

    // A second window built from the same geometry opens where the first one was left.
    GpxDownloadWindow again(dir, geometry);
    again.show();
    QApplication::processEvents();
    EXPECT_EQ(again.pos(), QPoint(geometry.left, geometry.top));
    again.findChild<QPushButton*>(QStringLiteral("btnVseZpet"))->click();
    again.calculateButton()->click();
    // Calculate with nothing chosen gives an empty path. This differs from the empty optional that
    // btnKonec gives below.
    EXPECT_EQ(again.choice(), std::optional<QString>(QString())) << "Calculation with nothing chosen";

    GpxDownloadWindow closed(dir, geometry);
    closed.show();
    closed.findChild<QPushButton*>(QStringLiteral("btnKonec"))->click();
    EXPECT_FALSE(closed.choice());
}

TEST_F(EvaluationWindows, TheWaitShowsItselfAndCancelEndsTheProcess)
{
    QTemporaryDir tmp;
    // These flags are set from the timer slot while runProcess is still blocked.
    bool shownDuringTheRun = false;
    bool waitingDuringTheRun = false;
    whenShown<EvaluatorWaitDialog>([&](EvaluatorWaitDialog* dialog) {
        shownDuringTheRun = true;
        // During the run the dialog is application-modal and windowProcessWait reports waiting.
        waitingDuringTheRun = windowProcessWait().waiting() && dialog->windowModality() == Qt::ApplicationModal;
    });
    const ProcessOutcome ended =
        runProcess(QStringLiteral("/bin/sleep"), {QStringLiteral("0.5")}, tmp.path(), 10000, windowProcessWait());
    EXPECT_TRUE(ended.finished());
    EXPECT_TRUE(shownDuringTheRun);
    EXPECT_TRUE(waitingDuringTheRun) << "the menu commands wait while it runs";
    // Once runProcess returns, waiting is false again.
    EXPECT_FALSE(windowProcessWait().waiting());

    // The second run sleeps 30 s and can end early only through btnCancel, clicked as soon as the
    // dialog shows.
    whenShown<EvaluatorWaitDialog>(
        [](EvaluatorWaitDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click(); });
    QElapsedTimer clock;
    clock.start();
    const ProcessOutcome cancelled =
        runProcess(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, tmp.path(), -1, windowProcessWait());
    EXPECT_EQ(cancelled.status, ProcessOutcome::Status::Cancelled);
    // Staying under 10 s shows that Cancel ended the process instead of waiting it out.
    EXPECT_LT(clock.elapsed(), 10000);
    // No visible wait dialog may remain after a cancelled run.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<EvaluatorWaitDialog*>(w) && w->isVisible()) << "hidden after the run";
}

TEST_F(EvaluationWindows, GpxDownloadFromTheMenuThenTheDebriefingForms)
{
    registerEvaluationCommands();
    int forms = 0;
    // The forms handler is replaced by a counter, so the test sees that the download leads to the
    // forms without opening them.
    setCommandHandler(MenuCommand::DebriefingForms, [&](CommandContext&) { ++forms; });
    e2e::RouteCompetition r(1, {7});
    e2e::writeGpxFile(r.routeDir + QStringLiteral("/07 bravo.gpx"), r.course, 10 * 3600);

    ScriptedDialogs dialogs;
    Session session(r.competition, dialogs, ProgramPaths{QStringLiteral(RALLYDESK_BIN_DIR "/"), QDir::homePath()});
    ProgramSettings settings = ProgramSettings::defaults(QDir::homePath());
    NoProgress progress;
    BlockingWait wait;
    CommandContext context{session, r.competition, dialogs, progress, settings, wait};
    r.competition.settings.GCisEt = 1;
    // Both windows are driven by timers. The GPX window is confirmed with its only record chosen;
    // then the match window's first row is recorded column by column and accepted.
    whenShown<GpxDownloadWindow>([](GpxDownloadWindow* window) { window->calculateButton()->click(); });
    QStringList listed;
    whenShown<LoggerMatchWindow>([&listed](LoggerMatchWindow* window) {
        for (int column = LoggerMatchWindow::File; column < LoggerMatchWindow::ColumnCount; ++column)
            listed << window->table()->item(0, column)->text();
        window->buttons()->button(QDialogButtonBox::Ok)->click();
    });
    (*commandHandler(MenuCommand::GpxFileDownload))(context);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("07 bravo.gpx"), QStringLiteral("7 Crew 7"),
                                   QStringLiteral("names no one"), QStringLiteral("header names nobody")}))
        << "the converted file is listed as the GPX file chosen";
    // What was read comes before the forms.
    EXPECT_EQ(dialogs.texts(), QStringList{"RED route: 1 crew read, 0 with findings.\n7 Crew 7: 4 of 4 gates"});
    // Cleared so that messages.back() below can only be the export's message.
    dialogs.messages.clear();
    // One download calls the forms handler exactly once.
    EXPECT_EQ(forms, 1);
    const RouteDetailRecord& sp = r.competition.routeDetails(1)[r.competition.detailRowsOf(1, 7).at(2)];
    // CasA times 86400 gives seconds. For the detail row at index 2 of crew 7, that must equal
    // 36000 + secondsTo(2) within 2.5 s.
    EXPECT_NEAR(sp.CasA * 86400, 10 * 3600 + r.course.secondsTo(2), 2.5);
    EXPECT_NE(settings.window(QStringLiteral("GPX")).left, 0) << "the window's place is remembered";

    // The export from the menu: Cancel in its dialog ends it.
    QFile::remove(r.routeDir + QStringLiteral("/07 bravo conv_times.kml"));
    (*commandHandler(MenuCommand::KmlExport))(context);
    // With no file queued in dialogs the export stops, leaving a message with kTrackExportTitle
    // and the route folder and writing no KML.
    EXPECT_EQ(dialogs.messages.back().text, kTrackExportTitle + QLatin1Char('\n') + r.routeDir);
    EXPECT_FALSE(QFileInfo::exists(r.routeDir + QStringLiteral("/07 bravo conv_times.kml")));
    // Queueing the converted .gac that the download left in the route folder lets the second call
    // write its _times.kml beside it.
    dialogs.files.push_back({r.routeDir + QStringLiteral("/07 bravo conv.gac")});
    (*commandHandler(MenuCommand::KmlExport))(context);
    EXPECT_TRUE(QFileInfo::exists(r.routeDir + QStringLiteral("/07 bravo conv_times.kml")));
    // The handler captured the local forms by reference, so it is cleared before the test returns.
    setCommandHandler(MenuCommand::DebriefingForms, nullptr);
}

TEST_F(EvaluationWindows, MatchWindowMarksAndKeepsOkUntilOneFileOfACrewIsLeftOut)
{
    QTemporaryDir dir;
    // Each file holds the given header lines and one B record.
    auto file = [&](const QString& name, const QByteArray& header) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(header + "B1000005000000N01500000EA0030000300\r\n");
        return f.fileName();
    };
    const std::vector<CrewIdentity> crews{{7, QStringLiteral("Seven"), {}}, {8, QStringLiteral("Eight Crew"), {}}};
    std::vector<LoggerMatch> matches = matchLoggerFiles(
        {file(QStringLiteral("07a.gac"), "HFPLTPILOT:Eight Crew\r\n"), file(QStringLiteral("07b.gac"), {})}, crews);
    LoggerMatchWindow window(matches);
    QPushButton* ok = window.buttons()->button(QDialogButtonBox::Ok);
    // OK stays off while both files of crew 7 are used.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(window.problems()->text().contains(QStringLiteral("07a.gac and 07b.gac"))) << window.problems()->text();
    // 07a.gac's note is bold and names crew 8, whose name its header carries.
    EXPECT_TRUE(window.table()->item(0, LoggerMatchWindow::Note)->font().bold());
    EXPECT_TRUE(window.table()->item(0, LoggerMatchWindow::Note)->text().contains(QStringLiteral("8 Eight Crew")));

    // Unchecking Use writes leftOut into the matches vector the window was built on, which clears
    // the clash and enables OK.
    window.table()->item(0, LoggerMatchWindow::Use)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(matches[0].leftOut);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(window.table()->item(1, LoggerMatchWindow::Note)->font().bold());
    window.table()->item(1, LoggerMatchWindow::Use)->setCheckState(Qt::Unchecked);
    // With both rows unchecked no file is left, and OK turns off again.
    EXPECT_FALSE(ok->isEnabled()) << "a run without files";
}
