/*
 * Draws the program's pictures in code with antialiased QPainter shapes and text, at fixed pixel
 * sizes. The mark and clock start from a transparent pixmap. The banner is filled edge to edge
 * with a gradient instead. drawMark paints the green question-mark disc used by both the program
 * picture and the banner.
 */
#include "setup/setuppictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

const QColor darkGreen(0, 128, 0);
const QColor lightGreen(192, 255, 192);

// Sizes are in pixels rather than points, so the text fits the fixed pixmaps whatever the screen's
// resolution; spacing adds that many pixels between letters.
QFont pictureFont(const QString &family, int pixels, bool bold, bool italic = false, double spacing = 0)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

// A green disc with a question mark: the program's mark, at any size.
void drawMark(QPainter &p, const QRectF &box)
{
    // The gradient's centre is moved up and left by a sixth of the box, and its radius is 0.7 of
    // the width, so the light spot sits off-centre. For a 141 box that is about 23.5 pixels up and
    // left, with a radius of about 98.7.
    QRadialGradient shade(box.center() - QPointF(box.width() / 6, box.height() / 6), box.width() * 0.7);
    shade.setColorAt(0, QColor(120, 230, 120));
    shade.setColorAt(1, darkGreen);
    // The outline scales with the box but is never thinner than 1 pixel: 141/40 gives 3.5, and
    // 94/40 gives 2.35.
    p.setPen(QPen(QColor(0, 80, 0), std::max(1.0, box.width() / 40)));
    p.setBrush(shade);
    p.drawEllipse(box.adjusted(1, 1, -1, -1));

    // The question mark's pixel height is 72% of the box: 141 gives 101.
    p.setFont(pictureFont(QStringLiteral("DejaVu Serif"), static_cast<int>(box.height() * 0.72), true));
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
}

QPixmap blank(int width, int height)
{
    QPixmap pixmap(width, height);
    // A new QPixmap's contents are undefined until filled, so every pixel starts transparent here.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap OrvaPicture()
{
    QPixmap pixmap = blank(179, 181);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // 19 + 141 + 19 = 179, so the disc is centred across the width, with the name in the 36 rows
    // below it.
    drawMark(p, QRectF(19, 4, 141, 141));

    p.setFont(pictureFont(QStringLiteral("DejaVu Sans"), 30, true, false, 6));
    p.setPen(darkGreen);
    p.drawText(QRectF(0, 145, 179, 36), Qt::AlignCenter, QStringLiteral("ORVA"));
    return pixmap;
}

QPixmap BannerPicture()
{
    // No transparent fill is needed because the gradient below covers every pixel.
    QPixmap pixmap(488, 118);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 118);
    sky.setColorAt(0, QColor(0, 40, 0));
    sky.setColorAt(1, Qt::black);
    p.fillRect(pixmap.rect(), sky);
    drawMark(p, QRectF(12, 12, 94, 94));

    p.setFont(pictureFont(QStringLiteral("DejaVu Serif"), 56, true, false, 8));
    p.setPen(QColor(0, 255, 0));
    p.drawText(QRectF(120, 4, 360, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ORVA"));

    p.setFont(pictureFont(QStringLiteral("DejaVu Sans"), 22, false, true));
    p.setPen(lightGreen);
    p.drawText(QRectF(122, 72, 360, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quillendar"));
    return pixmap;
}

QPixmap ClockPicture()
{
    QPixmap pixmap = blank(71, 71);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // 35.5 is the middle of 71 pixels, so the face of radius 32 leaves room for its 3-pixel
    // outline.
    const QPointF centre(35.5, 35.5);
    p.setPen(QPen(QColor(0, 255, 0), 3));
    p.setBrush(Qt::black);
    p.drawEllipse(centre, 32, 32);

    p.setPen(QPen(Qt::white, 2));
    for (int hour = 0; hour < 12; ++hour) {
        // Angles run clockwise from twelve at 30 degrees per hour; y is negated because screen y
        // grows downward. Hours 0, 3, 6 and 9 get ticks 5 pixels long, the others 3.
        const double angle = hour * std::numbers::pi / 6;
        const QPointF direction(std::sin(angle), -std::cos(angle));
        p.drawLine(centre + direction * 24, centre + direction * (hour % 3 == 0 ? 29 : 27));
    }
    // Ten past ten, as clocks are shown.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    // The hour hand is 15 pixels long, at 1.05 times 60 degrees (about 63) anticlockwise from
    // twelve.
    p.drawLine(centre, centre + QPointF(std::sin(-1.05 * std::numbers::pi / 3), -std::cos(-1.05 * std::numbers::pi / 3)) * 15);
    p.setPen(QPen(QColor(255, 255, 0), 2, Qt::SolidLine, Qt::RoundCap));
    // The minute hand is yellow and 23 pixels long, at 60 degrees clockwise, pointing to the 2.
    p.drawLine(centre, centre + QPointF(std::sin(std::numbers::pi / 3), -std::cos(std::numbers::pi / 3)) * 23);
    p.setBrush(Qt::white);
    // A small white cap covers the point where the hands meet.
    p.drawEllipse(centre, 2.5, 2.5);
    return pixmap;
}
