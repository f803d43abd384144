// Draws the sixteen images of the board with QPainter and writes them as PNG files with an
// alpha channel. Usage: imagegen <output folder>. Run under a display or with
// QT_QPA_PLATFORM=offscreen; the text of the banner needs the application's fonts.
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>
#include <functional>

namespace
{

// Renders each board image into a transparent in-memory image through writeImage, which creates
// the image, hands a painter to one drawing function and saves the result as a PNG in the folder
// named on the command line. Every drawing function uses fixed pixel coordinates that match the
// size main passes with it: 128 by 128 for arrows, faces and spots, 200 by 200 for the target
// faces, 1400 by 800 for the banner, and 50 by 50 for the plus, minus and tick icons. The colours
// below are shared by these functions.
const QColor ArrowUpBlue(0x00, 0x95, 0xFF);
const QColor ArrowDownOrange(0xFF, 0xAE, 0x00);
const QColor SadPink(0xFF, 0x81, 0x81);
const QColor HappyGreen(0x57, 0xFF, 0x8F);
const QColor HappyOutline(0x0B, 0x4D, 0x22);
const QColor WinnerGreen(0x47, 0xFF, 0x47);
const QColor LoserRed(0xFF, 0x49, 0x49);
const QColor TargetBlue(0x00, 0x9C, 0xE0);
const QColor TargetRed(0xE8, 0x1E, 0x26);
const QColor TargetGold(0xFF, 0xE1, 0x00);
const QColor OrnamentGrey(0x9A, 0x9A, 0x9A);

using Drawing = std::function<void(QPainter&)>;

// Paints into premultiplied ARGB32, the format QPainter draws into fastest, and converts to
// straight ARGB32 only for saving, so the PNG stores unpremultiplied alpha. The painter lives in
// its own block so that it is destroyed, which ends painting, before the image is converted and
// saved. Returns false after a message on stderr when saving fails.
bool writeImage(const QDir& dir, const QString& name, int width, int height, const Drawing& draw)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // Anything the drawing leaves untouched keeps alpha 0 in the PNG.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        draw(painter);
    }
    const QString path = dir.filePath(name);
    if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
        QTextStream(stderr) << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

// A solid arrowhead with softly rounded corners, pointing up, or down when flipped.
void drawArrow(QPainter& p, const QColor& colour, bool down)
{
    // The down arrow mirrors the up path about y 64: translating by 128 and then scaling y by -1
    // maps y to 128 - y, so the tip at 12 lands at 116 and the base at 112 lands at 16.
    if (down) {
        p.translate(0, 128);
        p.scale(1, -1);
    }
    QPainterPath head;
    head.moveTo(64, 12);
    head.lineTo(118, 112);
    head.lineTo(10, 112);
    head.closeSubpath();
    // The corners are rounded by the round-join pen, stroked in the fill colour. Its width of 10
    // reaches 5 pixels past the triangle, so the tip stays at y 7 or more and the base at 117 or
    // less, inside the 128 square.
    p.setPen(QPen(colour, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    p.drawPath(head);
}

enum class Face { Distraught, Sad, Smiling, Laughing };

// Happy faces get a green fill with dark green features, and sad faces get pink with black. The
// circle's radius of 59 plus half of the 6 pixel pen reaches 62 from the centre, inside the 128
// square. Each case sets its own pen and brush, because the circle leaves the face colour as the
// brush.
void drawFace(QPainter& p, Face face)
{
    const bool happy = face == Face::Smiling || face == Face::Laughing;
    const QColor outline = happy ? HappyOutline : Qt::black;
    p.setPen(QPen(outline, 6));
    p.setBrush(happy ? HappyGreen : SadPink);
    p.drawEllipse(QPointF(64, 64), 59, 59);

    QPen feature(outline, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (face) {
    case Face::Distraught:
        // Eyes slanted up towards the middle, a wide open mouth turned down.
        p.setPen(feature);
        p.drawLine(QPointF(30, 52), QPointF(52, 40));
        p.drawLine(QPointF(98, 52), QPointF(76, 40));
        p.setPen(QPen(outline, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(outline);
        {
            QPainterPath mouth;
            mouth.moveTo(34, 104);
            // The control points at y 66 lie above the ends at y 104, so the closed path is a
            // filled arch whose curved edge bulges upward, giving a mouth turned down.
            mouth.cubicTo(40, 66, 88, 66, 94, 104);
            mouth.closeSubpath();
            p.drawPath(mouth);
        }
        break;
    case Face::Sad:
        p.setPen(Qt::NoPen);
        p.setBrush(outline);
        p.drawEllipse(QPointF(45, 48), 8, 9);
        p.drawEllipse(QPointF(83, 48), 8, 9);
        p.setPen(feature);
        p.setBrush(Qt::NoBrush);
        {
            QPainterPath mouth;
            mouth.moveTo(38, 98);
            // The control points at y 76 lie above the ends at y 98 and bow the stroke upward into
            // a frown. The smiling case below reverses this, with control points at 102 below ends
            // at 78.
            mouth.cubicTo(50, 76, 78, 76, 90, 98);
            p.drawPath(mouth);
        }
        break;
    case Face::Smiling:
        p.setPen(Qt::NoPen);
        p.setBrush(outline);
        p.drawEllipse(QPointF(45, 48), 8, 9);
        p.drawEllipse(QPointF(83, 48), 8, 9);
        p.setPen(feature);
        p.setBrush(Qt::NoBrush);
        {
            QPainterPath mouth;
            mouth.moveTo(36, 78);
            mouth.cubicTo(48, 102, 80, 102, 92, 78);
            p.drawPath(mouth);
        }
        break;
    case Face::Laughing:
        // Eyes squeezed into arcs, a wide open smiling mouth.
        p.setPen(feature);
        p.setBrush(Qt::NoBrush);
        {
            QPainterPath eyes;
            eyes.moveTo(34, 52);
            eyes.quadTo(45, 34, 56, 52);
            eyes.moveTo(72, 52);
            eyes.quadTo(83, 34, 94, 52);
            p.drawPath(eyes);
        }
        p.setPen(QPen(outline, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(outline);
        {
            QPainterPath mouth;
            mouth.moveTo(30, 70);
            mouth.lineTo(98, 70);
            // A straight top edge at y 70 is closed by a curve that dips to about y 106 and is
            // filled. The tongue ellipse at (64, 98) is then drawn over its lower part.
            mouth.cubicTo(94, 118, 34, 118, 30, 70);
            mouth.closeSubpath();
            p.drawPath(mouth);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE8, 0x4A, 0x5F));
        p.drawEllipse(QPointF(64, 98), 16, 8);
        break;
    }
}

void drawSpot(QPainter& p, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(64, 64), 60, 60);
}

// A ten-zone target face: two zones each of white, black, blue, red and gold, with thin
// lines between the zones. rings lists the colours from the outside in.
void drawTarget(QPainter& p, const QPointF& centre, qreal radius, const QList<QColor>& rings)
{
    // Each colour gets an equal band of the radius, and a second, unfilled circle halfway in
    // splits each band into two zones, so five colours make ten zones. For radius 97 with FullFace
    // the band is 19.4: white runs from 97 with a line at 87.3, black starts at 77.6, and so on
    // down to gold at 19.4 with a line at 9.7. Discs are drawn from the outside in, so each one
    // covers the middle of the previous disc.
    const qreal band = radius / rings.size();
    for (int i = 0; i < rings.size(); ++i) {
        const qreal r = radius - i * band;
        // Lines inside a black zone are white so that they stay visible, and every other zone gets
        // black lines.
        const QColor line = rings[i] == Qt::black ? QColor(Qt::white) : QColor(Qt::black);
        // The line width grows with the radius but never drops below one pixel. For radius 97 it
        // is about 1.6.
        p.setPen(QPen(line, std::max<qreal>(1.0, radius / 60.0)));
        p.setBrush(rings[i]);
        p.drawEllipse(centre, r, r);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, r - band / 2, r - band / 2);
    }
    // Centre cross.
    const qreal c = band / 5;
    // Each arm of the cross reaches c, a fifth of a band, from the centre.
    p.setPen(QPen(Qt::black, std::max<qreal>(1.0, radius / 80.0)));
    p.drawLine(centre + QPointF(-c, 0), centre + QPointF(c, 0));
    p.drawLine(centre + QPointF(0, -c), centre + QPointF(0, c));
}

const QList<QColor> FullFace { Qt::white, Qt::black, TargetBlue, TargetRed, TargetGold };
const QList<QColor> SmallFace { TargetBlue, TargetRed, TargetGold };

void drawSingleSpot(QPainter& p)
{
    drawTarget(p, QPointF(100, 100), 97, FullFace);
}

void drawTriSpot(QPainter& p)
{
    drawTarget(p, QPointF(100, 100), 97, FullFace);
    // Three small faces stacked over it, each on a white card so that they stand out.
    const qreal r = 30;
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(Qt::white);
    // The card is 6r + 14 = 194 pixels tall, from y 3 to 197, and 72 pixels wide, so it fits in
    // the 200 square. The small faces below have radius 29 and sit 2r = 60 apart at y 40, 100 and
    // 160, leaving a 2 pixel gap between neighbours.
    p.drawRoundedRect(QRectF(100 - r - 6, 100 - 3 * r - 7, 2 * r + 12, 6 * r + 14), 10, 10);
    for (int i = -1; i <= 1; ++i)
        drawTarget(p, QPointF(100, 100 + i * 2 * r), r - 1, SmallFace);
}

// withBar adds the vertical stroke, so this one function draws both the plus and the minus icons,
// centred on (25, 25).
void drawPlus(QPainter& p, const QColor& colour, bool withBar)
{
    p.setPen(QPen(colour, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 25), QPointF(39, 25));
    if (withBar)
        p.drawLine(QPointF(25, 11), QPointF(25, 39));
}

void drawTick(QPainter& p)
{
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(9, 26);
    tick.lineTo(20, 38);
    tick.lineTo(42, 11);
    p.drawPath(tick);
}

// A flourish: a long wave with curls at both ends, centred on y.
void drawOrnament(QPainter& p, qreal y, bool flipped)
{
    // save and restore keep the translation and the flip local, so the second ornament and the
    // rest of the banner are drawn in unchanged coordinates.
    p.save();
    p.translate(700, y);
    if (flipped)
        p.scale(1, -1);
    p.setPen(QPen(OrnamentGrey, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // side takes the values -1 and then 1, mirroring the wave, curl and leaf to the left and right
    // of x 700. Each side reaches about 580 pixels out, ending near x 120 and x 1280, inside the
    // frame.
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath wave;
        wave.moveTo(0, 0);
        wave.cubicTo(side * 120, -50, side * 220, 40, side * 340, 0);
        wave.cubicTo(side * 430, -30, side * 500, -10, side * 540, 20);
        // Curl at the end.
        wave.cubicTo(side * 580, 50, side * 520, 70, side * 505, 45);
        p.drawPath(wave);
        QPainterPath leaf;
        leaf.moveTo(side * 170, -6);
        leaf.cubicTo(side * 190, -60, side * 250, -60, side * 260, -40);
        leaf.cubicTo(side * 230, -20, side * 200, -10, side * 170, -6);
        p.setBrush(OrnamentGrey);
        p.drawPath(leaf);
        // The brush is reset so that the next side's wave is only stroked, not filled.
        p.setBrush(Qt::NoBrush);
    }
    p.setBrush(OrnamentGrey);
    p.drawEllipse(QPointF(0, 0), 16, 16);
    p.restore();
}

void drawBanner(QPainter& p)
{
    // An opaque background, so the banner is the one image with no transparency.
    p.fillRect(QRectF(0, 0, 1400, 800), Qt::white);
    p.setPen(QPen(OrnamentGrey, 6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(15, 15, 1370, 770));
    drawOrnament(p, 130, false);
    drawOrnament(p, 670, true);

    // Emblem: a grey square holding a stylised target.
    const QRectF emblem(70, 260, 280, 280);
    p.setPen(Qt::NoPen);
    p.setBrush(OrnamentGrey);
    p.drawRoundedRect(emblem, 30, 30);
    p.setBrush(Qt::white);
    p.drawEllipse(emblem.center(), 105, 105);
    p.setBrush(OrnamentGrey);
    p.drawEllipse(emblem.center(), 75, 75);
    p.setBrush(Qt::white);
    p.drawEllipse(emblem.center(), 45, 45);
    p.setBrush(OrnamentGrey);
    p.drawEllipse(emblem.center(), 18, 18);

    // The line, as large as the room right of the emblem allows.
    const QString line = QStringLiteral("Votre publicité ici");
    const QRectF room(400, 250, 950, 300);
    // If this family is not installed, Qt substitutes another font, and the measured size follows
    // whichever font is actually used.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Tries pixel sizes from 160 down in steps of 2 and keeps the first size whose text width fits
    // in 950. If no size fits, the loop stops at 20 and that size is used anyway. Only the width
    // is compared with the room.
    int size = 160;
    for (; size > 20; size -= 2) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).boundingRect(line).width() <= room.width())
            break;
    }
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(room, Qt::AlignCenter, line);
}

} // namespace

int main(int argc, char* argv[])
{
    // The application object must exist before any painting, because text drawing and font metrics
    // need it.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: imagegen <output folder>\n";
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    // mkpath also creates any missing parent folders.
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        QTextStream(stderr) << "cannot create " << dir.path() << '\n';
        return 1;
    }

    bool ok = true;
    // Combining results with &= means every image is attempted even after one fails, and main
    // returns 1 if any write failed.
    ok &= writeImage(dir, "arrowup.png", 128, 128, [](QPainter& p) { drawArrow(p, ArrowUpBlue, false); });
    ok &= writeImage(dir, "arrowdown.png", 128, 128, [](QPainter& p) { drawArrow(p, ArrowDownOrange, true); });
    ok &= writeImage(dir, "smiley-2.png", 128, 128, [](QPainter& p) { drawFace(p, Face::Distraught); });
    ok &= writeImage(dir, "smiley-1.png", 128, 128, [](QPainter& p) { drawFace(p, Face::Sad); });
    ok &= writeImage(dir, "smiley1.png", 128, 128, [](QPainter& p) { drawFace(p, Face::Smiling); });
    ok &= writeImage(dir, "smiley2.png", 128, 128, [](QPainter& p) { drawFace(p, Face::Laughing); });
    ok &= writeImage(dir, "greenspot.png", 128, 128, [](QPainter& p) { drawSpot(p, WinnerGreen); });
    ok &= writeImage(dir, "redspot.png", 128, 128, [](QPainter& p) { drawSpot(p, LoserRed); });
    ok &= writeImage(dir, "singlespot.png", 200, 200, drawSingleSpot);
    ok &= writeImage(dir, "trispot.png", 200, 200, drawTriSpot);
    ok &= writeImage(dir, "adbanner.png", 1400, 800, drawBanner);
    ok &= writeImage(dir, "plus-white.png", 50, 50, [](QPainter& p) { drawPlus(p, Qt::white, true); });
    ok &= writeImage(dir, "plus-black.png", 50, 50, [](QPainter& p) { drawPlus(p, Qt::black, true); });
    ok &= writeImage(dir, "minus-white.png", 50, 50, [](QPainter& p) { drawPlus(p, Qt::white, false); });
    ok &= writeImage(dir, "minus-black.png", 50, 50, [](QPainter& p) { drawPlus(p, Qt::black, false); });
    ok &= writeImage(dir, "tick.png", 50, 50, drawTick);
    return ok ? 0 : 1;
}
