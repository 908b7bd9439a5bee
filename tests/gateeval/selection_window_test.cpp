// The file-selection window: what each control does to the chosen list.
#include "qt_app.h"
#include "windows/file_selection_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Creates empty files: three logger files with mixed-case extensions, a .txt file, and a subfolder
// holding one more. It then opens and shows the window on that folder.
struct WindowFixture {
    QTemporaryDir dir;
    std::unique_ptr<gateeval::FileSelectionWindow> window;

    WindowFixture()
    {
        for (const char* name : {"01a.gac", "02b.IGC", "03c.igc", "notes.txt"}) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
        }
        QDir(dir.path()).mkdir("sub");
        QFile f(dir.filePath("sub/04d.gac"));
        f.open(QIODevice::WriteOnly);
        window = std::make_unique<gateeval::FileSelectionWindow>(dir.path());
        window->show();
    }
    // Returns the item texts of a list widget in display order.
    QStringList shown(QListWidget* list) const
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
};

} // namespace

class SelectionWindow : public ::testing::Test {
protected:
    // The application object must exist before any widget of the suite is built.
    static void SetUpTestSuite() { testApplication(); }
};

TEST_F(SelectionWindow, ShowsLoggerFilesOfAnyCaseAndSelectsTheLast)
{
    WindowFixture f;
    auto& w = *f.window;
    EXPECT_EQ(w.windowTitle(), "File selection");
    // The default pattern matches .gac and .igc in any letter case, so notes.txt stays out. The
    // last file, row 2, starts out selected.
    EXPECT_EQ(w.txtSearchSpec->text(), "*.gac, igc");
    EXPECT_EQ(f.shown(w.filList), (QStringList{"01a.gac", "02b.IGC", "03c.igc"}));
    EXPECT_EQ(w.filList->currentRow(), 2);
    // Editing the pattern refilters the list at once.
    w.txtSearchSpec->setText("*.igc");
    EXPECT_EQ(f.shown(w.filList), (QStringList{"02b.IGC", "03c.igc"}));
}

TEST_F(SelectionWindow, ChoosingAddingAllRemovingAndClearing)
{
    WindowFixture f;
    auto& w = *f.window;
    // Clicks the centre of a row, as a user would.
    auto click = [](QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    };
    click(w.filList, 2);
    click(w.filList, 2); // twice: evaluated twice
    // cmdVseTam appends every shown file after the ones already clicked. The chosen list therefore
    // starts with the two 03c.igc clicks, then all three files.
    QTest::mouseClick(w.cmdVseTam, Qt::LeftButton);
    const QString d = f.dir.path() + "/";
    EXPECT_EQ(w.chosenFiles(),
              (QStringList{d + "03c.igc", d + "03c.igc", d + "01a.gac", d + "02b.IGC", d + "03c.igc"}));
    // The list shows the names whole; their folder stands once above them.
    EXPECT_EQ(f.shown(w.ListFile), (QStringList{"03c.igc", "03c.igc", "01a.gac", "02b.IGC", "03c.igc"}));
    // The folder label uses native separators and the absolute path.
    EXPECT_EQ(w.lblChosenFolder->text(), QDir::toNativeSeparators(QDir(f.dir.path()).absolutePath()));
    // Clicking an entry of the chosen list removes that one entry.
    click(w.ListFile, 0);
    EXPECT_EQ(w.chosenFiles().size(), 4);
    // cmdVseZpet empties the chosen list and blanks the folder label.
    QTest::mouseClick(w.cmdVseZpet, Qt::LeftButton);
    EXPECT_TRUE(w.chosenFiles().isEmpty());
    EXPECT_TRUE(w.lblChosenFolder->text().isEmpty());
}

TEST_F(SelectionWindow, DirectoryListChangesTheFileList)
{
    WindowFixture f;
    auto& w = *f.window;
    const auto items = w.dirList->findItems("sub", Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    // Activating "sub" shows only that folder's file.
    emit w.dirList->itemActivated(items[0]);
    EXPECT_EQ(f.shown(w.filList), QStringList{"04d.gac"});
    QTest::mouseClick(w.cmdVseTam, Qt::LeftButton);
    EXPECT_EQ(w.chosenFiles(), QStringList{f.dir.path() + "/sub/04d.gac"});
    // Files of two folders: each below the folder they share.
    emit w.dirList->itemActivated(w.dirList->findItems("..", Qt::MatchExactly).value(0));
    QTest::mouseClick(w.cmdVseTam, Qt::LeftButton);
    EXPECT_EQ(w.lblChosenFolder->text(), QDir::toNativeSeparators(QDir(f.dir.path()).absolutePath()));
    EXPECT_EQ(f.shown(w.ListFile).value(0), QDir::toNativeSeparators("sub/04d.gac"));
    EXPECT_EQ(f.shown(w.ListFile).value(1), "01a.gac");
}

TEST_F(SelectionWindow, CalculationAndExitAndCloseBox)
{
    {
        WindowFixture f;
        // Only cmdHodnot requests the calculation. cmdZpet and closing the window hide it without
        // requesting one.
        QTest::mouseClick(f.window->cmdHodnot, Qt::LeftButton);
        EXPECT_TRUE(f.window->calculationRequested());
        EXPECT_FALSE(f.window->isVisible());
    }
    {
        WindowFixture f;
        QTest::mouseClick(f.window->cmdZpet, Qt::LeftButton);
        EXPECT_FALSE(f.window->calculationRequested());
        EXPECT_FALSE(f.window->isVisible());
    }
    {
        WindowFixture f;
        f.window->close();
        EXPECT_FALSE(f.window->calculationRequested());
    }
}

TEST_F(SelectionWindow, ClickIntoTheSearchBoxSelectsItsWholeText)
{
    WindowFixture f;
    auto& w = *f.window;
    // Focus follows only in an active window, so the test waits for activation first.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Done twice: the whole text must be selected each time the focus enters by a click, not only
    // the first time.
    for (int round = 0; round < 2; ++round) {
        w.filList->setFocus();
        QTest::mouseClick(w.txtSearchSpec, Qt::LeftButton, {}, w.txtSearchSpec->rect().center());
        QApplication::processEvents();
        EXPECT_TRUE(w.txtSearchSpec->hasFocus());
        EXPECT_EQ(w.txtSearchSpec->selectedText(), w.txtSearchSpec->text()) << "round " << round;
    }
    // Once it has the focus, a click places the cursor as usual.
    QTest::mouseClick(w.txtSearchSpec, Qt::LeftButton, {}, w.txtSearchSpec->rect().center());
    EXPECT_TRUE(w.txtSearchSpec->selectedText().isEmpty());
}
