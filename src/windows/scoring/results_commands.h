#pragma once

#include "reports/tables/prepared_report.h"
#include "scoring/result_titles.h"
#include "shell/command_handlers.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace rd {

class CategoryPanel;
class ResultsRoutePanel;

// The results of the main window: the route and category panels inside it
// and the commands of "R&esults" that lead through them to the lists. The
// rules are the results workflows'; this class shows their panels, passes
// the choices on and shows what comes back.
class ResultsCommands : public QObject {
    Q_OBJECT
public:
    explicit ResultsCommands(QWidget* host);
    ~ResultsCommands() override;

    // The panels of the program's main window; nullptr while there is none.
    static ResultsCommands* current();

    ResultsRoutePanel* routePanel() const { return m_results; }
    CategoryPanel* categoryPanel() const { return m_category; }
    void hide();

    // Opening "R&esults".
    void menuOpened(CommandContext& command);
    // A route item of "&Preliminary" or "&Official": the route check, then
    // the category panel when the competition has the Low Time Crew
    // category, then the list.
    void routeCommand(CommandContext& command, int route, bool official);
    // "&Individuals", "&Teams", "&Landing", "Air BP Trophy": the results panel.
    void overallCommand(CommandContext& command, OverallKind kind);

    // Shows a prepared list (the preview); tests replace it.
    std::function<void(const reports::PreparedReport&, const QString& caption)> showReport;
    // The results check of GOprVysl (a modal window); tests replace it.
    std::function<void(Competition&, const std::vector<int>& rows, UserDialogs&)> showCheck;

private:
    void resultsOk();
    void categoryOk();
    void run();

    ResultsRoutePanel* m_results = nullptr;
    CategoryPanel* m_category = nullptr;
    std::optional<CommandContext> m_command;
};

// Connects "R&esults" and its items to the panels of the main window.
void registerResultsCommands();

} // namespace rd
