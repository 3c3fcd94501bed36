#include "quiz/quizimages.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap blank(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void drawTick(QPainter &p, double size, double width)
{
    QPainterPath tick;
    tick.moveTo(size * 0.26, size * 0.52);
    tick.lineTo(size * 0.43, size * 0.70);
    tick.lineTo(size * 0.75, size * 0.30);
    p.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

// A card with a question mark and a green tick in its corner.
QPixmap iconImage(int size)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    p.setPen(QPen(QColor(0, 0, 128), std::max(1.0, s / 16)));
    p.setBrush(QColor(255, 255, 192));
    p.drawRoundedRect(QRectF(s * 0.06, s * 0.06, s * 0.80, s * 0.80), s * 0.1, s * 0.1);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(std::max(8, int(s * 0.62)));
    p.setFont(font);
    p.setPen(QColor(0, 0, 128));
    p.drawText(QRectF(s * 0.06, s * 0.02, s * 0.80, s * 0.80), Qt::AlignCenter, QStringLiteral("?"));
    const QRectF disc(s * 0.50, s * 0.50, s * 0.48, s * 0.48);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 0));
    p.drawEllipse(disc);
    p.translate(disc.topLeft());
    drawTick(p, disc.width(), std::max(1.5, s / 14));
    return pixmap;
}

} // namespace

QPixmap ShouldBeCheckedImage()
{
    QPixmap pixmap = blank(23);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 0));
    p.drawEllipse(QRectF(0.5, 0.5, 22, 22));
    drawTick(p, 23, 2.6);
    return pixmap;
}

QPixmap ShouldBeUncheckedImage()
{
    QPixmap pixmap = blank(23);
    QPainter p(&pixmap);
    p.fillRect(0, 0, 23, 23, QColor(255, 0, 0));
    p.fillRect(4, 4, 15, 15, Qt::white);
    return pixmap;
}

QIcon QuizWindowIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(iconImage(size));
    return icon;
}
