// The chief judge's marks: given through the edit interface, kept with the
// competition, found again by their item's key.
#include "review/review_items.h"
#include "review/review_marks.h"

#include "scoring_route.h"

#include <QTemporaryDir>

using namespace rd;

namespace {

// SetUp creates and saves a competition in which crew 1 is 3 s late at TP 01 and 2 s early at FP,
// giving two passage items to mark. The "Rally" input is queued first because creation asks for
// it.
class ReviewMarks : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialogs.inputs.push_back(QStringLiteral("Rally"));
        ASSERT_TRUE(createCompetition(c, tmp.path(), dialogs));
        // Held by pointer so it can be built on c only after createCompetition has filled it.
        r = std::make_unique<ScoringRoute>(c);
        r->addCrew(1);
        r->flyOnTime(1);
        r->passOff(1, kTP1, 3);
        r->passOff(1, kFP, -2);
        ASSERT_TRUE(saveCompetition(c, dialogs));
    }

    // Rebuilds the item list on every call, so the returned mark reflects the data of the moment.
    // If no passage exists at that point, it records a failure and returns an empty item.
    ReviewItem item(const QString& point) const
    {
        for (const ReviewItem& i : reviewItems(c, 1))
            if (i.kind == ReviewKind::Passage && i.pointName == point)
                return i;
        ADD_FAILURE() << "no passage item at " << point.toStdString();
        return {};
    }

    // Members are destroyed in reverse order, so the temporary directory outlives the competition
    // that uses it.
    QTemporaryDir tmp;
    Competition c;
    std::unique_ptr<ScoringRoute> r;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(ReviewMarks, MarksCountAndSurviveClosingAndReopening)
{
    const int before = unreviewedCount(c, 1);
    ASSERT_GE(before, 2);
    // Ids are taken before marking, so later lookups find the same items after reopening.
    const QStringList ids{item(QStringLiteral("TP 01")).id, item(QStringLiteral("FP")).id};
    ASSERT_TRUE(markReviewItems(c, 1, {ids[0]}, ReviewMarking::Confirm, {}, dialogs))
        << dialogs.texts().join(u'\n').toStdString();
    ASSERT_TRUE(markReviewItems(c, 1, {ids[1]}, ReviewMarking::Overrule, QStringLiteral("  Photo: gate crossed  "),
                                dialogs));
    EXPECT_EQ(unreviewedCount(c, 1), before - 2);
    // The path is kept so the competition can be reopened from it after closing.
    const QString dir = c.dir;
    saveAndCloseCompetition(c, dialogs);

    Competition reopened;
    ASSERT_EQ(openCompetition(reopened, dir, dialogs), OpenOutcome::Opened);
    const auto items = reviewItems(reopened, 1);
    const auto confirmed = findReviewItem(items, ids[0]);
    const auto overruled = findReviewItem(items, ids[1]);
    ASSERT_TRUE(confirmed && overruled);
    EXPECT_EQ(confirmed->mark.state, ReviewState::Confirmed);
    EXPECT_EQ(overruled->mark.state, ReviewState::Overruled);
    // The note was stored with its surrounding spaces trimmed.
    EXPECT_EQ(overruled->mark.note, QStringLiteral("Photo: gate crossed"));
    EXPECT_EQ(unreviewedCount(reopened, 1), before - 2);

    // Cleared, the item counts again; the row stays.
    ASSERT_TRUE(markReviewItems(reopened, 1, {ids[0]}, ReviewMarking::Clear, {}, dialogs));
    EXPECT_EQ(unreviewedCount(reopened, 1), before - 1);
    // Clearing keeps the mark's row, so the table still holds one row per marked item.
    EXPECT_EQ(reopened.rev.rowCount(), 2);
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Error).isEmpty());
}

// A mark binds to the item's value as well as its id. A reading of −3 s hides the confirmation,
// and a reading of +3 s shows it again, from the same stored row.
TEST_F(ReviewMarks, ANewReadingThatChangesTheValueOpensTheItemAgain)
{
    const QString refusal = confirmReviewItem(c, item(QStringLiteral("TP 01")));
    ASSERT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    EXPECT_EQ(item(QStringLiteral("TP 01")).mark.state, ReviewState::Confirmed);
    r->passOff(1, kTP1, -3); // the same boundary, another reading
    const ReviewItem reopened = item(QStringLiteral("TP 01"));
    EXPECT_EQ(reopened.mark.state, ReviewState::Unreviewed);
    EXPECT_EQ(c.rev.rowCount(), 1) << "the old mark stays as history";
    r->passOff(1, kTP1, 3); // read back as it was: the mark holds again
    EXPECT_EQ(item(QStringLiteral("TP 01")).mark.state, ReviewState::Confirmed);
}

// Every case runs with its own dialogs and must refuse with exactly one error, add no row and
// leave no unsaved row. The valid id mixed with "zzzzz" shows that one bad id refuses the whole
// call.
TEST_F(ReviewMarks, RefusalsChangeNothing)
{
    const QString id = item(QStringLiteral("TP 01")).id;
    struct Case {
        QStringList ids;
        ReviewMarking marking;
        QString note;
        const char* message;
    } cases[] = {
        {{id, QStringLiteral("zzzzz")}, ReviewMarking::Confirm, {}, "The RED route has no review item zzzzz"},
        {{id}, ReviewMarking::Overrule, QStringLiteral("   "), "An overruled item needs a note"},
        {{id}, ReviewMarking::Overrule, QString(cdsRev::kNoteLength + 1, u'x'), "The note has 301 characters"},
        {{id}, ReviewMarking::Overrule, QStringLiteral("line\nbreak"), ""},
    };
    for (const Case& k : cases) {
        ScriptedDialogs messages;
        EXPECT_FALSE(markReviewItems(c, 1, k.ids, k.marking, k.note, messages)) << k.message;
        ASSERT_EQ(messages.texts(ScriptedDialogs::Kind::Error).size(), 1);
        EXPECT_TRUE(messages.texts().first().startsWith(QString::fromLatin1(k.message)))
            << messages.texts().first().toStdString();
        EXPECT_EQ(c.rev.rowCount(), 0);
        EXPECT_FALSE(c.hasUnsavedRows(TableId::Rev));
    }
}
