// rallydesk: the competition program.
#include "app/main_window.h"
#include "app/window_commands.h"
#include "shell/first_start.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// Printed by --help on stdout.
const char* const kHelp = "usage: rallydesk [Qt options such as -platform NAME]\n"
                          "       rallydesk --help | --version\n"
                          "Opens the competition program's window; only one copy runs at a time.\n"
                          "The same work without a window: rallydesk-cli --help.\n"
                          "exit code: 0 when the window is closed (also when another copy is running)\n";

// Answered before the application starts, so neither needs a display.
bool answersAlone(int argc, char* argv[])
{
    // Only a single argument of exactly --version or --help is answered here. Anything else, such
    // as Qt options, goes on to QApplication.
    if (argc != 2)
        return false;
    if (std::strcmp(argv[1], "--version") == 0)
        std::puts("rallydesk " RALLYDESK_VERSION);
    else if (std::strcmp(argv[1], "--help") == 0)
        std::fputs(kHelp, stdout);
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (answersAlone(argc, argv))
        return 0;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RallyDesk"));
    QApplication::setOrganizationName(QStringLiteral("RallyDesk"));
    // Lets the desktop match the windows to rallydesk.desktop and its icon.
    QApplication::setDesktopFileName(QStringLiteral("rallydesk"));

    // One running copy: a second start says so and ends.
    QString lockDir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Where no runtime location exists, the lock lives in the temporary folder.
    if (lockDir.isEmpty())
        lockDir = QDir::tempPath();
    QLockFile lock(QDir(lockDir).filePath(QStringLiteral("KopieProgramu.lock")));
    // tryLock(0) doesn't wait. While another copy holds the lock, this start shows a note and
    // exits with 0, as the help text says. QLockFile releases the lock when `lock` is destroyed at
    // the end of main.
    if (!lock.tryLock(0)) {
        QMessageBox::information(nullptr, QStringLiteral("RallyDesk"), QStringLiteral("RallyDesk is already running."));
        return 0;
    }

    rd::registerWindowCommands();
    const rd::ProgramPaths paths =
        rd::locateProgram(QApplication::applicationDirPath(), QDir::homePath(),
                          QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const QString iniPath =
        rd::settingsPathFor(paths, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    // A problem with the user data folder is only a warning; the program goes on.
    if (const QString problem = rd::prepareUserDataFolder(paths); !problem.isEmpty())
        QMessageBox::warning(nullptr, QStringLiteral("RallyDesk"), problem);

    rd::MainWindow window(paths, iniPath);
    // Centres the window on the available area of its screen.
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    // firstActivation runs from the event loop once the window is up, so whatever it opens appears
    // over a visible window.
    QTimer::singleShot(0, &window, &rd::MainWindow::firstActivation);
    return app.exec();
}
