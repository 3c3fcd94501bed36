/*
 * Paints the print dialog's pictures with QPainter, sizing everything from the target size.
 * WrapIndentPicture draws, on white, a numbered question and a lettered choice whose second lines
 * start either under their text or at the left edge. PrintDialogIcon draws a printer with sheets
 * at 16 and 32 pixels into one QIcon.
 */
#include "print/printpictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

QPixmap WrapIndentPicture(bool indented, const QSize &size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Arial"));
    // The font is a seventh of the picture's height, with a floor of 6 pixels: 140 pixels high
    // gives 20-pixel text.
    font.setPixelSize(std::max(6, size.height() / 7));
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetricsF metrics(font);
    const double left = 4;
    const double line = metrics.height();
    const double questionIndent = left + metrics.horizontalAdvance(QStringLiteral("1. "));
    const double choiceLeft = left + metrics.horizontalAdvance(QStringLiteral("XX"));
    const double choiceIndent = choiceLeft + metrics.horizontalAdvance(QStringLiteral("(A) "));
    // y is a baseline. The text lambda draws and then moves down one line, so "1." and "(A)",
    // drawn directly, share the line of the next text call.
    double y = 4 + metrics.ascent();
    auto text = [&](double x, const QString &words) {
        p.drawText(QPointF(x, y), words);
        y += line;
    };
    p.drawText(QPointF(left, y), QStringLiteral("1."));
    text(questionIndent, QStringLiteral("Which one of"));
    text(indented ? questionIndent : left, QStringLiteral("these is right?"));
    // A third of a line separates the question from its choice.
    y += line / 3;
    p.drawText(QPointF(choiceLeft, y), QStringLiteral("(A)"));
    text(choiceIndent, QStringLiteral("The first"));
    text(indented ? choiceIndent : left, QStringLiteral("choice given"));
    p.setPen(QColor(128, 128, 128));
    // The half-pixel offset puts the one-pixel border on whole pixels, just inside the picture.
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0));
    return picture;
}

QIcon PrintDialogIcon()
{
    QIcon icon;
    for (int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // u is a sixteenth of the side, so the 16-pixel icon is drawn one to one and the 32-pixel
        // one doubles every coordinate.
        const double u = size / 16.0;
        p.setPen(QPen(Qt::black, u));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4 * u, 1 * u, 8 * u, 6 * u));           // sheet going in
        p.setBrush(QColor(160, 160, 160));
        p.drawRoundedRect(QRectF(1 * u, 6 * u, 14 * u, 6 * u), u, u);   // the printer
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4 * u, 10 * u, 8 * u, 5 * u));          // sheet coming out
        p.setPen(QPen(Qt::black, u * 0.75));
        p.drawLine(QPointF(5.5 * u, 12 * u), QPointF(10.5 * u, 12 * u));
        p.drawLine(QPointF(5.5 * u, 13.5 * u), QPointF(9 * u, 13.5 * u));
        icon.addPixmap(pixmap);
    }
    return icon;
}
