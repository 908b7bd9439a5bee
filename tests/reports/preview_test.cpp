#include "fixtures.h"
#include "qt_app.h"

#include "windows/reports/report_preview.h"
#include "windows/reports/report_printing.h"

#include <QApplication>
#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd::reports;

TEST(ReportPreview, OffersSavingAsPdfAndReportsAFailedSave)
{
    testApplication();
    fixtures::Sample s = fixtures::sample("frxVys_E", 60);
    ReportPreview preview(s.report.prepare(), false);
    ASSERT_NE(preview.savePdfAction(), nullptr);
    EXPECT_GE(preview.document().pageCount(), 2);
    QTemporaryDir dir;
    EXPECT_EQ(preview.saveAsPdf(dir.filePath("r.pdf")), QString());
    EXPECT_TRUE(QFile::exists(dir.filePath("r.pdf")));
    EXPECT_FALSE(preview.saveAsPdf(dir.filePath("nowhere/r.pdf")).isEmpty());

    // Within the competition it comes from, its own files are never chosen.
    QFile settings(dir.filePath("7GR.dat"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("settings");
    settings.close();
    preview.setCompetitionDir(dir.path());
    EXPECT_TRUE(preview.saveAsPdf(dir.filePath("7GR.dat")).contains("is the settings file of the competition"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll(), QByteArray("settings"));
    EXPECT_EQ(preview.saveAsPdf(dir.filePath("results.pdf")), QString());
}

TEST(ReportPrinting, WithoutAPrinterGivesAClearMessage)
{
    testApplication();
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    fixtures::Sample s = fixtures::sample("frxChyby");
    const QString message = printDocument(s.report.prepare(), nullptr, false);
    EXPECT_TRUE(message.startsWith("No printer is available")) << message.toStdString();
}
