// The chief judge's review list: listed, marked, and printed as a sheet.
#include "cli/cli_command.h"
#include "cli/report_kinds.h"

#include "data/routes.h"
#include "review/review_items.h"
#include "review/review_marks.h"
#include "workflows/review_workflows.h"

namespace rd::cli {

namespace {

// --confirm, --overrule and --clear are flags that act on the IDs given as positional arguments;
// --note takes the text.
const QString kConfirm = QStringLiteral("--confirm");
const QString kOverrule = QStringLiteral("--overrule");
const QString kClear = QStringLiteral("--clear");
const QString kNote = QStringLiteral("--note");

// Prints one tab-separated line per item and then a count of all items and of the unreviewed ones.
void printItems(const std::vector<ReviewItem>& items)
{
    printLine(QStringLiteral("Id\tCrew\tPoint\tKind\tValue\tState"));
    int unreviewed = 0;
    for (const ReviewItem& item : items) {
        QString state = reviewStateName(item.mark.state);
        // A mark's note follows its state after ": ".
        if (!item.mark.note.isEmpty())
            state += QStringLiteral(": ") + item.mark.note;
        printLine(QStringLiteral("%1\t%2 %3\t%4\t%5\t%6\t%7")
                      .arg(item.id)
                      .arg(item.startNumber)
                      .arg(item.crewName, item.pointName, reviewKindName(item.kind), item.value, state));
        if (item.mark.state == ReviewState::Unreviewed)
            ++unreviewed;
    }
    printLine(QStringLiteral("%1 items, %2 unreviewed").arg(items.size()).arg(unreviewed));
}

// review DIR ROUTE [--confirm ID... | --overrule ID... --note TEXT | --clear ID...]
int runReview(const Arguments& args)
{
    // At most one action may be given; IDs must be present exactly when an action is, so "review
    // DIR 1 --confirm" with no ID and "review DIR 1 4" with no action are both usage errors;
    // --note is allowed only with --overrule.
    const int actions = int(args.has(kConfirm)) + int(args.has(kOverrule)) + int(args.has(kClear));
    const QStringList ids = args.positional.mid(2);
    if (actions > 1 || (actions == 1) != !ids.isEmpty() || (args.has(kNote) && !args.has(kOverrule)))
        return kUsage;
    CliDialogs dialogs;
    Competition competition;
    // With no action the items are only listed: the competition is opened read-only and
    // saveAndExit is not called.
    if (actions == 0) {
        const auto route = openForRoute(competition, args, dialogs, StoreAccessMode::Reader);
        if (!route)
            return kFailed;
        printItems(reviewItems(competition, *route));
        return kDone;
    }
    // This is checked before the competition is opened, so a missing reason costs no open.
    if (args.has(kOverrule) && !args.has(kNote)) {
        dialogs.error(QStringLiteral("--overrule needs --note TEXT saying why."));
        return kUsage;
    }
    // Opened in the default mode, since the marks are changed and saved.
    const auto route = openForRoute(competition, args, dialogs);
    if (!route)
        return kFailed;
    const ReviewMarking marking = args.has(kConfirm)    ? ReviewMarking::Confirm
                                  : args.has(kOverrule) ? ReviewMarking::Overrule
                                                        : ReviewMarking::Clear;
    // The note text is passed for every marking, but the argument checks above allow one only with
    // --overrule.
    const bool marked = markReviewItems(competition, *route, ids, marking, args.value(kNote), dialogs);
    // The unreviewed count is taken after marking, so it already reflects the IDs just marked.
    if (marked)
        printLine(QStringLiteral("%1 item%2 %3; %4 of the %5 route unreviewed.")
                      .arg(ids.size())
                      .arg(ids.size() == 1 ? QString() : QStringLiteral("s"))
                      .arg(marking == ReviewMarking::Confirm    ? QStringLiteral("confirmed")
                           : marking == ReviewMarking::Overrule ? QStringLiteral("overruled")
                                                                : QStringLiteral("cleared"))
                      .arg(unreviewedCount(competition, *route))
                      .arg(routeWord(*route)));
    // The marks are saved, and the code set, through saveAndExit with the marking's outcome.
    return saveAndExit(competition, dialogs, marked);
}

int reviewReport(Competition& competition, const Arguments& args, CliDialogs& dialogs)
{
    // The review sheet takes exactly KIND, DIR and ROUTE, and no --crews.
    if (args.positional.size() != 3 || args.has(QStringLiteral("--crews")))
        return kUsage;
    const auto route = routeAt(args, 2, dialogs);
    if (!route)
        return kUsage;
    // The exit code is whatever writeReportPdf returns for the sheet.
    return writeReportPdf(reviewSheet(competition, *route), args.value(QStringLiteral("--pdf")), dialogs);
}

} // namespace

RD_REPORT_KIND(QStringLiteral("review"), reviewReport);

// Between 2 and 1000 positional arguments: DIR, ROUTE and the item IDs.
RD_CLI_COMMAND(QStringLiteral("review"),
               QStringLiteral("review DIR ROUTE [--confirm ID... | --overrule ID... --note TEXT | --clear ID...]"),
               CommandOptions{{kNote}, {kConfirm, kOverrule, kClear}, {}}, 2, 1000, runReview);

} // namespace rd::cli
