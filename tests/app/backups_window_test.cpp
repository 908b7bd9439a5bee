// The "Backups" window: the list, newest first, and a restore.
#include "data/backups.h"
#include "data/competition_store.h"
#include "windows/backups/backups_window.h"

#include "qt_app.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;

TEST(BackupsWindow, ListsNewestFirstAndRestoresTheSelected)
{
    testApplication();
    QTemporaryDir tmp;
    ScriptedDialogs dialogs;
    // The queued input is there for createCompetition to consume from the scripted dialogs.
    dialogs.inputs.push_back(QStringLiteral("Rally"));
    Competition c;
    ASSERT_TRUE(createCompetition(c, tmp.path(), dialogs));
    QString error;
    const QString first = makeBackup(c.dir, QStringLiteral("deleting the crew A (OK-A)"), &error);
    ASSERT_FALSE(first.isEmpty()) << error.toStdString();
    c.settings.GNazev = QStringLiteral("Changed");
    ASSERT_TRUE(saveCompetition(c, dialogs));
    // The second backup is taken after a saved change, so it differs from the first; the assertion
    // checks that the two names differ.
    const QString second = makeBackup(c.dir, QStringLiteral("emptying the route"), &error);
    ASSERT_NE(second, first);

    BackupsWindow window(c, dialogs);
    ASSERT_EQ(window.list()->rowCount(), 2);
    // Row 0 is the newest backup. Column 0 holds the name makeBackup returned, column 1 the reason
    // given to makeBackup, and column 2 the text "sound".
    EXPECT_EQ(window.list()->item(0, 0)->text(), second);
    EXPECT_EQ(window.list()->item(1, 1)->text(), QStringLiteral("deleting the crew A (OK-A)"));
    EXPECT_EQ(window.list()->item(1, 2)->text(), QStringLiteral("sound"));

    // Row 1 is the older backup, taken before the name changed. Messages are cleared so that a
    // failure prints only what the restore reported.
    window.list()->selectRow(1);
    dialogs.messages.clear();
    // The queued true answers the question the restore asks before it goes on.
    dialogs.answers.push_back(true);
    window.restoreButton()->click();
    EXPECT_TRUE(window.restored()) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_NE(c.settings.GNazev, QStringLiteral("Changed"));
    EXPECT_EQ(window.list()->rowCount(), 2) << "the present state equals the newest backup: no third copy";
}
