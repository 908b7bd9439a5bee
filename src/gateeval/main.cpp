/*
 * Starts the evaluator. It answers --help and --version before any Qt application exists, decides
 * whether a screen is available, and creates a console-only or a GUI application to match. It then
 * hands the arguments, the working directory, a messenger and a file chooser to runEvaluator.
 * Messages go to standard error without a screen and to warning boxes with one. Whether any
 * message was shown decides the exit code.
 */
#include "evaluator_run.h"
#include "windows/window_chooser.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Printed unchanged by --help.
const char* const kHelp =
    "usage: gateeval MODE,LETTER,COURSE,OUTPUT[,LOGGER] [--files LIST]\n"
    "       gateeval --help | --version\n"
    "The logger evaluator; rallydesk starts it for one route at a time.\n"
    "  MODE          1: leg lengths and true tracks of the course; 2: evaluate logger files\n"
    "  LETTER        P: with turn monitoring; any other letter: the normal variant\n"
    "  COURSE        the course file that rallydesk writes (GPS_OUTx.TXT)\n"
    "  OUTPUT        the result file (GPS_INx.TXT); its log has the extension .log\n"
    "  LOGGER        mode 2: one logger file; without it a window asks for the files\n"
    "  --files LIST  mode 2: evaluate the logger files named in LIST, one a line\n"
    "exit codes: 0 done, 1 refused or failed (a message says why, also for a wrong command line)\n";

// Answered before any application starts, so neither needs a display.
bool answersAlone(int argc, char* argv[], int& exitCode)
{
    // Only a lone argument can be --help or --version, so "gateeval --help x" falls through to the
    // normal run.
    if (argc != 2)
        return false;
    if (std::strcmp(argv[1], "--version") == 0)
        std::puts("gateeval " RALLYDESK_VERSION);
    else if (std::strcmp(argv[1], "--help") == 0)
        std::fputs(kHelp, stdout);
    else
        return false;
    exitCode = 0;
    return true;
}

// Without a screen the run needs no window at all: the platform is not even
// loaded then, which is most of a short run's start-up.
bool headless(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        // Any -platform on the command line forces the GUI path, even "-platform offscreen".
        if (std::strcmp(argv[i], "-platform") == 0)
            return false; // the GUI application takes that option off the line
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // With no platform chosen, the run is headless only when neither an X11 nor a Wayland display
    // is set; DISPLAY=":0" alone makes it false.
    if (platform.isEmpty())
        return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // An explicitly chosen platform counts as screenless only for the offscreen and minimal ones;
    // "xcb" gives the GUI path.
    return platform.startsWith("offscreen") || platform.startsWith("minimal");
}

class AppMessenger : public gateeval::Messenger {
public:
    explicit AppMessenger(bool boxes) : boxes_(boxes) {}
    void message(const QString& text) override
    {
        // Set before either way of showing, so every message, whether on stderr or in a box, turns
        // main's exit code into 1.
        shown = true;
        if (!boxes_) {
            std::fprintf(stderr, "gateeval: %s\n", text.toUtf8().constData());
            return;
        }
        QMessageBox::warning(nullptr, QStringLiteral("GateEval"), text);
    }
    bool shown = false;

private:
    bool boxes_;
};

// Without a screen nobody can choose files: say so instead of waiting.
class HeadlessChooser : public gateeval::FileChooser {
public:
    explicit HeadlessChooser(gateeval::Messenger& m) : messenger_(m) {}
    std::optional<QStringList> choose(const QString&) override
    {
        messenger_.message(QStringLiteral("No logger file given and no screen to choose one on (use --files LIST)."));
        return std::nullopt;
    }

private:
    gateeval::Messenger& messenger_;
};

} // namespace

int main(int argc, char* argv[])
{
    if (int code = 0; answersAlone(argc, argv, code))
        return code;
    const bool noScreen = headless(argc, argv);
    // Held through the base class because QApplication derives from QCoreApplication, and only one
    // of the two is ever created.
    std::unique_ptr<QCoreApplication> app;
    if (noScreen)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);

    AppMessenger messenger(!noScreen);
    gateeval::WindowChooser windowChooser;
    HeadlessChooser headlessChooser(messenger);

    gateeval::RunSettings settings;
    // mid(1) drops the program name, leaving MODE,LETTER,... and any --files LIST.
    settings.arguments = QCoreApplication::arguments().mid(1);
    settings.currentDirectory = QDir::currentPath();
    settings.messenger = &messenger;
    // Without a screen, the chooser reports a message and returns nothing instead of blocking on a
    // window no one can see.
    settings.chooser = noScreen ? static_cast<gateeval::FileChooser*>(&headlessChooser) : &windowChooser;
    gateeval::runEvaluator(settings);
    // The exit status follows only from whether a message was shown, as the help text's exit codes
    // describe.
    return messenger.shown ? 1 : 0;
}
