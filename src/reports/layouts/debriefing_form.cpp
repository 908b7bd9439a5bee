/*
 * Builds the per-crew debriefing form from three bands. A crew band starts a new page for each
 * crew and holds its details and the point-column headings. A detail band prints one row per route
 * point, and a footer band holds the point sums, the observation, other and landing penalty
 * blocks, the total and, optionally, the crew's picture. The point rows and the sum row share the
 * seven columns from pointCell, so each value lines up under its heading. The footer is laid out
 * top to bottom by advancing one running offset, and its final value sets the footer's height
 * before the picture is placed below it.
 */
#include "reports/layouts/columns.h"
#include "reports/layouts/layouts.h"

namespace rd::reports::layouts {

namespace {

const TextStyle kInfo{10, false, kLeft};
const TextStyle kCell{9, false, kCentre};
const TextStyle kLabel{8, false, kLeft};
const TextStyle kBold{9, true, kLeft};

// Point columns: place, then six values.
constexpr double kPointX[] = {0, 100, 200, 300, 400, 500, 609, 718};
// Cell i of the seven point columns, between kPointX[i] and kPointX[i + 1] and inset one unit on
// each side; i runs 0..6 because kPointX has eight edges. For i = 6 the cell starts at 610 and is
// 107 wide.
QRectF pointCell(int i, double top)
{
    return QRectF(kPointX[i] + 1, top, kPointX[i + 1] - kPointX[i] - 2, kRowTextHeight);
}

// Summary value columns: landing No.1, No.2 and the block sum.
constexpr double kValue1 = 470, kValue2 = 545, kSum = 630, kValueW = 70, kSumW = 88;

// One line of the summary; lines are close so that the longest route still
// leaves its point rows room on the crew's page.
constexpr double kSummaryLine = 15;
// Point rows get lower as a route has more points, down to this (7-point text).
constexpr double kMinPointRow = 11;

// A logger that shows passages but no take-off: the crew's take-off time
// is not known from it, which the judges must see on the form. Printed in
// the first T/O row, whose circling and altitude cells stay empty.
QString takeOffNote(const RowContext& c)
{
    // Only the first point row can print the note, and only when that row is the take-off (CisMi
    // 1), so the note appears at most once per crew.
    const RowSource* points = c.rows;
    if (!points || c.row != 0 || c.intField(QStringLiteral("CisMi")) != 1)
        return {};
    bool takeOff = false, passages = false;
    // Every point row of the crew is scanned. A take-off row with a positive passing time (CasA)
    // counts as found, a row of kind 8 is ignored, and any other row with a positive passing time
    // counts as a passage.
    for (int k = 0; k < points->rowCount(); ++k) {
        const int kind = points->value(k, QStringLiteral("CisMi")).toInt();
        const bool passed = points->value(k, QStringLiteral("CasA")).toDouble() > 0;
        if (kind == 1)
            takeOff = takeOff || passed;
        else if (kind != 8)
            passages = passages || passed;
    }
    // For example, a take-off row with CasA 0 and a turning point with CasA 3600 give the note;
    // rows that all have no positive passing time give no note.
    return passages && !takeOff ? QStringLiteral("No take-off found in the logger file") : QString();
}

} // namespace

Layout frxBL(CrewPainter crewPicture)
{
    Layout l(QStringLiteral("frxBL"));
    const double w = l.contentWidth();
    addCommonTitle(l, BandKind::PageHeader); // one form per page

    // Height 92 holds three info lines from y 2 to 62, the headings at 68 and the rule at 88;
    // newPagePerRow gives each crew its own page.
    Band& crew = l.addBand(BandKind::MasterData, QStringLiteral("MasterData1"), 92);
    crew.newPagePerRow = true;
    const char* info[][2] = {{"frJmeno", "Crew: [Jmeno]"},
                             {"frAK", "Team: [AK]"},
                             {"frTyp", "Type: [Typ]"},
                             {"frImatr", "Registration: [Imatr]"},
                             {"frPorSt", "Start sequence: [PorSt]"},
                             {"frPVR", "Declared TAS: [PVR]"}};
    // Six entries in two columns of three lines: entry i goes to column i % 2 and line i / 2, so
    // entry 5 (declared TAS) sits at x = w/2, y = 42.
    for (int i = 0; i < 6; ++i)
        crew.addText(QString::fromLatin1(info[i][0]), QRectF((i % 2) * w / 2, 2 + (i / 2) * 20, w / 2 - 10, 20),
                     QString::fromLatin1(info[i][1]), kInfo);
    const char* heads[] = {"Scheduled", "Passing", "Penalties", "Circling", "GPS altit.Min.", "GPS altit.Max."};
    // The headings go over columns 1..6; column 0, the place, has none.
    for (int i = 0; i < 6; ++i)
        crew.addText(QStringLiteral("h%1").arg(i + 1), pointCell(i + 1, 68), QString::fromLatin1(heads[i]),
                     TextStyle{8, true, kCentre});
    crew.addLine(QStringLiteral("frHeadLine"), QLineF(0, 88, w, 88));

    // One line per point; which values a point shows depends on its kind.
    Band& point = l.addBand(BandKind::DetailData, QStringLiteral("DetailData1"), 22);
    point.centredTexts = true;
    point.minHeight = kMinPointRow;
    // Gates for each value: schedule, passing and penalty print only on rows with Pl set, circling
    // only past the take-off (CisMi above 1), and altitudes only from kind 3 upward, so the
    // take-off row leaves columns 4..6 empty.
    const auto valid = [](const RowContext& c) { return c.boolField("Pl"); };
    const auto notTakeOff = [](const RowContext& c) { return c.intField("CisMi") > 1; };
    const auto enRoute = [](const RowContext& c) { return c.intField("CisMi") > 2; };
    point.addField(QStringLiteral("frMi"), pointCell(0, 2), QStringLiteral("Mi"), TextFormat::Plain, kBold);
    point.addComputed(
        QStringLiteral("frCasV"), pointCell(1, 2),
        [valid](const RowContext& c) { return valid(c) ? formatValue(c.field("CasV"), TextFormat::Time) : QString(); },
        kCell);
    point.addComputed(
        QStringLiteral("frCasA"), pointCell(2, 2),
        [valid](const RowContext& c) { return valid(c) ? formatValue(c.field("CasA"), TextFormat::Time) : QString(); },
        kCell);
    point.addComputed(QStringLiteral("frTrbTP"), pointCell(3, 2), intIf("TrbTP", valid), kCell);
    point.addComputed(QStringLiteral("frTrbKr"), pointCell(4, 2), intIf("TrbKr", notTakeOff), kCell);
    point.addComputed(QStringLiteral("frTrbVyskaMin"), pointCell(5, 2), intIf("TrbVyskaMin", enRoute), kCell);
    point.addComputed(QStringLiteral("frTrbVyskaMax"), pointCell(6, 2), intIf("TrbVyskaMax", enRoute), kCell);
    // The take-off note spans columns 4 to 6 (x 401, width 316), the cells that stay empty on the
    // take-off row, and it prints nothing on any other row.
    point.addComputed(QStringLiteral("frTakeOffNote"),
                      QRectF(kPointX[4] + 1, 2, kPointX[7] - kPointX[4] - 2, kRowTextHeight), takeOffNote,
                      TextStyle{8, true, kLeft});

    // The crew's sums after its points.
    Band& sums = l.addBand(BandKind::MasterFooter, QStringLiteral("Footer1"), 0);
    // The footer's height starts at 0 and is set from y after the last element; y is always the
    // top of the next element to place.
    double y = 2;
    sums.addLine(QStringLiteral("frSumLine"), QLineF(0, y, w, y));
    y += 3;
    // The four sums sit under the Penalties, Circling and both altitude headings (columns 3..6),
    // which is why the loop offsets i by 3.
    const char* sumFields[] = {"STrbTP", "STrbKrouzeni", "STrbVyskaMin", "STrbVyskaMax"};
    sums.addText(QStringLiteral("frSumCaption"), pointCell(0, y), QStringLiteral("Sum:"), kBold);
    for (int i = 0; i < 4; ++i)
        sums.addField(QStringLiteral("fr") + QString::fromLatin1(sumFields[i]), pointCell(i + 3, y),
                      QString::fromLatin1(sumFields[i]), TextFormat::Integer, TextStyle{9, true, kCentre});
    // y is 27 here, where the observation block begins.
    y += 22;

    // heading, line and blockSum capture y by reference, and each advances it past what it placed,
    // so the blocks below stack in the order of the calls.
    const auto heading = [&](const QString& name, const QString& text) {
        sums.addText(name, QRectF(0, y, 400, 18), text, TextStyle{10, true, kLeft});
        y += 18;
    };
    // A line puts its label from x 12 to 4 units before the No.1 column, its first value at
    // kValue1 and an optional second value at kValue2; object names are built from the field
    // names.
    const auto line = [&](const QString& label, const char* field1, const char* field2 = nullptr) {
        sums.addText(QStringLiteral("fr") + QString::fromLatin1(field1) + QStringLiteral("Label"),
                     QRectF(12, y, kValue1 - 16, kSummaryLine), label, kLabel);
        sums.addField(QStringLiteral("fr") + QString::fromLatin1(field1), QRectF(kValue1, y, kValueW, kSummaryLine),
                      QString::fromLatin1(field1), TextFormat::Integer, kCell);
        if (field2)
            sums.addField(QStringLiteral("fr") + QString::fromLatin1(field2), QRectF(kValue2, y, kValueW, kSummaryLine),
                          QString::fromLatin1(field2), TextFormat::Integer, kCell);
        y += kSummaryLine;
    };
    // A block sum is drawn in the sum column with its bottom at the current y, so it sits level
    // with the block's last line, and a gap of 4 follows. After the three observation lines y is
    // 90, so STrbObj ends at 90 and y becomes 94.
    const auto blockSum = [&](const char* field) {
        sums.addField(QStringLiteral("fr") + QString::fromLatin1(field),
                      QRectF(kSum, y - kRowTextHeight, kSumW, kRowTextHeight), QString::fromLatin1(field),
                      TextFormat::Integer, TextStyle{10, true, kCentre});
        y += 4;
    };

    heading(QStringLiteral("frObservation"), QStringLiteral("Observation test"));
    line(QStringLiteral("CP photos:"), "TrbFotoCP");
    line(QStringLiteral("En route photos:"), "TrbFotoTrat");
    line(QStringLiteral("En route canvas:"), "TrbZn");
    blockSum("STrbObj");

    heading(QStringLiteral("frOther"), QStringLiteral("Other penalties"));
    line(QStringLiteral("Opening Safety Envelope with backup map:"), "TrbObalka");
    line(QStringLiteral("Failing to follow the prescribed departure and arrival instructions:"), "TrbNeInstr");
    line(QStringLiteral("Not monitoring a prescribed frequency:"), "TrbNeMonitor");
    line(QStringLiteral("Infringement of safety and flight rules:"), "TrbSafety");
    blockSum("STrbOst");

    // The landing heading is written directly rather than through heading() because its row also
    // carries the No.1 and No.2 captions over the two value columns.
    sums.addText(QStringLiteral("frLanding"), QRectF(0, y, 400, 18), QStringLiteral("Landing test"),
                 TextStyle{10, true, kLeft});
    sums.addText(QStringLiteral("frLandingNo1"), QRectF(kValue1, y, kValueW, 18), QStringLiteral("No.1"),
                 TextStyle{9, true, kCentre});
    sums.addText(QStringLiteral("frLandingNo2"), QRectF(kValue2, y, kValueW, 18), QStringLiteral("No.2"),
                 TextStyle{9, true, kCentre});
    y += 18;
    line(QStringLiteral("Distance penalties:"), "TrbLnd1Metry", "TrbLnd2Metry");
    const char* landing[] = {"Landing out of the landing box or rolling out of the box:",
                             "Applying power after touchdown, within the landing box:",
                             "Go around without touching ground (without being forced):",
                             "Go around instead of full stop:",
                             "No attempt to land at designated landing field:",
                             "Abnormal landing:"};
    // Field names are built per item, e.g. i = 0 gives TrbLnd11 and TrbLnd21; f1 and f2 live to
    // the end of the loop body, which covers the call to line that reads their bytes.
    for (int i = 0; i < 6; ++i) {
        const QByteArray f1 = QStringLiteral("TrbLnd1%1").arg(i + 1).toLatin1();
        const QByteArray f2 = QStringLiteral("TrbLnd2%1").arg(i + 1).toLatin1();
        line(QString::fromLatin1(landing[i]), f1.constData(), f2.constData());
    }
    // A thin rule under both landing columns, from 470 to 615, separates the items from the two
    // landing sums below it.
    sums.addLine(QStringLiteral("frLandingLine"), QLineF(kValue1, y + 1, kValue2 + kValueW, y + 1), 0.5);
    y += 3;
    sums.addField(QStringLiteral("frSTrbLnd1"), QRectF(kValue1, y, kValueW, kRowTextHeight), QStringLiteral("STrbLnd1"),
                  TextFormat::Integer, TextStyle{9, true, kCentre});
    sums.addField(QStringLiteral("frSTrbLnd2"), QRectF(kValue2, y, kValueW, kRowTextHeight), QStringLiteral("STrbLnd2"),
                  TextFormat::Integer, TextStyle{9, true, kCentre});
    // y is 326 here, where the total's rule is drawn.
    y += 24;

    sums.addLine(QStringLiteral("frTotalLine"), QLineF(0, y, w, y), 1.5);
    y += 4;
    sums.addText(QStringLiteral("frTotalCaption"), QRectF(0, y, 120, 22), QStringLiteral("Total:"),
                 TextStyle{12, true, kLeft});
    // The word "penalties" is right-aligned to end 4 units before the sum column, so it reads
    // straight into the total.
    sums.addText(QStringLiteral("frTotalPenalties"), QRectF(kValue1, y, kSum - kValue1 - 4, 22),
                 QStringLiteral("penalties"), TextStyle{11, false, kRight});
    sums.addField(QStringLiteral("frTrbCelk"), QRectF(kSum, y, kSumW, 22), QStringLiteral("TrbCelk"),
                  TextFormat::Integer, TextStyle{12, true, kCentre});
    // Traced through the calls above, the footer ends up 354 high: the total row starts at 330, is
    // 22 high, and a margin follows.
    sums.height = y + 24;

    // Without a painter no picture object is added, and the footer ends with the total.
    if (crewPicture) {
        sums.addPaintedToPageEnd(QStringLiteral("frCrewMap"), 0, sums.height + mm(2), w, kMinCrewPictureHeight,
                                 [crewPicture](const RowContext& c) -> PagePainter {
                                     // The start number is read from the current crew row, and the
                                     // returned painter captures only that number and the
                                     // CrewPainter by value, not the row context.
                                     const int startNumber = c.intField(QStringLiteral("PorSt"));
                                     return [crewPicture, startNumber](QPainter& p, const QRectF& r) {
                                         crewPicture(p, r, startNumber);
                                     };
                                 });
    }

    addCommonFooter(l, Signatures::None, false);
    return l;
}

} // namespace rd::reports::layouts
