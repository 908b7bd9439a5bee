/*
 * Builds the shared heading and footer bands of a report layout, and later fills them for one
 * report. addCommonTitle and addCommonFooter place named objects whose texts are [variable]
 * templates. fillCommonHeading then sets those variables, hides the underline of any official left
 * unnamed, and loads the logos into Picture1 and Picture2, finding every object by name and
 * skipping any that is missing. kOfficials ties each official's underline to its name and caption
 * variables; the footer and the fill both walk it in the same order, judge first. The row-height
 * helpers choose a data band height from the row count and move the row's texts, frame and rules
 * to fit it.
 */
#include "reports/common_heading.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>

namespace rd::reports {

namespace {

// One official in the footer: the name of the underline object and the report variables holding
// the name and the caption. Their text objects are named "fr" plus the variable without its first
// letter, so "pJmJudge" prints in "frJmJudge".
struct Official {
    const char* underline;
    const char* nameVar;
    const char* captionVar;
};

// The footer shows the first N entries, so Judge prints only the judge and JudgeAndDirector the
// first two; fillCommonHeading pairs them by the same index.
const Official kOfficials[] = {
    {"frMemoPodtrzitko", "pJmJudge", "pCaptionJudge"},
    {"frMemoPodtrzitko1", "pJmDirector", "pCaptionDirector"},
    {"frMemoPodtrzitko2", "pJmJury", "pCaptionJury"},
};

} // namespace

// Both logos are 90 x 75 at the band's top corners. The heading texts sit between them, from x =
// 100 with width w - 200; the report name spans the full width below them, from y = 78.
Band& addCommonTitle(Layout& layout, BandKind kind)
{
    Band& b = layout.addBand(
        kind, kind == BandKind::Title ? QStringLiteral("ReportTitle1") : QStringLiteral("PageHeader1"), 110);
    const double w = layout.contentWidth();
    b.addPicture(QStringLiteral("Picture1"), QRectF(0, 0, 90, 75));
    b.addPicture(QStringLiteral("Picture2"), QRectF(w - 90, 0, 90, 75));
    // A long heading takes a second line before it gets small.
    TextStyle big{15, true, Qt::AlignCenter, false, 10};
    // The place line is not given wrap, so a long one shrinks on one line instead of breaking.
    TextStyle mid{11, false, Qt::AlignCenter, false, 9};
    TextStyle head{13, true, Qt::AlignCenter, false, 10};
    b.addText(QStringLiteral("frNazev"), QRectF(100, 2, w - 200, 26), QStringLiteral("[pNazev]"), big);
    b.addText(QStringLiteral("frNazev1"), QRectF(100, 30, w - 200, 20), QStringLiteral("[pNazev1]"), mid);
    // When and in which version the list was published; empty on other reports.
    TextStyle stamp{8, false, Qt::AlignCenter};
    b.addText(QStringLiteral("frPublished"), QRectF(100, 54, w - 200, 18), QStringLiteral("[pPublished]"), stamp);
    b.addText(QStringLiteral("frNazReportu"), QRectF(0, 78, w, 26), QStringLiteral("[pNazReportu]"), head);
    return b;
}

// The footer is 26 high without signatures and 88 with them, since the signature block takes 62
// above the footer line. With All and the A4 content width of about 718, each official gets a slot
// of about 239, and its texts are 219 wide, starting 10 into the slot.
Band& addCommonFooter(Layout& layout, Signatures signatures, bool pageNumbers)
{
    const double w = layout.contentWidth();
    // Number of officials printed, taken from the front of kOfficials.
    const int officials = signatures == Signatures::All                ? 3
                          : signatures == Signatures::JudgeAndDirector ? 2
                          : signatures == Signatures::Judge            ? 1
                                                                       : 0;
    const double signHeight = officials ? 62 : 0;
    Band& b = layout.addBand(BandKind::PageFooter, QStringLiteral("PageFooter1"), signHeight + 26);
    const double officialWidth = officials ? w / officials : 0;
    TextStyle centred{9, false, Qt::AlignCenter};
    TextStyle caption{8, false, Qt::AlignCenter};
    // Each slot stacks the underline at y 4, the name at 22 and the caption at 40.
    for (int i = 0; i < officials; ++i) {
        const Official& o = kOfficials[i];
        const double x = i * officialWidth + 10;
        const double sw = officialWidth - 20;
        auto& line = b.addText(QString::fromLatin1(o.underline), QRectF(x, 4, sw, 18),
                               QStringLiteral("______________________________"), centred);
        auto& name = b.addText(QStringLiteral("fr") + QString::fromLatin1(o.nameVar).mid(1), QRectF(x, 22, sw, 18),
                               QLatin1Char('[') + QString::fromLatin1(o.nameVar) + QLatin1Char(']'), centred);
        auto& cap = b.addText(QStringLiteral("fr") + QString::fromLatin1(o.captionVar).mid(1), QRectF(x, 40, sw, 16),
                              QLatin1Char('[') + QString::fromLatin1(o.captionVar) + QLatin1Char(']'), caption);
        // Signatures print on the last page only. fillCommonHeading also hides an unnamed
        // official's underline; its name and caption are already blank.
        line.printOn = name.printOn = cap.printOn = PrintOn::LastPageOnly;
    }
    // The footer line sits just under the signature block: y = 66 with signatures, 4 without.
    const double y = signHeight + 4;
    b.addLine(QStringLiteral("frFooterLine"), QLineF(0, y, w, y), 0.8);
    TextStyle small{8, false, Qt::AlignLeft | Qt::AlignVCenter};
    // The three footer texts split the width 30 / 40 / 30 percent.
    b.addText(QStringLiteral("frVerPrg"), QRectF(0, y + 3, w * 0.3, 18), QStringLiteral("[pVerPrg]"), small);
    // addText takes the style by value, so changing `small` between calls gives each object its
    // own alignment.
    small.align = Qt::AlignCenter;
    b.addText(QStringLiteral("frWebStr"), QRectF(w * 0.3, y + 3, w * 0.4, 18), QStringLiteral("[pWebStr]"), small);
    if (pageNumbers) {
        small.align = Qt::AlignRight | Qt::AlignVCenter;
        // [Page#] and [TotalPages#] are template fields filled in when the page prints.
        b.addText(QStringLiteral("frPage"), QRectF(w * 0.7, y + 3, w * 0.3, 18),
                  QStringLiteral("Page [Page#] / [TotalPages#]"), small);
    }
    return b;
}

// The extension order sets the priority: a .bmp wins over a .png of the same number. A matching
// file that fails to load is skipped and the search goes on. A missing folder lists nothing and
// gives a null image.
QImage loadHeadingPicture(const QString& dir, int n)
{
    // Windows-made competitions may spell the names in any case.
    const QDir pictures(dir);
    // The folder is listed once and every name is compared, so "PICTURE1.PNG" matches too.
    const QStringList present = pictures.entryList(QDir::Files);
    for (const char* ext : {"bmp", "ico", "jpeg", "jpg", "png"}) {
        const QString wanted = QStringLiteral("Picture%1.%2").arg(n).arg(QLatin1String(ext));
        for (const QString& name : present) {
            if (name.compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            QImageReader reader(pictures.filePath(name));
            QImage image = reader.read();
            if (!image.isNull())
                return image;
        }
    }
    return {};
}

void fillCommonHeading(Report& report, const CommonHeading& h)
{
    ReportVariables& v = report.variables();
    v.set(QStringLiteral("pNazev"), h.name1);
    v.set(QStringLiteral("pNazev1"), h.name2);
    v.set(QStringLiteral("pNazReportu"), h.title);
    v.set(QStringLiteral("pVerPrg"), h.program);
    v.set(QStringLiteral("pWebStr"), h.web);
    v.set(QStringLiteral("pPublished"), h.publication);
    const std::pair<QString, QString> people[] = {
        {h.judge, h.judgeCaption}, {h.director, h.directorCaption}, {h.jury, h.juryCaption}};
    for (int i = 0; i < 3; ++i) {
        // A name of blanks only counts as unnamed. Both variables are then cleared, so a caption
        // never prints without its name.
        const bool named = !people[i].first.trimmed().isEmpty();
        v.set(QString::fromLatin1(kOfficials[i].nameVar), named ? people[i].first : QString());
        v.set(QString::fromLatin1(kOfficials[i].captionVar), named ? people[i].second : QString());
        if (ReportObject* line = report.layout().object(QString::fromLatin1(kOfficials[i].underline)))
            line->visible = named;
    }
    // The logos come from the "Pictures" subfolder of the competition folder. With no folder, both
    // pictures get a null image, which also clears any image set earlier.
    const QString pictures =
        h.competitionDir.isEmpty() ? QString() : QDir(h.competitionDir).filePath(QStringLiteral("Pictures"));
    // n = 1 and 2 match the Picture1 and Picture2 objects placed by addCommonTitle.
    for (int n = 1; n <= 2; ++n)
        if (ReportObject* picture = report.layout().object(QStringLiteral("Picture%1").arg(n)))
            picture->image = pictures.isEmpty() ? QImage() : loadHeadingPicture(pictures, n);
}

// For example, 12 rows give 46, 35 give 19, 45 give 33 and 200 give 17. Zero or a negative count
// falls into the first case and gives 46.
int DejVyskuDataBanduDleRecCount(int rows)
{
    // Up to 40 rows the list fits on one page and gets roomier the shorter it
    // is; from 41 rows on it runs over two or more pages, and the height
    // shrinks again in steps of ten.
    if (rows <= 15)
        return 46;
    if (rows <= 20)
        return 36;
    if (rows <= 30)
        return 25;
    if (rows <= 40)
        return 19;
    if (rows <= 50)
        return 33;
    if (rows <= 60)
        return 28;
    if (rows <= 70)
        return 24;
    if (rows <= 80)
        return 21;
    if (rows <= 90)
        return 18;
    return 17;
}

// Objects are sorted by their geometry against the old height, within 0.5. The named frame, and
// any non-text object running from 0 to the old bottom, stretch to the new height. Every text
// keeps its height and moves its top to textTop. A line lying at the old bottom moves to the new
// bottom. Other objects stay as they are. For example, from 24 to 33, a vertical rule from 0 to 24
// becomes 0 to 33.
void setRowHeight(Layout& layout, double height, double textTop, const QString& bandName, const QString& frameName)
{
    Band* band = layout.band(bandName);
    if (!band)
        return;
    // The old height is kept because the span and bottom tests compare against it after the band
    // has changed.
    const double old = band->height;
    band->height = height;
    band->centredTexts = true;
    for (ReportObject& o : band->objects) {
        const bool spansRow = std::abs(o.rect.top()) < 0.5 && std::abs(o.rect.bottom() - old) < 0.5;
        if (o.name == frameName || (o.kind != ObjectKind::Text && spansRow))
            o.rect.setHeight(height); // the row frame and the rules between columns
        else if (o.kind == ObjectKind::Text)
            o.rect.moveTop(textTop);
        else if (o.kind == ObjectKind::Line && std::abs(o.rect.top() - old) < 0.5) {
            // a rule along the bottom of the row stays at the bottom
            o.rect.setTop(height);
            // Setting the top and then the bottom keeps the line horizontal, with zero height, at
            // the new row bottom.
            o.rect.setBottom(height);
        }
    }
}

// The texts are placed so that the place field is centred in the row. For example, 25 rows give h
// = 25; with an 18-high place field, top = trunc(3.5) = 3. Without that field, top = trunc(h / 2),
// which is 12 here.
void applyRowHeight(Layout& layout, int rows, const QString& placeField, const QString& bandName,
                    const QString& frameName)
{
    Band* band = layout.band(bandName);
    if (!band)
        return;
    const int h = DejVyskuDataBanduDleRecCount(rows);
    const ReportObject* place = band->object(placeField);
    // Rounding the place field's height keeps fractional heights from shifting the computed top.
    const double placeHeight = place ? std::round(place->rect.height()) : 0;
    const double top = std::trunc((h - placeHeight) / 2); // toward zero
    setRowHeight(layout, h, top, bandName, frameName);
}

} // namespace rd::reports
