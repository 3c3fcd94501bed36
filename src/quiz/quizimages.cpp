/*
 * Paints the two 23-pixel answer marks on transparent pixmaps: a green disc with a tick from
 * DrawTick, and a red square around a white box.
 */
#include "quiz/quizimages.h"

#include "app/programicon.h"

#include <QPainter>

namespace {

QPixmap blank(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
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
    DrawTick(p, 23, 2.6);
    return pixmap;
}

QPixmap ShouldBeUncheckedImage()
{
    QPixmap pixmap = blank(23);
    QPainter p(&pixmap);
    p.fillRect(0, 0, 23, 23, QColor(255, 0, 0));
    // The white box leaves a red border 4 pixels wide on each side: 4 + 15 + 4 = 23.
    p.fillRect(4, 4, 15, 15, Qt::white);
    return pixmap;
}
