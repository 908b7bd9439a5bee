/*
 * Starts the evaluator as a Qt application and falls back to the offscreen platform when no
 * display is set. Messages go to a warning dialog or, without a screen, to stderr. Without a
 * screen, the file chooser only reports that files must be given on the command line. The exit
 * code is 1 if any message was shown, else 0.
 */
#include "evaluator_run.h"
#include "windows/window_chooser.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include <cstdio>

namespace {

bool headless()
{
    const QString platform = QGuiApplication::platformName();
    // The offscreen and minimal platforms are treated as having no screen.
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

class AppMessenger : public gateeval::Messenger {
public:
    void message(const QString& text) override
    {
        // Set before the output, so messages written to stderr also make the exit code 1.
        shown = true;
        if (headless()) {
            std::fprintf(stderr, "gateeval: %s\n", text.toUtf8().constData());
            return;
        }
        QMessageBox::warning(nullptr, QStringLiteral("GateEval"), text);
    }
    bool shown = false;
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
    // Only when none of these variables is set; a platform chosen explicitly is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    AppMessenger messenger;
    gateeval::WindowChooser windowChooser;
    HeadlessChooser headlessChooser(messenger);

    gateeval::RunSettings settings;
    // The program's own name is dropped, so only the user's arguments are passed on.
    settings.arguments = QCoreApplication::arguments().mid(1);
    settings.currentDirectory = QDir::currentPath();
    settings.messenger = &messenger;
    settings.chooser = headless() ? static_cast<gateeval::FileChooser*>(&headlessChooser) : &windowChooser;
    gateeval::runEvaluator(settings);
    // Any message, not only an error, gives exit code 1.
    return messenger.shown ? 1 : 0;
}
