/*
 * Paints the icon with every measure as a fraction of the side, so one routine serves any size;
 * ProgramIcon() gathers sizes 16, 32 and 48, and DrawTick() is shared with other drawings.
 */
#include "app/programicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

QPixmap ProgramIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // The pen stays at least one pixel; at 16 pixels, 16 / 16 gives exactly 1.
    p.setPen(QPen(QColor(0, 0, 128), std::max(1.0, s / 16)));
    p.setBrush(QColor(255, 255, 192));
    p.drawRoundedRect(QRectF(s * 0.06, s * 0.06, s * 0.80, s * 0.80), s * 0.1, s * 0.1);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // At least 8 pixels; at 16, 0.62 × 16 = 9.92 becomes 9.
    font.setPixelSize(std::max(8, int(s * 0.62)));
    p.setFont(font);
    p.setPen(QColor(0, 0, 128));
    p.drawText(QRectF(s * 0.06, s * 0.02, s * 0.80, s * 0.80), Qt::AlignCenter, QStringLiteral("?"));
    // The disc covers the card's lower right corner, overlapping it.
    const QRectF disc(s * 0.50, s * 0.50, s * 0.48, s * 0.48);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 0));
    p.drawEllipse(disc);
    // DrawTick() draws at the painter's origin, so the origin moves to the disc's corner first.
    p.translate(disc.topLeft());
    // At 16 pixels, 16 / 14 is about 1.14, so the 1.5 floor applies.
    DrawTick(p, disc.width(), std::max(1.5, s / 14));
    return pixmap;
}

void DrawTick(QPainter &p, double size, double width)
{
    QPainterPath tick;
    tick.moveTo(size * 0.26, size * 0.52);
    tick.lineTo(size * 0.43, size * 0.70);
    tick.lineTo(size * 0.75, size * 0.30);
    p.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(ProgramIconPixmap(size));
    return icon;
}
