// The review marks are stored like every table, and a competition (or a
// backup) made before they existed opens with none.
#include "data/backups.h"
#include "data/competition_store.h"

#include "fill.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace rd;

namespace {

const QString kMarksFile = QStringLiteral("7ReviewR.dat");

// SetUp creates a competition named Rally and checks that the marks file is written at creation,
// like every other table.
class ReviewMarksStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        dialogs.inputs.push_back(QStringLiteral("Rally"));
        ASSERT_TRUE(createCompetition(c, tmp.path(), dialogs));
        dir = c.dir;
        ASSERT_TRUE(QFile::exists(dir + kMarksFile)) << "a new competition writes the file like the others";
    }

    // Adds one review mark with every field set and requires assign to accept it. The note is
    // repeated text cut to exactly kNoteLength, so a round trip must keep the field's full length.
    void addMark(Competition& competition, const QString& value)
    {
        auto& marks = competition.rev;
        const int row = marks.insertRow().row;
        ASSERT_GE(row, 0);
        ReviewMarkRecord r;
        r.Route = 2;
        r.CrewId = 7;
        r.Point = 4;
        r.PointName = QStringLiteral("TP3");
        r.Kind = 1;
        r.Value = value;
        r.State = 2;
        r.Note = QStringLiteral("Photo shows the gate; ").repeated(20).left(cdsRev::kNoteLength);
        r.MarkedAt = QStringLiteral("2026-12-13 10:11:12");
        ASSERT_EQ(marks.assign(row, r), QString());
    }

    QTemporaryDir tmp;
    QString dir;
    Competition c;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(ReviewMarksStore, MarksSurviveSaveAndReopen)
{
    // The mark is saved and the competition closed before reopening, so the row can only come from
    // the file.
    addMark(c, QStringLiteral("+3 s"));
    ASSERT_TRUE(saveChanges(c, dialogs));
    saveAndCloseCompetition(c, dialogs);

    Competition reopened;
    ASSERT_EQ(openCompetition(reopened, dir, dialogs), OpenOutcome::Opened);
    ASSERT_EQ(reopened.rev.rowCount(), 1);
    const ReviewMarkRecord& r = reopened.rev[0];
    EXPECT_EQ(r.CrewId, 7);
    EXPECT_EQ(r.Value, QStringLiteral("+3 s"));
    EXPECT_EQ(r.State, 2);
    EXPECT_EQ(r.Note.size(), cdsRev::kNoteLength);
    // One character beyond kNoteLength is refused by the field itself.
    EXPECT_EQ(reopened.rev.set(0, cdsRev::Note, QString(cdsRev::kNoteLength + 1, u'x')).isEmpty(), false)
        << "a longer note is refused by the field";
}

TEST_F(ReviewMarksStore, AFolderWithoutTheFileOpensEmptyAndGetsItOnlyWhenWritten)
{
    saveAndCloseCompetition(c, dialogs);
    ASSERT_TRUE(QFile::remove(dir + kMarksFile));
    // The marks file is not among the files a competition must have, so its absence is not
    // reported as missing.
    EXPECT_TRUE(missingTableFiles(dir).isEmpty());

    {
        // A reader opens it and writes nothing.
        Competition viewer;
        ScriptedDialogs quiet;
        OpenRequest reader;
        reader.access = StoreAccessMode::Reader;
        ASSERT_EQ(openCompetition(viewer, dir, quiet, reader), OpenOutcome::Opened)
            << quiet.texts().join(u'\n').toStdString();
        EXPECT_TRUE(viewer.readOnly());
        EXPECT_EQ(viewer.rev.rowCount(), 0);
        addMark(viewer, QStringLiteral("12:00:01"));
        // For a read-only viewer, saveChanges still returns true but writes nothing, so the marks
        // file stays absent.
        EXPECT_TRUE(saveChanges(viewer, quiet));
        saveAndCloseCompetition(viewer, quiet);
        EXPECT_FALSE(QFile::exists(dir + kMarksFile));
    }

    Competition opened;
    ScriptedDialogs quiet;
    ASSERT_EQ(openCompetition(opened, dir, quiet), OpenOutcome::Opened);
    // A writer opens the folder without the file with no message and no marks. The file appears
    // only once a mark is saved.
    EXPECT_TRUE(quiet.messages.empty()) << quiet.texts().join(u'\n').toStdString();
    EXPECT_EQ(opened.rev.rowCount(), 0);
    addMark(opened, QStringLiteral("12:00:01"));
    ASSERT_TRUE(saveChanges(opened, quiet));
    EXPECT_TRUE(QFile::exists(dir + kMarksFile));
}

TEST_F(ReviewMarksStore, BackupsCarryTheMarksAndAnOlderBackupRestoresNone)
{
    saveAndCloseCompetition(c, dialogs);
    ASSERT_TRUE(QFile::remove(dir + kMarksFile));
    QString error;
    // This backup is made after the marks file was removed, so it holds no marks file.
    const QString older = makeBackup(dir, QStringLiteral("before marks existed"), &error);
    ASSERT_FALSE(older.isEmpty()) << error.toStdString();

    Competition opened;
    ASSERT_EQ(openCompetition(opened, dir, dialogs), OpenOutcome::Opened);
    addMark(opened, QStringLiteral("-5 s"));
    ASSERT_TRUE(saveChanges(opened, dialogs));
    const QString withMarks = makeBackup(dir, QStringLiteral("with a mark"), &error);
    ASSERT_FALSE(withMarks.isEmpty()) << error.toStdString();
    // Backups live under the competition's kBackupFolderName folder, one subfolder per backup
    // name.
    EXPECT_TRUE(QFile::exists(dir + kBackupFolderName + u'/' + withMarks + u'/' + kMarksFile));

    // Restoring the older backup clears the marks, and restoring the newer one brings the single
    // mark back.
    ASSERT_TRUE(restoreBackup(opened, older, dialogs)) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(opened.rev.rowCount(), 0);
    ASSERT_TRUE(restoreBackup(opened, withMarks, dialogs)) << dialogs.texts().join(u'\n').toStdString();
    ASSERT_EQ(opened.rev.rowCount(), 1);
    EXPECT_EQ(opened.rev[0].Value, QStringLiteral("-5 s"));

    Competition reopened;
    saveAndCloseCompetition(opened, dialogs);
    // After save, close and reopen the restored mark is still there, so the restore reached the
    // files.
    ASSERT_EQ(openCompetition(reopened, dir, dialogs), OpenOutcome::Opened);
    EXPECT_EQ(reopened.rev.rowCount(), 1);
}
