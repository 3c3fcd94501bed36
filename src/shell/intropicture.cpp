#include "shell/intropicture.h"

#include "app/programfolder.h"
#include "app/programicon.h"
#include "shell/windowregion.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor navy(0, 0, 128);
const QColor cream(255, 255, 192);
const QColor green(0, 128, 0);

// A bee in flight: wings above its striped body, seen from the side, heading left.
void drawBee(QPainter &p, const QPointF &centre)
{
    p.setPen(QPen(navy, 2));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QRectF(centre.x() - 6, centre.y() - 34, 22, 30));
    p.drawEllipse(QRectF(centre.x() + 8, centre.y() - 30, 20, 26));
    p.setBrush(QColor(255, 200, 0));
    const QRectF body(centre.x() - 24, centre.y() - 12, 48, 24);
    p.drawEllipse(body);
    p.save();
    p.setClipRegion(QRegion(body.toRect(), QRegion::Ellipse));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(centre.x() - 6 + i * 11, centre.y() - 12, 5, 24));
    p.restore();
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(centre.x() - 20, centre.y() - 4, 5, 5));
    // The sting.
    p.drawPolygon(QPolygonF({QPointF(centre.x() + 23, centre.y() - 3), QPointF(centre.x() + 33, centre.y()),
                             QPointF(centre.x() + 23, centre.y() + 3)}));
}

} // namespace

QImage IntroPicture()
{
    QImage picture(365, 259, QImage::Format_RGB32);
    picture.fill(TransparentColor);
    QPainter p(&picture);

    // The outline, crisp: a card with a round badge at its left and a bee above its top edge.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(navy, 4));
    p.setBrush(cream);
    p.drawRoundedRect(QRect(40, 62, 318, 170), 28, 28);
    p.setBrush(green);
    p.drawEllipse(QRect(6, 84, 128, 128));
    drawBee(p, QPointF(292, 42));

    // Inside the outline smoothing is safe: every edge lies on the card's own colours.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.save();
    p.translate(18, 96);
    DrawTick(p, 104, 14);
    p.restore();

    QFont title(QStringLiteral("DejaVu Serif"));
    title.setBold(true);
    title.setPixelSize(64);
    p.setFont(title);
    p.setPen(navy);
    p.drawText(QRect(136, 78, 214, 78), Qt::AlignCenter, QStringLiteral("ORVA"));

    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setItalic(true);
    subtitle.setPixelSize(20);
    p.setFont(subtitle);
    p.setPen(green);
    p.drawText(QRect(136, 152, 214, 30), Qt::AlignCenter, QStringLiteral("Quillendar v") + ProgramVersion());

    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(13);
    p.setFont(line);
    p.setPen(navy);
    p.drawText(QRect(136, 186, 214, 24), Qt::AlignCenter, QStringLiteral("Learn by asking yourself"));
    return picture;
}
