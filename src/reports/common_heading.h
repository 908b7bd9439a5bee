#pragma once

#include "reports/report.h"

namespace rd::reports {

// What every report prints in its heading and footer.
struct CommonHeading {
    QString name1; // pNazev: competition name
    QString name2; // pNazev1: place and date
    QString title; // pNazReportu, plain text
    QString judge, judgeCaption;
    QString director, directorCaption;
    QString jury, juryCaption;
    QString program;        // pVerPrg
    QString web;            // pWebStr
    QString publication;    // pPublished: "Published ..., version 2, official"
    QString competitionDir; // its Pictures folder holds the two logos
};

enum class Signatures { None, Judge, JudgeAndDirector, All };

// Title band "ReportTitle1": the two logos, pNazev, pNazev1, pPublished, pNazReportu.
Band& addCommonTitle(Layout& layout, BandKind kind = BandKind::Title);
// Page footer "PageFooter1": the officials (last page only), pVerPrg,
// pWebStr and, when asked, "Page n / m".
Band& addCommonFooter(Layout& layout, Signatures signatures, bool pageNumbers = true);

// Sets the heading variables, shows an official's underline only when the
// official is named, and links the logos.
void fillCommonHeading(Report& report, const CommonHeading& heading);

// The first of Picture<n>.bmp/.ico/.jpeg/.jpg/.png in `dir` that exists and
// loads; a null image when none does (not an error).
QImage loadHeadingPicture(const QString& dir, int n);

// Row height of a printed list by its number of rows, in report units.
int DejVyskuDataBanduDleRecCount(int rows);

// Sizes the data band and its frame by the row count and centres every text
// of the row vertically, placed after the place field's height.
void applyRowHeight(Layout& layout, int rows, const QString& placeField,
                    const QString& bandName = QStringLiteral("MasterData1"),
                    const QString& frameName = QStringLiteral("frVyskaShape"));
void setRowHeight(Layout& layout, double height, double textTop,
                  const QString& bandName = QStringLiteral("MasterData1"),
                  const QString& frameName = QStringLiteral("frVyskaShape"));

} // namespace rd::reports
