/*
 * Drives the report preview window and printing with real files in temporary folders. Each test
 * starts the shared test application and prepares a sample. It hands the document to ReportPreview
 * or printDocument, then checks the returned message and the resulting files and widgets. An empty
 * string from saveAsPdf means the file was written; anything else is the text shown to the user.
 */
#include "fixtures.h"
#include "qt_app.h"

#include "windows/reports/report_preview.h"
#include "windows/reports/report_printing.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd::reports;

TEST(ReportPreview, OffersSavingAsPdfAndReportsAFailedSave)
{
    testApplication();
    // 60 crews give at least two pages, so saving covers a document of several pages.
    fixtures::Sample s = fixtures::sample("frxVys_E", 60);
    ReportPreview preview(s.report.prepare(), false);
    ASSERT_NE(preview.savePdfAction(), nullptr);
    EXPECT_GE(preview.document().pageCount(), 2);
    QTemporaryDir dir;
    EXPECT_EQ(preview.saveAsPdf(dir.filePath("r.pdf")), QString());
    EXPECT_TRUE(QFile::exists(dir.filePath("r.pdf")));
    // A folder that does not exist makes saving fail with a message.
    EXPECT_FALSE(preview.saveAsPdf(dir.filePath("nowhere/r.pdf")).isEmpty());

    // Within the competition it comes from, its own files are never chosen.
    QFile settings(dir.filePath("7GR.dat"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("settings");
    settings.close();
    preview.setCompetitionDir(dir.path());
    // This name is refused within the competition folder, and the file's bytes are left as they
    // were.
    EXPECT_TRUE(preview.saveAsPdf(dir.filePath("7GR.dat")).contains("is the settings file of the competition"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll(), QByteArray("settings"));
    // Other names in the same folder still save normally.
    EXPECT_EQ(preview.saveAsPdf(dir.filePath("results.pdf")), QString());
}

TEST(ReportPreview, SuggestsANameInTheOutputFolderAndNotesTheWrittenFile)
{
    testApplication();
    fixtures::Sample s = fixtures::sample("frxChyby");
    ReportPreview preview(s.report.prepare(), false);
    QTemporaryDir root;
    const QString competition = root.filePath("Cup 2026");
    ASSERT_TRUE(QDir().mkpath(competition));
    preview.setCompetitionDir(competition);
    preview.setWindowTitle("Results of the RED route");
    // The suggestion joins the competition folder's name, the window title and today's date under
    // Output. Asking for it already creates Output.
    const QString suggested = preview.suggestedPath(".pdf");
    EXPECT_EQ(suggested, competition + "/Output/Cup 2026 - Results of the RED route - " +
                             QDate::currentDate().toString(Qt::ISODate) + ".pdf");
    EXPECT_TRUE(QFileInfo(competition + "/Output").isDir()) << "the dialog opens in it";

    EXPECT_TRUE(preview.openFolderButton()->isHidden());
    ASSERT_EQ(preview.saveAsPdf(suggested), QString());
    EXPECT_EQ(preview.writtenNote()->text(), "Written: " + QDir::toNativeSeparators(suggested));
    EXPECT_FALSE(preview.openFolderButton()->isHidden());
    QUrl opened;
    // The opener is replaced, so the click records the URL instead of opening a folder on the
    // desktop.
    preview.setFolderOpener([&](const QUrl& url) {
        opened = url;
        return true;
    });
    preview.openFolderButton()->click();
    EXPECT_EQ(opened, QUrl::fromLocalFile(competition + "/Output"));
}

TEST(ReportPrinting, WithoutAPrinterGivesAClearMessage)
{
    testApplication();
    // The test runs only where no printer is installed; on other machines it is skipped.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    fixtures::Sample s = fixtures::sample("frxChyby");
    const QString message = printDocument(s.report.prepare(), nullptr, false);
    EXPECT_TRUE(message.startsWith("No printer is available")) << message.toStdString();
}
