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

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RallyDesk"));
    QApplication::setOrganizationName(QStringLiteral("RallyDesk"));
    // Lets the desktop match the windows to rallydesk.desktop and its icon.
    QApplication::setDesktopFileName(QStringLiteral("rallydesk"));

    // One running copy: a second start says so and ends.
    QString lockDir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (lockDir.isEmpty())
        lockDir = QDir::tempPath();
    QLockFile lock(QDir(lockDir).filePath(QStringLiteral("KopieProgramu.lock")));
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
    if (const QString problem = rd::prepareUserDataFolder(paths); !problem.isEmpty())
        QMessageBox::warning(nullptr, QStringLiteral("RallyDesk"), problem);

    rd::MainWindow window(paths, iniPath);
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    QTimer::singleShot(0, &window, &rd::MainWindow::firstActivation);
    return app.exec();
}
