/*
 * Tests DirectoryChooserPanel over a temporary folder of 80 subfolders, d00 to d79, each holding
 * an "inner" folder; that is more than the list shows at once. On the first opening, the start
 * folder is selected, scrolled into sight and OK gets the focus. Choosing a folder hands Enter to
 * OK, and a double-click or Enter in the list emits okClicked. When creating, Enter in the list
 * moves the focus to New. The QFileSystemModel loads in the background, so each test waits until
 * every folder is in its sorted place.
 */
#include "app/directory_chooser_panel.h"

#include "gtest_qt.h"
#include "qt_app.h"

#include <QDir>
#include <QFileSystemModel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// A folder of 80 competitions, more than the list shows at once.
class DirectoryChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        // Names are padded to two digits, so 7 becomes "d07". Sorted order then matches i, and
        // waitUntilLoaded relies on this to find folder 40 at row 40.
        for (int i = 0; i < 80; ++i)
            QDir(root.path()).mkpath(QStringLiteral("d%1/inner").arg(i, 2, 10, QLatin1Char('0')));
        panel = std::make_unique<DirectoryChooserPanel>(nullptr);
        panel->resize(500, 400);
        tree = panel->findChild<QTreeView*>();
        // The model is reached through the tree view found inside the panel.
        model = qobject_cast<QFileSystemModel*>(tree->model());
    }

    QString folder(int i) const { return root.path() + QStringLiteral("/d%1").arg(i, 2, 10, QLatin1Char('0')); }

    QPushButton* button(const QString& text) const
    {
        for (QPushButton* button : panel->findChildren<QPushButton*>())
            if (button->text() == text)
                return button;
        return nullptr;
    }

    // Waits until the list holds every folder in its sorted place.
    void waitUntilLoaded()
    {
        const QModelIndex parent = model->index(root.path());
        // Folder 40 at row 40 shows that sorting is done as well as loading; the check waits up to
        // 10 s. The extra processEvents calls let the view handle its pending selection and
        // scrolling.
        QTRY_VERIFY_WITH_TIMEOUT(model->rowCount(parent) == 80 && model->index(folder(40)).row() == 40, 10000);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    void showActive(bool forNew, const QString& dir)
    {
        panel->show();
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
        panel->showFor(forNew, dir);
    }

    // canonicalPath resolves links and redundant parts, so comparisons do not depend on how a path
    // is spelled.
    static QString canonical(const QString& dir) { return QDir(dir).canonicalPath(); }
    QRect rowOf(const QString& dir) const { return tree->visualRect(model->index(dir)); }

    QTemporaryDir root;
    std::unique_ptr<DirectoryChooserPanel> panel;
    QTreeView* tree = nullptr;
    QFileSystemModel* model = nullptr;
};

} // namespace

TEST_F(DirectoryChooserTest, FirstOpeningSelectsTheStartFolderAndKeepsItInSight)
{
    // The list is new and loads in the background while the panel shows.
    showActive(false, folder(40));
    waitUntilLoaded();
    EXPECT_EQ(canonical(panel->selectedDirectory()), canonical(folder(40)));
    // The selected row must lie within the visible part of the list, not only be selected.
    EXPECT_TRUE(tree->viewport()->rect().contains(rowOf(folder(40))));
    EXPECT_TRUE(button("OK")->hasFocus());
}

TEST_F(DirectoryChooserTest, ChoosingAFolderHandsEnterToTheButtonAndADoubleClickOpens)
{
    QSignalSpy ok(panel.get(), &DirectoryChooserPanel::okClicked);
    QSignalSpy changed(panel.get(), &DirectoryChooserPanel::directoryChanged);
    showActive(false, folder(40));
    waitUntilLoaded();

    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rowOf(folder(41)).center());
    EXPECT_EQ(canonical(changed.last().at(0).toString()), canonical(folder(41)));
    EXPECT_TRUE(button("OK")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(ok.count(), 1);

    // A double-click as the window system delivers it.
    const QPoint at = rowOf(folder(39)).center();
    // The click, double-click and release are sent in the order the window system delivers them;
    // the double-click emits okClicked a second time.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(ok.count(), 2);
    EXPECT_EQ(canonical(panel->selectedDirectory()), canonical(folder(39)));

    // Enter in the list itself opens too.
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(ok.count(), 3);
}

TEST_F(DirectoryChooserTest, WhileCreatingEnterInTheListHandsTheFocusToNew)
{
    QSignalSpy created(panel.get(), &DirectoryChooserPanel::newClicked);
    showActive(true, folder(40));
    waitUntilLoaded();
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_TRUE(tree->hasFocus()); // moving through the list stays in it
    // While creating, Return in the list emits nothing and moves the focus to New; Return on New
    // then emits newClicked once.
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_TRUE(button("New")->hasFocus());
    EXPECT_EQ(created.count(), 0);
    QTest::keyClick(button("New"), Qt::Key_Return);
    EXPECT_EQ(created.count(), 1);
}
