// Development aid: opens a competition in the main window, the two constants
// windows and the course window, and saves a picture of each, to check how
// they read.
// Usage: rd_window_shots <competition dir> <output dir> [--ltc]
#include "app/main_window.h"
#include "data/competition_store.h"
#include "windows/constants/constants_window.h"
#include "windows/constants/landing_constants_window.h"
#include "windows/course/course_window.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: rd_window_shots <competition dir> <output dir> [--ltc]\n");
        return 2;
    }
    const QString competitionDir = rd::withTrailingSlash(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // The flag is recognised only as the third argument and only as an exact match.
    const bool ltc = argc > 3 && QByteArray(argv[3]) == "--ltc";

    rd::ProgramPaths paths{rd::withTrailingSlash(QApplication::applicationDirPath()),
                           rd::withTrailingSlash(QDir::homePath())};
    const QString ini = out.filePath(QStringLiteral("shots.ini"));
    rd::ProgramSettings start = rd::ProgramSettings::defaults(paths.rootDefault);
    start.lastDir = competitionDir;
    rd::writeProgramSettings(ini, start);
    rd::MainWindow window(paths, ini);
    window.show();
    window.firstActivation();
    // Overwrites the loaded setting with the flag before any of the windows below are opened.
    window.competition().settings.GUkaz_2_Cat = ltc;

    bool correction = false;
    rd::ConstantsWindow* constants = nullptr;
    rd::LandingConstantsWindow* landing = nullptr;
    // Each picture a moment after its window opened, as a user first sees it:
    // the directory list, for one, fills in the background.
    QTimer::singleShot(800, [&] {
        // The timers run 800 ms apart, and each one saves the window opened by the one before, so
        // constants and landing are set before they are used.
        window.grab().save(out.filePath(QStringLiteral("main.png")));
        window.runCommand(rd::MenuCommand::RouteNumber);
        window.runCommand(rd::MenuCommand::OfficialsStaff);
        // All three editors are opened together, so the second picture shows them side by side.
        window.runCommand(rd::MenuCommand::RenameCompetition);
        window.grab().save(out.filePath(QStringLiteral("main-editors.png")));
        // Opened last, and pictured 800 ms later, once its directory list has had time to fill in.
        window.runCommand(rd::MenuCommand::Open);
    });
    QTimer::singleShot(1600, [&] {
        window.grab().save(out.filePath(QStringLiteral("main-open.png")));
        // Built without a parent, so it is deleted by hand after the event loop.
        constants =
            new rd::ConstantsWindow(window.competition(), window.session().dialogs, QLocale::system(), correction);
        constants->show();
    });
    QTimer::singleShot(2400, [&] {
        constants->grab().save(out.filePath(QStringLiteral("constants.png")));
        landing = new rd::LandingConstantsWindow(window.competition().settings, window.session().dialogs);
        landing->show();
    });
    // Kept outside the timers because the lambdas capture them by reference and the course window
    // is given them; they outlive the window, which is deleted before they go out of scope.
    rd::CourseState courseState;
    rd::CourseContext courseContext{window.competition(), window.session().dialogs, rd::EvaluatorProgram{},
                                    courseState};
    rd::WindowGeometry courseGeometry;
    rd::CourseWindow* course = nullptr;
    QTimer::singleShot(3200, [&] {
        landing->grab().save(out.filePath(QStringLiteral("landing.png")));
        // Set before the course window is built.
        window.competition().settings.GCisEt = 1;
        course = new rd::CourseWindow(courseContext, courseGeometry, rd::CourseWindow::Page::Coordinates);
        course->show();
    });
    QTimer::singleShot(4000, [&] {
        course->grab().save(out.filePath(QStringLiteral("course.png")));
        // Ends the event loop once the last picture is saved.
        QApplication::exit(0);
    });
    const int rc = app.exec();
    // Each pointer is still null if its timer never ran, and deleting a null pointer does nothing.
    delete course;
    delete landing;
    delete constants;
    QFile::remove(ini);
    return rc;
}
