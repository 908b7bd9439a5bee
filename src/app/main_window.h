#pragma once

#include "data/competition.h"
#include "shell/command_handlers.h"
#include "shell/key_sequence.h"
#include "shell/program_settings.h"
#include "shell/session.h"
#include "windows/common/progress_dialog.h"
#include "windows/common/qt_dialogs.h"

#include <QMainWindow>

#include <functional>
#include <map>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QUrl;

namespace rd {

class DirectoryChooserPanel;
class ResultsCommands;
class RouteNumberPanel;

// Passes every dialog on to a target that tests may replace.
class RelayDialogs : public UserDialogs {
public:
    explicit RelayDialogs(UserDialogs* target) : target(target) {}
    void information(const QString& text) override { target->information(text); }
    void informationList(const QString& text, const QStringList& items) override
    {
        target->informationList(text, items);
    }
    void warning(const QString& text) override { target->warning(text); }
    void error(const QString& text) override { target->error(text); }
    bool question(const QString& text) override { return target->question(text); }
    std::optional<QString> textInput(const QString& title, const QString& prompt, const QString& initial = {}) override
    {
        return target->textInput(title, prompt, initial);
    }
    std::optional<QString> chooseFile(const QString& title, const QString& directory, const QString& filter) override
    {
        return target->chooseFile(title, directory, filter);
    }
    QStringList chooseFiles(const QString& title, const QString& directory, const QString& filter) override
    {
        return target->chooseFiles(title, directory, filter);
    }
    UserDialogs* target;
};

// The program's only top-level window: menu, route buttons, in-window
// editors and the directory chooser. Every rule lives in Session and the
// enabling rules; this class wires widgets to them.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(ProgramPaths paths, QString iniPath, QWidget* parent = nullptr);
    ~MainWindow() override;

    Session& session() { return m_session; }
    Competition& competition() { return m_competition; }
    QAction* action(MenuCommand command) const;
    QPushButton* routeButton(int route) const { return m_routeButtons[route - 1]; }
    QLabel* statusPath() const { return m_statusPath; }
    DialogProgress& progress() { return m_progress; }
    // Replaces the message boxes, for headless use.
    void setDialogs(UserDialogs& dialogs);
    // Replaces opening a document with the system's viewer, for headless use.
    void setDocumentOpener(std::function<bool(const QUrl&)> open) { m_openDocument = std::move(open); }

    // Start-up: loads the last competition and selects its route.
    void firstActivation();
    // Runs a menu command as if it were chosen.
    void runCommand(MenuCommand command);
    // The menu commands the main window runs itself (the store, its editors,
    // the constants windows, help); every other one has a registered handler.
    static bool runsItself(MenuCommand command);
    // What a command that the main window runs gets.
    CommandContext commandContext();
    void pressRoute(int route);

    // The in-window editors, for keyboard and tests.
    QLineEdit* headingEditor(int line) const { return line == 0 ? m_edNazev : m_edNazev1; }
    QLineEdit* officialEditor(Official which) const;
    RouteNumberPanel* routeNumberPanel() const { return m_routeNumberPanel; }
    DirectoryChooserPanel* chooserPanel() const { return m_chooser; }
    ResultsCommands* resultsCommands() const { return m_results; }
    void hidePanels();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildRouteButtons(QWidget* central);
    void buildEditors(QWidget* central);
    void applyEnabling();
    void activation();
    void showNoCompetition();
    void beginChoosing(ChooserMode mode);
    void finishChoosing(bool opened);
    void backgroundClicked();
    void showHeadingEditor();
    void showOfficials();
    void showRouteNumbers();
    void showBackups();
    void closeRouteNumbers();
    void leaveHeading(int line);
    void leaveJury();
    void openHelp();
    void showAbout();
    void syncCurrentDirectory();
    void quitForOlderVersion();

    Competition m_competition;
    QtDialogs m_qtDialogs;
    RelayDialogs m_relay;
    UserDialogs* m_dialogs;
    Session m_session;
    QString m_iniPath;
    ProgramSettings m_programSettings;
    DialogProgress m_progress;
    std::map<MenuCommand, QAction*> m_actions;
    QPushButton* m_routeButtons[4] = {};
    QLabel* m_routeMarks[4] = {};
    QLabel* m_statusPath = nullptr;
    QLineEdit* m_edNazev = nullptr;
    QLineEdit* m_edNazev1 = nullptr;
    QFrame* m_headingPanel = nullptr;
    QFrame* m_officials = nullptr;
    QLineEdit* m_edDirector = nullptr;
    QLineEdit* m_edJudge = nullptr;
    QLineEdit* m_edJury = nullptr;
    QLineEdit* m_edWeb = nullptr;
    RouteNumberPanel* m_routeNumberPanel = nullptr;
    ResultsCommands* m_results = nullptr;
    DirectoryChooserPanel* m_chooser = nullptr;
    QPushButton* m_devButtons[3] = {};
    KeySequence m_devSequences[3] = {KeySequence(kDevSequenceRoutes12), KeySequence(kDevSequenceRoutes34),
                                     KeySequence(kDevSequenceTables)};
    std::function<bool(const QUrl&)> m_openDocument;
    bool m_closing = false;
};

} // namespace rd
