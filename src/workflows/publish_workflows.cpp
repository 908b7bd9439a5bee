/*
 * Builds every result list that can be made now and writes each one as PDF, CSV and HTML into a
 * single folder, followed by an index page and the publication record. publishFolder runs a fresh
 * Publisher once. Its run checks the output paths and the folder, reads the record, then goes
 * through the route lists, the overall lists over the routes that were flown, and the starting
 * lists. Each list is handed to publish, which stamps it in the in-memory record, writes its
 * files, and adds it to the index page and the summary. A list that cannot be made is left out
 * with a reason and the run continues; a failed write ends the run with nullopt, and the record is
 * then not written.
 */
#include "workflows/publish_workflows.h"

#include "common/atomic_file.h"
#include "data/owned_files.h"
#include "data/routes.h"
#include "publishing/html_writer.h"
#include "publishing/index_page.h"
#include "reports/output.h"
#include "reports/tabulate.h"
#include "review/review_items.h"
#include "workflows/crew_workflows.h"
#include "workflows/publication_workflows.h"
#include "workflows/results_workflows.h"
#include "workflows/route_scoring_workflows.h"

#include <QDir>
#include <QFileInfo>

namespace rd {

namespace {

// Prefers the error texts gathered by the scripted dialogs and falls back to any text. The texts
// are joined with spaces and simplified, so a warning "a\nb" becomes "a b" on one line of the
// left-out list.
QString reasonOf(const ScriptedDialogs& said)
{
    const QStringList errors = said.texts(ScriptedDialogs::Kind::Error);
    const QStringList texts = errors.isEmpty() ? said.texts() : errors;
    return texts.isEmpty() ? QStringLiteral("it could not be made") : texts.join(QStringLiteral(" ")).simplified();
}

// Publishing writes only its own fixed file names, so a folder of anything
// else is refused rather than mixed into.
QString folderRefusal(const QString& folder)
{
    // A path that exists but is a file is refused outright, because the lists need a folder to go
    // into.
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return QStringLiteral("%1 is not a folder; choose a folder to publish into.")
            .arg(QDir::toNativeSeparators(folder));
    // A missing folder is created, parents included, and can then be used.
    if (!info.exists())
        return QDir().mkpath(folder) ? QString()
                                     : QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder));
    const QDir dir(folder);
    // Hidden and system entries count as well, so a folder that holds only dot files is not
    // treated as empty.
    if (dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return {};
    QByteArray index;
    QString error;
    // An index of at most 4 MiB that carries the publishing marker shows the folder was published
    // into before, so it may be reused. An index that is unreadable, too large or without the
    // marker leads to the refusal below.
    if (readRegularFile(dir.filePath(kIndexFileName), &index, &error, 4 * 1024 * 1024)
        && index.contains(publishing::kIndexMarker))
        return {};
    return QStringLiteral("The folder %1 holds other files: publish into an empty folder or one published into "
                          "before, so that no other file is replaced.")
        .arg(QDir::toNativeSeparators(folder));
}

struct ListOutcome {
    QString title;
    std::optional<reports::PreparedReport> prepared;
    ListIdentity identity;
};

// Holds references to the caller's context, request and progress, so these must outlive it.
// record_, page_ and summary_ build up across the publish calls and are never reset, so each
// instance runs once.
class Publisher {
public:
    Publisher(CourseContext& context, const PublishRequest& request, Progress& progress)
        : context_(context), request_(request), progress_(progress), dir_(request.folder)
    {
    }

    std::optional<PublishSummary> run()
    {
        Competition& c = context_.competition;
        // The index and record names are checked before anything is scored, so a folder whose
        // files would replace a competition file is refused at the start.
        for (const QString& name : {kIndexFileName, kPublicationRecordName}) {
            const QString refusal = outputPathRefusal(c.dir, dir_.filePath(name));
            if (!refusal.isEmpty()) {
                context_.dialogs.error(refusal);
                return std::nullopt;
            }
        }
        const QString refusal = folderRefusal(request_.folder);
        if (!refusal.isEmpty()) {
            context_.dialogs.error(refusal);
            return std::nullopt;
        }
        auto record = readPublicationRecord(c.dir, context_.dialogs);
        if (!record)
            return std::nullopt;
        record_ = std::move(*record);
        // The index heading takes its two lines from the settings GNazev and GNazev1.
        page_.competition = c.settings.GNazev;
        page_.placeAndDate = c.settings.GNazev1;

        // A route counts for the overall lists when it was flown, as the
        // overall results score it; its own list needs its route check too.
        RouteChoice flown{};
        // Each route is scored with scripted dialogs, so its messages are collected rather than
        // shown and can become the reason the route is left out.
        for (int route = 1; route <= kRouteCount; ++route) {
            const QString name = QStringLiteral("Results of the %1 route").arg(routeWord(route));
            ScriptedDialogs quiet;
            CourseContext routeContext{c, quiet, context_.evaluator, context_.state};
            bool routeFlown = false;
            const bool scored = scoreRoute(routeContext, route, SumsFor::Results, progress_, &routeFlown);
            progress_.finish();
            if (!scored || !routeFlown) {
                // If the route scored but was not flown, the message is the "not flown" refusal.
                // If it failed to score, the reason is whatever the quiet dialogs collected.
                leaveOut(name, scored ? notFlownMessage({route}, true) : reasonOf(quiet));
                continue;
            }
            // flown is indexed from 0, so route 1 sets flown[0]. Only these routes go into the
            // overall lists.
            flown[std::size_t(route - 1)] = true;
            // Nobody is asked here: an official list waits for the review marks.
            if (const int unreviewed = request_.official ? unreviewedCount(c, route) : 0; unreviewed > 0) {
                leaveOut(name, unreviewedNote(unreviewed));
                continue;
            }
            // routeResults runs the route check and scores the route again before listing and
            // placing its crews.
            auto prepared = routeResults(routeContext, route, request_.official, request_.category, progress_);
            progress_.finish();
            if (!prepared) {
                leaveOut(name, reasonOf(quiet));
                continue;
            }
            // A write failure ends the whole run. Files already written stay in place, and the
            // record and index are not updated.
            if (!publish({ListIdentity::Kind::Route, route, request_.category}, *prepared))
                return std::nullopt;
        }

        // The four overall lists, published in this order, each under its left-out name.
        const std::pair<OverallKind, QString> overall[] = {
            {OverallKind::Individuals, QStringLiteral("Individual results")},
            {OverallKind::AirBpTrophy, QStringLiteral("Air BP Trophy")},
            {OverallKind::Landing, QStringLiteral("Landing results")},
            {OverallKind::Teams, QStringLiteral("Team results")}};
        // With no flown route, all four overall lists are left out with the same reason.
        const bool anyFlown = std::any_of(flown.begin(), flown.end(), [](bool f) { return f; });
        for (const auto& [kind, name] : overall) {
            if (!anyFlown) {
                leaveOut(name, QStringLiteral("no route was flown yet."));
                continue;
            }
            // Only the flown routes are chosen. The team size comes from GPocetPosDoDr, and a size
            // that overallResults rejects leaves the team list out with its error. Missing landing
            // letters become warnings instead of questions.
            OverallRequest request;
            request.kind = kind;
            request.routes = flown;
            request.category = request_.category;
            request.teamSize = c.settings.GPocetPosDoDr;
            request.official = request_.official;
            request.askAboutMissingLandings = false;
            ScriptedDialogs quiet;
            CourseContext overallContext{c, quiet, context_.evaluator, context_.state};
            auto prepared = overallResults(overallContext, request, progress_);
            progress_.finish();
            if (!prepared) {
                leaveOut(name, reasonOf(quiet));
                continue;
            }
            // The same warning, for example about missing landing letters, can come from several
            // overall lists, so each text is noted only once.
            for (const QString& warning : quiet.texts(ScriptedDialogs::Kind::Warning))
                if (!summary_.notes.contains(warning))
                    summary_.notes << warning;
            if (!publish(ListIdentity::ofOverall(kind, request_.category), *prepared))
                return std::nullopt;
        }

        // A route has a starting list when some crew has PVR > 0 and a PorStN entry above 0 for
        // that route. Starting lists always go under the Together category, whatever category was
        // asked for.
        for (int route = 1; route <= kRouteCount; ++route) {
            const int i = route - 1;
            const bool hasList = std::any_of(c.jm.rows().begin(), c.jm.rows().end(),
                                             [i](const CrewRecord& crew) { return crew.PVR > 0 && crew.PorStN[i] > 0; });
            if (!hasList)
                continue;
            reports::PreparedReport prepared = printedStartingList(c, route);
            if (!publish({ListIdentity::Kind::StartingList, route, ResultCategory::Together}, prepared))
                return std::nullopt;
        }

        QString error;
        // The index is written after every list, so it links all published lists and names all
        // left-out ones.
        if (!writeFileAtomically(dir_.filePath(kIndexFileName), publishing::indexHtmlOf(page_), &error)) {
            context_.dialogs.error(error);
            return std::nullopt;
        }
        // The record is written last, so an earlier failure leaves the previous record on disk
        // unchanged.
        if (!writePublicationRecord(c.dir, record_, context_.dialogs))
            return std::nullopt;
        return summary_;
    }

private:
    // Each omission goes both into the summary as "name: reason" and into the index page as a
    // pair.
    void leaveOut(const QString& name, const QString& reason)
    {
        summary_.leftOut << QStringLiteral("%1: %2").arg(name, reason);
        page_.leftOut.push_back({name, reason});
    }

    // stampList updates record_ and returns the list's version, its previous version and whether
    // it changed. All three paths are checked before any of them is written, so a refused name
    // writes nothing for this list.
    bool publish(const ListIdentity& list, reports::PreparedReport& prepared)
    {
        Competition& c = context_.competition;
        const publishing::PublicationStep step =
            stampList(record_, c, list, prepared, request_.official, request_.now);
        const publishing::ResultSheet sheet = reports::tabulate(prepared.report);
        const QString base = list.key();
        const QStringList files = {base + QStringLiteral(".pdf"), base + QStringLiteral(".csv"),
                                   base + QStringLiteral(".html")};
        for (const QString& file : files) {
            const QString refusal = outputPathRefusal(c.dir, dir_.filePath(file));
            if (!refusal.isEmpty()) {
                context_.dialogs.error(refusal);
                return false;
            }
        }
        // The PDF is written first. The CSV and HTML follow together, and only once the PDF
        // succeeded.
        const QString pdfError = reports::writePdf(prepared.report.prepare(), dir_.filePath(files.at(0)));
        if (!pdfError.isEmpty()) {
            context_.dialogs.error(pdfError);
            return false;
        }
        // The CSV uses the report's own spreadsheet rows when there are any; the HTML always uses
        // the printed table.
        const publishing::ResultSheet& rows = prepared.spreadsheet ? *prepared.spreadsheet : sheet;
        QString error;
        if (!writeFilesAtomically({{dir_.filePath(files.at(1)), publishing::csvOf(rows, request_.csv)},
                                   {dir_.filePath(files.at(2)), publishing::htmlOf(sheet)}},
                                  &error)) {
            context_.dialogs.error(error);
            return false;
        }
        // Expects stampList to have entered the list under the key base.
        const publishing::ListPublication& published = record_.lists.at(base);
        page_.entries.push_back({sheet.title, publishing::publicationLine(published), files});
        // A title printed with its full stop reads better without it before the version.
        QString title = sheet.title.simplified();
        if (title.endsWith(u'.'))
            title.chop(1);
        // " (changed)" appears only for a changed list that had an earlier version. Version 2
        // after version 1 with new content gives "Team results: version 2 (changed)", while a
        // first publication shows just "version 1".
        summary_.published << QStringLiteral("%1: version %2%3")
                                  .arg(title)
                                  .arg(step.version)
                                  .arg(step.changed && step.previousVersion > 0 ? QStringLiteral(" (changed)")
                                                                                : QString());
        // The change message gets the simplified title with its full stop kept.
        const QString change = changeMessage(sheet.title.simplified(), step);
        if (!change.isEmpty())
            summary_.changes << change;
        return true;
    }

    CourseContext& context_;
    const PublishRequest& request_;
    Progress& progress_;
    QDir dir_;
    publishing::PublicationRecord record_;
    publishing::IndexPage page_;
    PublishSummary summary_;
};

} // namespace

// A header with the count and folder, then the published lines. Each non-empty further group
// follows after a blank line. With 2 published and 1 left out, the text is the header, two lines,
// a blank line, "Not published:" and one line.
QString PublishSummary::text(const QString& folder) const
{
    QStringList lines;
    lines << QStringLiteral("Published %1 list(s) into %2:").arg(published.size()).arg(QDir::toNativeSeparators(folder));
    lines << published;
    if (!leftOut.isEmpty())
        lines << QString() << QStringLiteral("Not published:") << leftOut;
    if (!changes.isEmpty())
        lines << QString() << changes;
    if (!notes.isEmpty())
        lines << QString() << notes;
    return lines.join(u'\n');
}

std::optional<PublishSummary> publishFolder(CourseContext& context, const PublishRequest& request, Progress& progress)
{
    return Publisher(context, request, progress).run();
}

} // namespace rd
