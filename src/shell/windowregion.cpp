/*
 * Turns a picture into a window region by scanning each row for runs of pixels other than the
 * transparent colour, then joining those one-pixel-high rectangles. Converting to RGB32 first
 * gives every pixel format one layout with alpha set opaque, so comparing with the fully opaque
 * magenta works for any picture.
 */
#include "shell/windowregion.h"

#include <QImage>

QList<QRect> OpaqueRuns(const QImage &picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const int width = pixels.width();
    QList<QRect> runs;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        int runStart = -1;
        for (int x = 0; x < width; ++x) {
            const bool opaque = row[x] != TransparentColor;
            if (opaque && runStart < 0) {
                runStart = x;
            } else if (!opaque && runStart >= 0) {
                runs << QRect(QPoint(runStart, y), QPoint(x - 1, y));
                runStart = -1;
            }
        }
        if (runStart >= 0)
            runs << QRect(QPoint(runStart, y), QPoint(width - 1, y));
    }
    return runs;
}

QRegion MakeRegionFromPicture(const QImage &picture)
{
    QRegion region;
    for (const QRect &run : OpaqueRuns(picture))
        region += run;
    return region;
}
