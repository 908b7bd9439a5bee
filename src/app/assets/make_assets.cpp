// Draws the main window's background picture and the desktop icon and
// typesets the user manual, so the repository holds only their sources.
// Usage: rd_make_assets <picture.png> <manual.md> <manual.pdf> [<icon.png>]
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextDocument>
#include <QtMath>

#include <cstdio>

namespace {

// Draws a mirror-symmetric top-down aircraft outline in a 100-unit box centred on the origin, nose
// at y -50. It rotates the outline by angle degrees clockwise and scales it so it spans about size
// pixels. save and restore keep the caller's transform, pen and brush.
void drawAircraft(QPainter& p, QPointF at, double angle, double size, QColor colour)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    p.scale(size / 100.0, size / 100.0);
    QPainterPath plane;
    plane.moveTo(0, -50); // nose
    plane.cubicTo(6, -46, 7, -30, 7, -18);
    // The right half is traced from nose to tail, then the left half back up with x negated,
    // closing at the nose.
    plane.lineTo(48, -6);
    plane.lineTo(48, 4);
    plane.lineTo(7, 0); // right wing
    plane.lineTo(5, 30);
    plane.lineTo(18, 38);
    plane.lineTo(18, 44);
    plane.lineTo(0, 40);
    plane.lineTo(-18, 44);
    plane.lineTo(-18, 38);
    plane.lineTo(-5, 30);
    plane.lineTo(-7, 0);
    plane.lineTo(-48, 4);
    plane.lineTo(-48, -6);
    plane.lineTo(-7, -18);
    plane.cubicTo(-7, -30, -6, -46, 0, -50);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(plane);
    p.restore();
}

// Paints the background picture at the fixed size and saves it as PNG; it returns false only when
// saving fails.
bool drawPicture(const QString& path)
{
    // The central area of the fixed 1026 x 670 window, between menu and status bar.
    const QSize size(1026, 624);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, QColor(196, 216, 234));
    sky.setColorAt(0.6, QColor(226, 235, 240));
    sky.setColorAt(1.0, QColor(236, 238, 228));
    // The gradient covers the whole image, so the RGB32 buffer needs no fill first.
    p.fillRect(image.rect(), sky);

    // Faint terrain contours, as on a chart.
    p.setPen(QPen(QColor(150, 170, 150, 70), 1.2));
    for (int ring = 0; ring < 9; ++ring) {
        QPainterPath contour;
        // Each ring is an ellipse around (700, 330), wider than tall (1.35 against 0.8). Its
        // radius is disturbed by two small waves shifted per ring, so the rings do not nest
        // exactly. Ring 0 has r 60 and ring 8 has r 332.
        const double r = 60 + ring * 34;
        for (int i = 0; i <= 72; ++i) {
            const double a = i * 2 * M_PI / 72;
            const double wobble = 1 + 0.08 * qSin(3 * a + ring) + 0.05 * qCos(5 * a - ring);
            const QPointF point(700 + r * 1.35 * wobble * qCos(a), 330 + r * 0.8 * wobble * qSin(a));
            // The first point starts the path and the rest extend it. i runs up to 72, so the last
            // point repeats the first and the ring closes.
            i == 0 ? contour.moveTo(point) : contour.lineTo(point);
        }
        p.drawPath(contour);
    }

    // A rally course: take-off, start point, turning points, finish point.
    const QPointF points[] = {{430, 540}, {470, 455}, {610, 390}, {760, 440},
                              {900, 290}, {780, 160}, {600, 200}, {520, 290}};
    // names is paired with points by index, so both must keep the same count.
    const char* names[] = {"T/O", "SP", "TP1", "TP2", "TP3", "TP4", "TP5", "FP"};
    QPen course(QColor(180, 40, 40, 170), 2.5, Qt::DashLine);
    p.setPen(course);
    for (std::size_t i = 1; i < std::size(points); ++i)
        p.drawLine(points[i - 1], points[i]);
    QFont label(QStringLiteral("Sans"), 11, QFont::Bold);
    p.setFont(label);
    for (std::size_t i = 0; i < std::size(points); ++i) {
        p.setPen(QPen(QColor(120, 20, 20, 200), 2));
        p.setBrush(QColor(255, 255, 255, 160));
        // The first and last points are drawn as squares, the ones between as circles.
        if (i == 0 || i == std::size(points) - 1)
            p.drawRect(QRectF(points[i] - QPointF(7, 7), QSizeF(14, 14)));
        else
            p.drawEllipse(points[i], 8, 8);
        p.setPen(QColor(90, 30, 30, 220));
        p.drawText(points[i] + QPointF(12, -10), QString::fromLatin1(names[i]));
    }
    // The aircraft is rotated 100 degrees, roughly along the leg from TP1 to TP2, and sits near
    // its middle.
    drawAircraft(p, {690, 415}, 100, 46, QColor(40, 60, 90, 190));

    // Title, bottom right.
    QFont title(QStringLiteral("Sans"), 40, QFont::Bold);
    title.setLetterSpacing(QFont::PercentageSpacing, 104);
    p.setFont(title);
    p.setPen(QColor(30, 60, 100, 150));
    // The text rectangles end at x 1000, leaving a 26-pixel right margin in the 1026-wide picture.
    p.drawText(QRectF(0, 520, 1000, 60), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("RallyDesk"));
    p.setFont(QFont(QStringLiteral("Sans"), 13));
    p.setPen(QColor(30, 60, 100, 140));
    p.drawText(QRectF(0, 572, 1000, 24), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("FAI Rally Flying"));
    p.end();
    return image.save(path, "PNG");
}

// A square icon for the desktop menu: a course over the sky with the aircraft.
bool drawIcon(const QString& path)
{
    const int side = 256;
    QImage image(side, side, QImage::Format_ARGB32);
    // The image is made transparent first, because the rounded frame leaves the corners unpainted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, side);
    sky.setColorAt(0.0, QColor(120, 165, 210));
    sky.setColorAt(1.0, QColor(214, 228, 236));
    p.setPen(QPen(QColor(30, 60, 100), 6));
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(8, 8, side - 16, side - 16), 40, 40);

    const QPointF points[] = {{60, 200}, {88, 120}, {176, 70}, {206, 176}, {120, 206}};
    p.setPen(QPen(QColor(180, 40, 40), 9, Qt::DashLine, Qt::RoundCap));
    for (std::size_t i = 1; i < std::size(points); ++i)
        p.drawLine(points[i - 1], points[i]);
    p.setPen(QPen(QColor(120, 20, 20), 6));
    p.setBrush(Qt::white);
    for (const QPointF& point : points)
        p.drawEllipse(point, 12, 12);
    // Here the aircraft is scaled to 130 units, larger than its 100-unit outline, and rotated 60
    // degrees.
    drawAircraft(p, {140, 140}, 60, 130, QColor(30, 50, 80));
    p.end();
    return image.save(path, "PNG");
}

// Reads the Markdown as UTF-8, lays it out with a 10-point default font and prints it to an A4 PDF
// with 18 mm margins. It returns false only when the source cannot be opened.
bool typesetManual(const QString& sourcePath, const QString& pdfPath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(sourcePath));
        return false;
    }
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Sans"), 10));
    document.setMarkdown(QString::fromUtf8(source.readAll()));
    QPdfWriter writer(pdfPath);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
    writer.setTitle(QStringLiteral("Manual RallyDesk"));
    writer.setCreator(QStringLiteral("RallyDesk"));
    document.print(&writer);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // A QGuiApplication must exist before fonts are used for painting on QImage and before
    // QPdfWriter is used.
    QGuiApplication app(argc, argv);
    // Three or four arguments follow the program name. A wrong count exits with 2, a failed write
    // with 1.
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: rd_make_assets <picture.png> <manual.md> <manual.pdf> [<icon.png>]\n");
        return 2;
    }
    if (!drawPicture(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    // The icon is optional: only a fifth argument draws it, after the picture and before the
    // manual.
    if (argc == 5 && !drawIcon(QString::fromLocal8Bit(argv[4]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[4]);
        return 1;
    }
    return typesetManual(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
