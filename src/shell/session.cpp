/*
 * Drives the main window's competition workflow and holds its state between window calls. Start-up
 * picks a directory and loads it. beginChoosing saves the open competition and remembers its
 * directory in previousDir, which confirmOpen and cancelChoosing fall back to. competitionLoaded()
 * decides the no-competition state, and loadDirectory and offerReloadAfterConflict force it off
 * after a failed open by clearing tablesOpen and setting cdsChybi. Heading and official edits set
 * headingsEdited, and copyHeadingsIfEdited and closeProgram act on that flag.
 */
#include "shell/session.h"

#include "common/text_helpers.h"
#include "crews/route_tables.h"

#include "data/competition_store.h"
#include "data/settings_line.h"
#include "data/store_access.h"
#include "workflows/route_number_workflows.h"

#include <QDir>
#include <QFileInfo>

namespace rd {

namespace {

bool sameDirectory(const QString& a, const QString& b)
{
    // A path that does not exist has an empty canonical form, so two missing paths never count as
    // the same directory.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

bool holdsCompetition(const QString& dir)
{
    return QFileInfo(dir).isDir() && missingTableFiles(dir).isEmpty();
}

} // namespace

QString firstActivationDirectory(const QString& lastDir, const ProgramPaths& paths)
{
    QString dir = withTrailingSlash(lastDir);
    // For example, an empty lastDir, a folder with a table file missing, or the program's own
    // folder all fall back to rootDefault.
    if (lastDir.isEmpty() || !holdsCompetition(dir) || sameDirectory(dir, paths.programDir))
        dir = paths.rootDefault;
    // This also applies when the stored directory is rootDefault itself; the Example folder inside
    // dataDir is preferred, then dataDir, and rootDefault is kept only when dataDir is not a
    // folder.
    if (dir == paths.rootDefault) {
        const QString data = paths.dataDir();
        if (QFileInfo(data).isDir()) {
            const QString example = data + QStringLiteral("Example/");
            dir = QFileInfo(example).isDir() ? example : data;
        }
    }
    return dir;
}

QString manualPath(const ProgramPaths& paths)
{
    const QString file = paths.manualFile();
    return QFileInfo(file).isFile() ? file : QString();
}

QString chooserStartDirectory(const ProgramPaths& paths)
{
    const QString data = paths.dataDir();
    if (QFileInfo(data).isDir())
        return data;
    // Nothing can be made in /usr: an installed program starts at home.
    return paths.installed() ? paths.rootDefault : NajdiDruheLomitko(paths.programDir);
}

Session::Session(Competition& competition_, UserDialogs& dialogs_, ProgramPaths paths_)
    : competition(competition_), dialogs(dialogs_), paths(std::move(paths_))
{
}

StoreState Session::storeState() const
{
    // An open chooser takes priority over whether a competition is loaded.
    if (chooser != ChooserMode::None)
        return StoreState::Choosing;
    return competitionLoaded() ? StoreState::Open : StoreState::NoCompetition;
}

MenuInputs Session::menuInputs() const
{
    MenuInputs inputs;
    inputs.store = storeState();
    inputs.readOnly = competition.readOnly();
    inputs.route = selectedRoute;
    // The course lookup runs only for a valid route, since selectedRoute is 0 before any route
    // button is pressed.
    if (selectedRoute >= 1 && selectedRoute <= kRouteCount)
        inputs.routeHasCourse = !competition.courseRowsOf(selectedRoute).empty();
    inputs.hasCompetitors = competition.jm.rowCount() > 0;
    inputs.kmlAutomatic = competition.settings.GKmlCasy;
    inputs.twoLandings = competition.settings.GDvePrist;
    // routeCheckPassed keeps its default until the route is checked after the latest selection, so
    // an older check result is not shown.
    if (routeCheckedSinceSelection)
        inputs.routeCheckPassed = course.GZkTr;
    return inputs;
}

QString Session::currentDirectory() const
{
    return chooser != ChooserMode::None ? chooserDir : competition.dir;
}

void Session::loadDirectory(const QString& dir)
{
    OpenRequest request;
    request.offerReadOnly = true;
    request.startUp = true;
    switch (openCompetition(competition, dir, dialogs, request)) {
    case OpenOutcome::Opened: return;
    // mustQuit makes closeProgram store rootDefault instead of this directory.
    case OpenOutcome::OlderVersion: mustQuit = true; break;
    case OpenOutcome::NotFound:
    case OpenOutcome::Refused: break;
    }
    // Unreadable settings would be overwritten with defaults on close:
    // treat the directory as holding no usable competition instead.
    competition.dir = dir;
    competition.tablesOpen = false;
    competition.cdsChybi = true;
}

void Session::firstActivation(const QString& lastDir)
{
    loadDirectory(firstActivationDirectory(lastDir, paths));
    (void)setSettingComputed(competition.settings, QStringLiteral("GPocetPosDoDr"), QStringLiteral("2"));
    if (!competitionLoaded())
        leaveToNoCompetition();
}

ActivationView Session::activationView() const
{
    ActivationView view;
    view.caption = kMainCaption;
    // The read-only reason is appended only when access information exists.
    if (competition.readOnly() && competition.access)
        view.caption += QStringLiteral(" [%1]").arg(competition.access->readOnlyReason);
    view.statusPath = kStatusPathPrefix + QDir::toNativeSeparators(currentDirectory());
    for (int route = 1; route <= kRouteCount; ++route)
        view.routeButtons[route - 1] = routeButtonCaption(route, competition.settings.GPorCisEt[route - 1]);
    const int stored = competition.settings.GCisEt;
    // A stored GCisEt outside 1..kRouteCount, such as 0 in a new competition, presses route 1.
    view.routeToPress = stored >= 1 && stored <= kRouteCount ? stored : 1;
    return view;
}

bool Session::selectRoute(int route)
{
    if (!competitionLoaded() || route < 1 || route > kRouteCount) {
        leaveToNoCompetition();
        return false;
    }
    firstLoad = false;
    selectedRoute = route;
    routeCheckedSinceSelection = false;
    // Storing the route in GCisEt lets the next activation press the same button.
    competition.settings.GCisEt = route;
    return true;
}

void Session::leaveToNoCompetition()
{
    // Only the selected route is cleared; the competition fields are left as they are.
    selectedRoute = 0;
}

QString Session::beginChoosing(ChooserMode mode)
{
    // The open competition is saved and closed before the chooser shows, so the chooser never has
    // unsaved tables behind it.
    if (competition.tablesOpen)
        saveAndCloseCompetition(competition, dialogs);
    previousDir = competition.dir;
    chooser = mode;
    selectedRoute = 0;
    chooserDir = chooserStartDirectory(paths);
    return chooserDir;
}

void Session::chooserDirectoryChanged(const QString& dir)
{
    chooserDir = withTrailingSlash(dir);
}

bool Session::confirmOpen()
{
    const QString dir = withTrailingSlash(chooserDir);
    // The chooser is closed before the checks, so a failed open also leaves it.
    chooser = ChooserMode::None;
    if (!QFileInfo(dir).isDir()) {
        dialogs.error(QStringLiteral("No competition found or there is old version of program!"));
        competition.dir = previousDir;
        return false;
    }
    OpenRequest request;
    request.offerReadOnly = true;
    const OpenOutcome outcome = openCompetition(competition, dir, dialogs, request);
    if (outcome == OpenOutcome::OlderVersion)
        mustQuit = true;
    if (outcome != OpenOutcome::Opened) {
        // previousDir restores the directory shown in the status line, but the competition is not
        // reopened.
        competition.dir = previousDir;
        leaveToNoCompetition();
        return false;
    }
    (void)setSettingComputed(competition.settings, QStringLiteral("GPocetPosDoDr"), QStringLiteral("2"));
    headingsEdited = false;
    // Another competition may have other routes and team sizes, so the results panel forgets its
    // last choice.
    results.competitionChanged();
    return true;
}

bool Session::confirmNew()
{
    // A refused name keeps the chooser showing, as the user may try another.
    // A competition that was created but not fully saved is open all the same.
    createCompetition(competition, chooserDir, dialogs);
    // A name that is refused leaves the chooser mode set, so the user can try again.
    if (!competitionLoaded())
        return false;
    chooser = ChooserMode::None;
    headingsEdited = false;
    results.competitionChanged();
    return true;
}

void Session::cancelChoosing()
{
    // The mode is read before it is reset so that the right message can be chosen.
    const ChooserMode mode = chooser;
    chooser = ChooserMode::None;
    // Before any route was chosen there is no earlier competition to go back to, so cancelling
    // goes straight to the error.
    if (!firstLoad) {
        // Reopen the competition that was saved when the chooser opened.
        if (holdsCompetition(previousDir)) {
            OpenRequest request;
            request.offerReadOnly = true;
            const OpenOutcome outcome = openCompetition(competition, previousDir, dialogs, request);
            if (outcome == OpenOutcome::OlderVersion)
                mustQuit = true;
        } else {
            competition.dir = previousDir;
        }
        if (competitionLoaded())
            return;
    }
    leaveToNoCompetition();
    dialogs.error(mode == ChooserMode::Open ? QStringLiteral("No competition selected!")
                                            : QStringLiteral("No new directory created!"));
}

bool Session::offerReloadAfterConflict()
{
    if (!competitionLoaded() || !saveConflictPending(competition))
        return false;
    if (!dialogs.question(kReloadAfterConflict)) {
        // Asked once per refused save; the next save checks again.
        competition.access->conflict = false;
        return false;
    }
    const QString dir = competition.dir;
    OpenRequest request;
    request.offerReadOnly = true;
    // After a yes this returns true even when reading fails; a failed read leaves the
    // no-competition state instead of stale tables.
    if (openCompetition(competition, dir, dialogs, request) != OpenOutcome::Opened) {
        competition.tablesOpen = false;
        competition.cdsChybi = true;
        leaveToNoCompetition();
    }
    headingsEdited = false;
    return true;
}

namespace {

// A heading box takes what is pasted into it; a control character in it
// would reach the reports and 7GR.dat, so it is left out.
QString withoutControls(const QString& text)
{
    QString kept = text;
    // Removing control characters first means the length limits below count only the characters
    // that are kept.
    kept.removeIf([](QChar c) { return isControlCharacter(c); });
    return kept;
}

} // namespace

void Session::setHeadingLine(int line, const QString& raw)
{
    // The box holds no more than the setting takes.
    (void)setSettingComputed(competition.settings, line == 0 ? QStringLiteral("GNazev") : QStringLiteral("GNazev1"),
                             withoutControls(raw).left(60));
    headingsEdited = true;
}

void Session::setOfficial(Official which, const QString& raw)
{
    const QString text = withoutControls(raw);
    switch (which) {
    case Official::Director:
        (void)setSettingComputed(competition.settings, QStringLiteral("GDirector"), text.left(40));
        break;
    case Official::Judge:
        (void)setSettingComputed(competition.settings, QStringLiteral("GJudge"), text.left(40));
        break;
    case Official::Jury: (void)setSettingComputed(competition.settings, QStringLiteral("GJury"), text.left(20)); break;
    }
    headingsEdited = true;
}

void Session::setWebText(const QString& raw)
{
    // The box holds no more than the setting takes, so nothing is refused.
    const SettingEdit edit = setSetting(competition.settings, QStringLiteral("GWww"), withoutControls(raw));
    // Only an accepted edit marks the headings as edited.
    if (edit.refusal.isEmpty())
        headingsEdited = true;
}

QString Session::official(Official which) const
{
    switch (which) {
    case Official::Director: return competition.settings.GDirector;
    case Official::Judge: return competition.settings.GJudge;
    case Official::Jury: return competition.settings.GJury;
    }
    return {};
}

bool Session::copyHeadingsIfEdited()
{
    if (!headingsEdited)
        return false;
    DoplnDoEx(competition, dialogs);
    // The flag is cleared so that a second call, such as the one in closeProgram, does not copy
    // the headings again.
    headingsEdited = false;
    return true;
}

void Session::setRouteNumber(int route, int number)
{
    // Values outside the ranges are ignored silently; for example, route 2 with number 3 stores
    // "3" under GPorCisEt plus routeLetter(2).
    if (route >= 1 && route <= kRouteCount && number >= 1 && number <= 4)
        (void)setSettingComputed(competition.settings, QStringLiteral("GPorCisEt") + routeLetter(route),
                                 QString::number(number));
}

void Session::closeProgram(ProgramSettings& programSettings, const QString& iniPath)
{
    // The order is: headings first, then the INI file, then the competition. A failed INI write is
    // reported but does not stop the save.
    copyHeadingsIfEdited();
    // A competition of another layout must not be reopened at the next start,
    // or the program could never be started again.
    programSettings.lastDir = withTrailingSlash(mustQuit ? paths.rootDefault : competition.dir);
    if (!writeProgramSettings(iniPath, programSettings))
        dialogs.error(kIniNotSaved);
    if (competitionLoaded())
        saveCompetition(competition, dialogs);
}

} // namespace rd
